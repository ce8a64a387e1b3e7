// The envelope is what the main plot and the previews wait for: one pass over
// up to 262144 samples, then one vertical line per column.
#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> Samples(size_t n) {
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i) {
        // 7919 leaves 2 modulo 13, so the added noise runs 0, 0.10, 0.20 and on, never above 0.6,
        // and repeats every 13 samples; values stay within -12 and 12.6.
        out[i] = 12.0 * std::sin(static_cast<double>(i) * 0.001) + ((i * 7919) % 13) * 0.05;
    }
    return out;
}

void BM_EnvelopeCompute(benchmark::State& state) {
    const auto samples = Samples(static_cast<size_t>(state.range(0)));
    // The right edge is inclusive, hence the - 1: an argument of 1000 gives columns 0 to 999.
    const mrv::Rect area{0, 0, static_cast<int32_t>(state.range(1)) - 1, 600};
    mrv::SpanEnvelope env;
    for (auto _ : state) {
        env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), area);
        benchmark::DoNotOptimize(env.Smallest(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Samples, then columns: about 66 samples a column, about 262, and exactly one.
BENCHMARK(BM_EnvelopeCompute)->Args({262144, 3999})->Args({262144, 1000})->Args({1000, 1000});

void BM_EnvelopeDraw(benchmark::State& state) {
    const auto samples = Samples(262144);
    const int32_t columns = static_cast<int32_t>(state.range(0));
    const mrv::Rect area{0, 0, columns - 1, 600};
    mrv::SpanEnvelope env;
    // Computed once before the loop, so that only Draw is timed.
    env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), area);
    mrv::RasterCanvas canvas(columns, 601);
    for (auto _ : state) {
        env.Draw(canvas, mrv::kTraceColor, mrv::kClipMarkerColor);
    }
}
BENCHMARK(BM_EnvelopeDraw)->Arg(1000)->Arg(3999);

} // namespace
