// The main plot's full redraw at 262144 samples: the envelope pass over the
// visible samples, then one vertical line per column. A plain min/max pass
// over the same array is the floor the envelope is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"
#include "view/PlotRenderer.h"

namespace {

constexpr uint32_t kSamples = 262144;

const std::vector<double>& Samples() {
    static const std::vector<double> samples = [] {
        std::vector<double> out(kSamples);
        for (uint32_t i = 0; i < kSamples; ++i) {
            out[i] = 12.0 * std::sin(i * 0.0005) + ((i * 7919u) % 13u) * 0.05;
        }
        return out;
    }();
    return samples;
}

// Client widths whose plots are 1920 and (the cap) 3970 columns wide.
int32_t ClientWidthFor(int64_t columns) {
    return columns >= 3970 ? 4600 : 2099;
}

void BM_PlotFullRedraw(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    mrv::PlotRenderer renderer(layout);
    mrv::RasterCanvas canvas(layout.clientWidth, layout.clientHeight);
    const mrv::PlotData data{Samples().data(), kSamples, 100, 100LL * kSamples};
    const mrv::PlotState plot{{0, kSamples}, 1000, true, 200000};
    for (auto _ : state) {
        renderer.RebuildView(canvas, data, plot);
        benchmark::DoNotOptimize(canvas.Pixel(layout.plotArea.left, layout.plotArea.top));
    }
    state.counters["columns"] = layout.columns;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotFullRedraw)->Arg(1920)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_PlotEnvelope(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    mrv::SpanEnvelope envelope;
    for (auto _ : state) {
        envelope.Compute(Samples().data(), kSamples, layout.plotArea);
        benchmark::DoNotOptimize(envelope.Smallest(0));
    }
    state.counters["columns"] = layout.columns;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotEnvelope)->Arg(1920)->Arg(4000)->Unit(benchmark::kMicrosecond);

// One pass of min and max over the samples: about as fast as memory delivers them.
void BM_PlainMinMaxPass(benchmark::State& state) {
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
        benchmark::DoNotOptimize(*lo);
        benchmark::DoNotOptimize(*hi);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainMinMaxPass)->Unit(benchmark::kMicrosecond);

} // namespace
