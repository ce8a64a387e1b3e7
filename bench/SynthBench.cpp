// The generators and the combine at the largest span a waveform can hold.
#include "synth/NoiseTable.h"
#include "synth/Synth.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace mrv;

constexpr uint32_t kDt = 100;
// 262144 samples times 100 is 26214400. Passed as the length with step kDt, it comes to
// kMaxSamples steps, the size of every span buffer below; the two must change together.
constexpr TimeValue kPeriod = static_cast<TimeValue>(kMaxSamples) * kDt;

void BM_GenerateSine(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    SineParams p;
    p.period = kPeriod;
    p.t1 = 1000 * kDt;
    p.t0 = 250 * kDt;
    p.v1 = 5.0;
    p.v0 = 1.0;
    // More repeats than the span has samples, so the count cannot run out before the span ends as
    // long as a repeat takes at least one step.
    p.repeatCount = 1000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateSine(span.data(), kPeriod, kDt, p));
        // Makes the compiler treat the samples written to span as observed, so that it cannot drop
        // the stores; the buffer itself is allocated once, outside the timing.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateSine)->Unit(benchmark::kMillisecond);

void BM_GeneratePulse(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    PulseParams p;
    p.period = kPeriod;
    // Times are whole multiples of kDt, so each of them falls on a sample step.
    p.t0 = 30 * kDt;
    p.t1 = 100 * kDt;
    p.t2 = 200 * kDt;
    p.t3 = 150 * kDt;
    p.t4 = 250 * kDt;
    p.v1 = 5.0;
    p.v2 = -5.0;
    p.repeatCount = 1000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeneratePulse(span.data(), kPeriod, kDt, p));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GeneratePulse)->Unit(benchmark::kMillisecond);

void BM_GenerateDc(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    DcParams p;
    p.period = kPeriod;
    p.v0 = 2.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateDc(span.data(), kPeriod, kDt, p));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateDc)->Unit(benchmark::kMillisecond);

void BM_GenerateRamp(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    RampParams p;
    p.period = kPeriod;
    p.v0 = -5.0;
    p.v1 = 5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateRamp(span.data(), kPeriod, kDt, p));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateRamp)->Unit(benchmark::kMillisecond);

void BM_GenerateExp(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    ExpParams p;
    p.period = kPeriod;
    // The span covers five tau: 26214400 / 5 is 5242880, or about 52429 samples for each.
    p.tau = kPeriod / 5;
    p.v0 = -5.0;
    p.v1 = 5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateExp(span.data(), kPeriod, kDt, p));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateExp)->Unit(benchmark::kMillisecond);

void BM_GenerateNoise(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    NoiseParams p;
    p.period = kPeriod;
    // Sigma stays the same through the loop, so the table kept from the first call serves the
    // later ones; BM_GenerateNoiseNewSigma times the opposite case.
    p.sigma = 1.0;
    // A constant in place of a real clock: every call sees the same second, and no system call
    // enters the timing.
    const SecondsSource clock = [] { return int64_t{1700000000}; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateNoise(span.data(), kPeriod, kDt, p, clock));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateNoise)->Unit(benchmark::kMillisecond);

// A new sigma on every call: the kept table is rebuilt each time, so this is
// what the first generation, or one after a change of sigma, costs.
void BM_GenerateNoiseNewSigma(benchmark::State& state) {
    std::vector<double> span(kMaxSamples);
    NoiseParams p;
    p.period = kPeriod;
    const SecondsSource clock = [] { return int64_t{1700000000}; };
    bool odd = false;
    for (auto _ : state) {
        // Runs 0.5, 1.0, 0.5 and so on. Two values are enough because each call differs from the
        // one just before it; a table kept for more than one sigma would defeat this.
        p.sigma = odd ? 1.0 : 0.5;
        odd = !odd;
        benchmark::DoNotOptimize(GenerateNoise(span.data(), kPeriod, kDt, p, clock));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerateNoiseNewSigma)->Unit(benchmark::kMillisecond);

void BM_CombineSpan(benchmark::State& state) {
    // Filled once and not reset in the loop, so whatever a pass writes here is the input of the
    // next; refilling it each time would add its own cost to the figure.
    std::vector<double> waveform(kMaxSamples, 1.0);
    std::vector<double> span(kMaxSamples, 0.5);
    const auto mode = static_cast<CombineMode>(state.range(0));
    for (auto _ : state) {
        CombineSpan(waveform.data(), span.data(), static_cast<int32_t>(kMaxSamples), mode);
        benchmark::ClobberMemory();
    }
}
// The arguments 0 to 3 are cast straight to CombineMode, so this range has to follow the enum's
// values.
BENCHMARK(BM_CombineSpan)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The table build alone, into a buffer allocated beforehand, to set beside
// BM_GenerateNoiseNewSigma, which pays for a build and a generation in each call.
void BM_BuildNoiseTable(benchmark::State& state) {
    std::vector<double> table(mrv::kNoiseTableSize);
    for (auto _ : state) {
        mrv::BuildNoiseTable(table.data(), 1.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildNoiseTable)->Unit(benchmark::kMillisecond);

} // namespace
