// The main plot's full redraw at 262144 samples: the envelope pass over the
// visible samples, then one vertical line per column. A plain min/max pass
// over the same array is the floor the envelope is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/EnvelopeSummary.h"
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

// The full redraw as the program makes it: the document names the revision
// of its samples, so the renderer keeps their summary between redraws.
// range(1) = 0 gives no revision: the per-sample envelope pass of before.
void BM_PlotFullRedraw(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    mrv::PlotRenderer renderer(layout);
    mrv::RasterCanvas canvas(layout.clientWidth, layout.clientHeight);
    const mrv::SampleChange change =
        state.range(1) != 0 ? mrv::SampleChange{1, 0, 0, kSamples} : mrv::SampleChange{};
    const mrv::PlotData data{Samples().data(), kSamples, 100, 100LL * kSamples, change};
    const mrv::PlotState plot{{0, kSamples}, 1000, true, 200000};
    for (auto _ : state) {
        renderer.RebuildView(canvas, data, plot);
        benchmark::DoNotOptimize(canvas.Pixel(layout.plotArea.left, layout.plotArea.top));
    }
    state.counters["columns"] = layout.columns;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotFullRedraw)
    ->ArgNames({"columns", "summary"})
    ->Args({1920, 1})
    ->Args({4000, 1})
    ->Args({1920, 0})
    ->Args({4000, 0})
    ->Unit(benchmark::kMicrosecond);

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

// The same envelope from the summary kept beside the samples.
void BM_PlotEnvelopeFromSummary(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    mrv::EnvelopeSummary summary;
    summary.Rebuild(Samples().data(), kSamples);
    mrv::SpanEnvelope envelope;
    for (auto _ : state) {
        envelope.Compute(summary, Samples().data(), 0, kSamples, layout.plotArea);
        benchmark::DoNotOptimize(envelope.Smallest(0));
    }
    state.counters["columns"] = layout.columns;
    state.counters["summary_bytes"] = static_cast<double>(summary.MemoryBytes());
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotEnvelopeFromSummary)->Arg(1920)->Arg(4000)->Unit(benchmark::kMicrosecond);

// What keeping the summary costs: all of it after a file read, or the span
// of an edit (a tenth of the waveform here).
void BM_SummaryRebuild(benchmark::State& state) {
    mrv::EnvelopeSummary summary;
    for (auto _ : state) {
        summary.Rebuild(Samples().data(), kSamples);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SummaryRebuild)->Unit(benchmark::kMicrosecond);

void BM_SummaryUpdateEdit(benchmark::State& state) {
    mrv::EnvelopeSummary summary;
    summary.Rebuild(Samples().data(), kSamples);
    for (auto _ : state) {
        summary.Update(Samples().data(), 100000, 100000 + kSamples / 10);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SummaryUpdateEdit)->Unit(benchmark::kMicrosecond);

// The floor the envelope is measured against: one pass of min and max over
// the same samples, without a data-dependent branch (std::min and std::max of
// doubles become minsd/maxsd) and with four independent running pairs so the
// loop is not bound by the latency of one chain. std::minmax_element branches
// on every comparison, and on noisy data those branches are coin tosses.
void BM_PlainMinMaxPass(benchmark::State& state) {
    const std::vector<double>& samples = Samples();
    const double* s = samples.data();
    for (auto _ : state) {
        double lo0 = s[0], lo1 = s[0], lo2 = s[0], lo3 = s[0];
        double hi0 = s[0], hi1 = s[0], hi2 = s[0], hi3 = s[0];
        for (uint32_t i = 0; i + 4 <= kSamples; i += 4) {
            lo0 = std::min(lo0, s[i]);
            hi0 = std::max(hi0, s[i]);
            lo1 = std::min(lo1, s[i + 1]);
            hi1 = std::max(hi1, s[i + 1]);
            lo2 = std::min(lo2, s[i + 2]);
            hi2 = std::max(hi2, s[i + 2]);
            lo3 = std::min(lo3, s[i + 3]);
            hi3 = std::max(hi3, s[i + 3]);
        }
        benchmark::DoNotOptimize(std::min(std::min(lo0, lo1), std::min(lo2, lo3)));
        benchmark::DoNotOptimize(std::max(std::max(hi0, hi1), std::max(hi2, hi3)));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlainMinMaxPass)->Unit(benchmark::kMicrosecond);

// std::minmax_element over the same samples, for comparison with the loop above.
void BM_MinMaxElementPass(benchmark::State& state) {
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
        benchmark::DoNotOptimize(*lo);
        benchmark::DoNotOptimize(*hi);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_MinMaxElementPass)->Unit(benchmark::kMicrosecond);

} // namespace
