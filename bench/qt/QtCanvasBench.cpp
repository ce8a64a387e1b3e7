// The Qt canvas's drawing primitives on full-size back buffers.
#include "bench/qt/BenchApplication.h"
#include "draw/Palette.h"
#include "draw/SpanEnvelope.h"
#include "gui/QtCanvas.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_QtCanvasEnvelopeDraw(benchmark::State& state) {
    mrv::bench::EnsureApplication();

    std::vector<double> samples(262144);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 12.0 * std::sin(static_cast<double>(i) * 0.001);
    }
    const int32_t columns = static_cast<int32_t>(state.range(0));
    mrv::SpanEnvelope env;
    env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), {0, 0, columns - 1, 600});
    QImage image = mrv::NewBackBuffer(columns, 601, mrv::kWhite);
    for (auto _ : state) {
        mrv::QtCanvas canvas(image, mrv::kDefaultFaceColor);
        env.Draw(canvas, mrv::kTraceColor, mrv::kClipMarkerColor);
    }
}
BENCHMARK(BM_QtCanvasEnvelopeDraw)->Arg(1000)->Arg(3999);

} // namespace

// Filling a full-size plot: the canvas's own fill against QPainter's.
void BM_QtCanvasFill(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    QImage image = mrv::NewBackBuffer(3840, 1080, mrv::kWhite);
    const bool painter = state.range(0) != 0;
    uint8_t shade = 0;
    for (auto _ : state) {
        const mrv::Color color{shade, 0, 0};
        ++shade;
        if (painter) {
            QPainter p(&image);
            p.fillRect(QRect(0, 0, 3840, 1080), QColor(color.r, color.g, color.b));
        } else {
            mrv::QtCanvas canvas(image, mrv::kDefaultFaceColor);
            canvas.FillRect({0, 0, 3839, 1079}, color);
        }
    }
    state.SetLabel(painter ? "QPainter" : "QtCanvas");
}
BENCHMARK(BM_QtCanvasFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A plot's white and its trace at full size, as a redraw does them: the
// trace's runs come over freshly filled pixels.
void BM_QtCanvasFillAndTrace(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    const int32_t columns = static_cast<int32_t>(state.range(0));
    std::vector<double> samples(262144);
    for (uint32_t i = 0; i < samples.size(); ++i) {
        samples[i] = 12.0 * std::sin(i * 0.0005) + ((i * 7919u) % 13u) * 0.05;
    }
    mrv::SpanEnvelope env;
    env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), {0, 0, columns - 1, 1079});
    QImage image = mrv::NewBackBuffer(columns, 1080, mrv::kWhite);
    for (auto _ : state) {
        mrv::QtCanvas canvas(image, mrv::kDefaultFaceColor);
        canvas.FillRect({0, 0, columns - 1, 1079}, mrv::kWhite);
        env.Draw(canvas, mrv::kTraceColor, mrv::kClipMarkerColor);
    }
}
BENCHMARK(BM_QtCanvasFillAndTrace)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

// A trace whose every column spans most of the plot (noise, or a pulse
// train zoomed far out) over freshly filled pixels: a million pixels whose
// rows, a stride apart, fall into a few cache sets.
void BM_QtCanvasTallRuns(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    const int32_t columns = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> top(columns);
    std::vector<int32_t> bottom(columns);
    for (int32_t i = 0; i < columns; ++i) {
        top[i] = 20 + (i * 7) % 30;
        bottom[i] = 1060 - (i * 11) % 30;
    }
    QImage image = mrv::NewBackBuffer(columns, 1080, mrv::kWhite);
    for (auto _ : state) {
        mrv::QtCanvas canvas(image, mrv::kDefaultFaceColor);
        canvas.FillRect({0, 0, columns - 1, 1079}, mrv::kWhite);
        canvas.VerticalRuns(0, top.data(), bottom.data(), columns, mrv::kTraceColor);
    }
}
BENCHMARK(BM_QtCanvasTallRuns)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);
