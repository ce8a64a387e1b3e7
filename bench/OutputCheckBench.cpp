// The whole output check of a full waveform beside its floor, the plain pass
// that converts the samples to codes for the download. Both run alternately
// in one loop, so the load of a shared machine falls on them alike.
#include "bench/SideBySideTiming.h"
#include "core/TimeValue.h"
#include "output/CodeConversion.h"
#include "output/OutputCheck.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A sine that clips at both ends, with noise so that codes vary sample to
// sample, of an uneven number of cycles: every part of the check has work.
std::vector<double> Samples() {
    std::vector<double> samples(mrv::kMaxSamples);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 10.5 * std::sin(static_cast<double>(i) * 0.0007) + noise(random);
    }
    return samples;
}

void BM_CheckOutputVsConversion(benchmark::State& state) {
    const std::vector<double> samples = Samples();
    std::vector<uint16_t> codes(samples.size());
    mrv::OutputCheckResult result;
    const mrv::OutputCheckInput input{
        samples, 1, {}, mrv::kNominalCalibrationLine, mrv::CalibrationSource::Nominal};
    mrv::CheckOutput(input, result); // buffers grown once, as in the window
    std::vector<double> checkTimes, convertTimes;
    for (auto _ : state) {
        double t0 = mrv::bench::ThreadSeconds();
        mrv::CheckOutput(input, result);
        benchmark::DoNotOptimize(result.codes.data());
        benchmark::ClobberMemory();
        double t1 = mrv::bench::ThreadSeconds();
        checkTimes.push_back(t1 - t0);
        t0 = mrv::bench::ThreadSeconds();
        mrv::ConvertSamples(samples, mrv::kNominalCalibrationLine, codes);
        benchmark::DoNotOptimize(codes.data());
        benchmark::ClobberMemory();
        t1 = mrv::bench::ThreadSeconds();
        convertTimes.push_back(t1 - t0);
    }
    const double check = mrv::bench::Median(checkTimes);
    const double convert = mrv::bench::Median(convertTimes);
    state.counters["samples"] = static_cast<double>(samples.size());
    state.counters["check_ms"] = check * 1e3;
    state.counters["convert_floor_ms"] = convert * 1e3;
    state.counters["check_of_floor"] = convert > 0 ? check / convert : 0.0;
    state.counters["clipped"] = result.high.count + result.low.count;
}
BENCHMARK(BM_CheckOutputVsConversion)->Unit(benchmark::kMillisecond);

} // namespace
