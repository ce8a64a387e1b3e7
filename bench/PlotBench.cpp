// The main plot's full redraw at 262144 samples: the envelope pass over the
// visible samples, then one vertical line per column. Plain min/max passes
// over the same array are the floors the envelope is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bench/PlotSamples.h"
#include "bench/SideBySideTiming.h"
#include "draw/EnvelopeSummary.h"
#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"
#include "view/PlotRenderer.h"

namespace {

constexpr uint32_t kSamples = mrv::bench::kPlotSamples;

const std::vector<double>& Samples() {
    return mrv::bench::PlotSamples();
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

// The same envelope from the summary kept beside the samples, as a redraw
// after a scroll or an edit computes it (the zoom, so the column ends, kept).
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

// As a zoom computes it: the number of samples shown changes every time, so
// the column ends are found afresh.
void BM_PlotEnvelopeFromSummaryNewZoom(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    mrv::EnvelopeSummary summary;
    summary.Rebuild(Samples().data(), kSamples);
    mrv::SpanEnvelope envelope;
    uint32_t shown = kSamples;
    for (auto _ : state) {
        shown = shown == kSamples ? kSamples - 1 : kSamples;
        envelope.Compute(summary, Samples().data(), 0, shown, layout.plotArea);
        benchmark::DoNotOptimize(envelope.Smallest(0));
    }
    state.counters["columns"] = layout.columns;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_PlotEnvelopeFromSummaryNewZoom)->Arg(1920)->Arg(4000)->Unit(benchmark::kMicrosecond);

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
std::pair<double, double> PlainMinMax(const double* s, uint32_t n) {
    double lo0 = s[0], lo1 = s[0], lo2 = s[0], lo3 = s[0];
    double hi0 = s[0], hi1 = s[0], hi2 = s[0], hi3 = s[0];
    for (uint32_t i = 0; i + 4 <= n; i += 4) {
        lo0 = std::min(lo0, s[i]);
        hi0 = std::max(hi0, s[i]);
        lo1 = std::min(lo1, s[i + 1]);
        hi1 = std::max(hi1, s[i + 1]);
        lo2 = std::min(lo2, s[i + 2]);
        hi2 = std::max(hi2, s[i + 2]);
        lo3 = std::min(lo3, s[i + 3]);
        hi3 = std::max(hi3, s[i + 3]);
    }
    // By value: std::min's references would keep the running values in
    // memory through the loop, a store per sample.
    const auto lower = [](double a, double b) { return b < a ? b : a; };
    const auto upper = [](double a, double b) { return a < b ? b : a; };
    return {lower(lower(lo0, lo1), lower(lo2, lo3)), upper(upper(hi0, hi1), upper(hi2, hi3))};
}

#if defined(__SSE2__)
// A stricter floor for the envelope, which uses two-lane SSE2 minima: the
// same pass with two-lane minpd/maxpd and four running pairs of lanes.
std::pair<double, double> VectorMinMax(const double* s, uint32_t n) {
    // Named running values, not an array: GCC keeps an array's lanes in
    // memory through a loop over them.
    __m128d lo0 = _mm_set1_pd(s[0]), lo1 = lo0, lo2 = lo0, lo3 = lo0;
    __m128d hi0 = lo0, hi1 = lo0, hi2 = lo0, hi3 = lo0;
    for (uint32_t i = 0; i + 8 <= n; i += 8) {
        const __m128d a = _mm_loadu_pd(s + i);
        const __m128d b = _mm_loadu_pd(s + i + 2);
        const __m128d c = _mm_loadu_pd(s + i + 4);
        const __m128d d = _mm_loadu_pd(s + i + 6);
        lo0 = _mm_min_pd(lo0, a);
        hi0 = _mm_max_pd(hi0, a);
        lo1 = _mm_min_pd(lo1, b);
        hi1 = _mm_max_pd(hi1, b);
        lo2 = _mm_min_pd(lo2, c);
        hi2 = _mm_max_pd(hi2, c);
        lo3 = _mm_min_pd(lo3, d);
        hi3 = _mm_max_pd(hi3, d);
    }
    const __m128d l = _mm_min_pd(_mm_min_pd(lo0, lo1), _mm_min_pd(lo2, lo3));
    const __m128d h = _mm_max_pd(_mm_max_pd(hi0, hi1), _mm_max_pd(hi2, hi3));
    const double lLow = _mm_cvtsd_f64(l);
    const double lHigh = _mm_cvtsd_f64(_mm_unpackhi_pd(l, l));
    const double hLow = _mm_cvtsd_f64(h);
    const double hHigh = _mm_cvtsd_f64(_mm_unpackhi_pd(h, h));
    return {lHigh < lLow ? lHigh : lLow, hLow < hHigh ? hHigh : hLow};
}
#endif

// One floor pass per iteration over the benchmark's samples.
template <typename Pass> void RunFloorPass(benchmark::State& state, Pass pass) {
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        const auto [lo, hi] = pass(samples.data(), kSamples);
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_PlainMinMaxPass(benchmark::State& state) {
    RunFloorPass(state, PlainMinMax);
}
BENCHMARK(BM_PlainMinMaxPass)->Unit(benchmark::kMicrosecond);

#if defined(__SSE2__)
void BM_VectorMinMaxPass(benchmark::State& state) {
    RunFloorPass(state, VectorMinMax);
}
BENCHMARK(BM_VectorMinMaxPass)->Unit(benchmark::kMicrosecond);
#endif

// The envelope from the summary and the floors, alternated in every
// iteration so that load on a shared machine falls on all alike; reports the
// medians of their thread CPU times and the envelope's share of each floor.
// Reading the thread clock costs about a microsecond here (a system call in
// this VM), which each interval carries once: an empty interval is timed in
// the same loop and its median taken off every time, so that the envelope's
// share is not inflated by the clock; the shares with it left in are
// reported too (_gross).
// range(1) = 1 changes the zoom every time (column ends found afresh).
void BM_EnvelopeVsFloor(benchmark::State& state) {
    const mrv::PlotLayout layout = mrv::ComputePlotLayout(ClientWidthFor(state.range(0)), 800);
    const bool newZoom = state.range(1) != 0;
    const double* s = Samples().data();
    mrv::EnvelopeSummary summary;
    summary.Rebuild(s, kSamples);
    mrv::SpanEnvelope envelope;
    std::vector<double> envelopeTimes;
    std::vector<double> plainTimes;
    std::vector<double> vectorTimes;
    std::vector<double> clockTimes;
    uint32_t shown = kSamples;
    for (auto _ : state) {
        if (newZoom) {
            shown = shown == kSamples ? kSamples - 1 : kSamples;
        }
        double t0 = mrv::bench::ThreadSeconds();
        envelope.Compute(summary, s, 0, shown, layout.plotArea);
        benchmark::DoNotOptimize(envelope.Smallest(0));
        double t1 = mrv::bench::ThreadSeconds();
        envelopeTimes.push_back(t1 - t0);
        t0 = mrv::bench::ThreadSeconds();
        benchmark::DoNotOptimize(PlainMinMax(s, kSamples));
        t1 = mrv::bench::ThreadSeconds();
        plainTimes.push_back(t1 - t0);
#if defined(__SSE2__)
        t0 = mrv::bench::ThreadSeconds();
        benchmark::DoNotOptimize(VectorMinMax(s, kSamples));
        t1 = mrv::bench::ThreadSeconds();
        vectorTimes.push_back(t1 - t0);
#endif
        t0 = mrv::bench::ThreadSeconds();
        t1 = mrv::bench::ThreadSeconds();
        clockTimes.push_back(t1 - t0);
    }
    const double clock = mrv::bench::Median(clockTimes);
    const double e = mrv::bench::Median(envelopeTimes);
    const double plain = mrv::bench::Median(plainTimes);
    const double vec = mrv::bench::Median(vectorTimes);
    const auto share = [](double piece, double whole) { return whole > 0 ? piece / whole : 0.0; };
    state.counters["columns"] = layout.columns;
    state.counters["clock_us"] = clock * 1e6;
    state.counters["envelope_us"] = (e - clock) * 1e6;
    state.counters["plain_floor_us"] = (plain - clock) * 1e6;
    state.counters["of_plain_floor"] = share(e - clock, plain - clock);
    state.counters["of_plain_floor_gross"] = share(e, plain);
#if defined(__SSE2__)
    state.counters["vector_floor_us"] = (vec - clock) * 1e6;
    state.counters["of_vector_floor"] = share(e - clock, vec - clock);
#endif
}
BENCHMARK(BM_EnvelopeVsFloor)
    ->ArgNames({"columns", "new_zoom"})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Iterations(401)
    ->Unit(benchmark::kMicrosecond);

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
