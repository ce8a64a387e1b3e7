// Drawing a full-width envelope through QPainter: one call per column.
#include "draw/Palette.h"
#include "draw/SpanEnvelope.h"
#include "gui/QtCanvas.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_QtCanvasEnvelopeDraw(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }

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
