// The main plot's full redraw at 262144 samples into the window's QImage back
// buffer, text included: what a zoom or scroll costs the user.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "gui/QtCanvas.h"
#include "view/PlotRenderer.h"

namespace {

constexpr uint32_t kSamples = 262144;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        // A platform named in the environment is kept; without one, offscreen lets the benchmark
        // run with no display.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        // Qt keeps references to argc and argv for the application's whole life, so both are
        // static like the application itself.
        static QGuiApplication app(argc, argv);
    }
}

void BM_PlotFullRedrawQImage(benchmark::State& state) {
    EnsureApplication();
    std::vector<double> samples(kSamples);
    for (uint32_t i = 0; i < kSamples; ++i) {
        // The remainder repeats every 13 samples and adds 0 to 0.6 to a slow sine, so neighbouring
        // samples differ: at i = 1 it is 2, an offset of 0.1.
        samples[i] = 12.0 * std::sin(i * 0.0005) + ((i * 7919u) % 13u) * 0.05;
    }
    // Plots of 1920 and (the cap) 3970 columns.
    const int32_t width = state.range(0) >= 3970 ? 4600 : 2099;
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(width, 800);
    mrv::PlotRenderer renderer(layout);
    QImage image = mrv::NewBackBuffer(width, 800, mrv::kPlotBackgroundColor);
    const mrv::PlotData data{samples.data(), kSamples, 100, 100LL * kSamples,
                             mrv::SampleChange{1, 0, 0, kSamples}};
    const mrv::PlotState plot{{0, kSamples}, 1000, true, 200000};
    for (auto _ : state) {
        // The image is kept across iterations; the canvas is made anew inside the measured time.
        mrv::QtCanvas canvas(image);
        renderer.RebuildView(canvas, data, plot);
    }
    state.counters["columns"] = layout.columns;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotFullRedrawQImage)->Arg(1920)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace
