// A formula span of 262144 samples, beside a plain C++ loop computing the
// same expression over the same times, alternated in one loop. The formula
// is spread over threads, so both are timed by the wall clock and by the
// process's CPU time (all threads); the medians and their ratios are
// reported. The parser's own bulk mode, which interprets its bytecode sample
// by sample, runs in the same loop for comparison.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "bench/SideBySideTiming.h"
#include "formula/FormulaGenerator.h"
#include "formula/FormulaSyntax.h"

namespace {

constexpr uint32_t kSamples = 262144;
constexpr uint32_t kDt = 100;
constexpr int64_t kPeriod = int64_t{kDt} * kSamples;
const char* const kExpression = "2*sin(2*pi*1k*t)*exp(-t/2m)";

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The expression written out, with t as the generator makes it.
void PlainLoop(double* out) {
    for (uint32_t k = 0; k < kSamples; ++k) {
        const double t = static_cast<double>(uint64_t{k} * kDt) / 1e9;
        out[k] = 2 * std::sin(2 * std::numbers::pi * 1e3 * t) * std::exp(-t / 2e-3);
    }
}

void BM_FormulaVsPlainLoop(benchmark::State& state) {
    std::vector<double> span(kSamples);
    std::vector<double> plain(kSamples);
    mrv::FormulaParams params;
    params.period = kPeriod;
    params.expression = kExpression;
    std::vector<double> bulk(kSamples);
    std::vector<double> formulaWall, plainWall, formulaCpu, plainCpu, bulkWall;
    for (auto _ : state) {
        mrv::FormulaOutcome outcome;
        double w = WallSeconds();
        double c = ProcessSeconds();
        const bool ok =
            mrv::GenerateFormula(span.data(), kPeriod, kDt, params, nullptr, 0, outcome);
        formulaCpu.push_back(ProcessSeconds() - c);
        formulaWall.push_back(WallSeconds() - w);
        if (!ok) {
            state.SkipWithError("the formula did not evaluate");
            return;
        }
        benchmark::DoNotOptimize(span.data());

        w = WallSeconds();
        c = ProcessSeconds();
        PlainLoop(plain.data());
        benchmark::DoNotOptimize(plain.data());
        plainCpu.push_back(ProcessSeconds() - c);
        plainWall.push_back(WallSeconds() - w);

        // The parser's own bulk mode over whole arrays of the variables.
        w = WallSeconds();
        mrv::FormulaInputs inputs;
        inputs.count = kSamples;
        inputs.dt = kDt;
        inputs.period = kPeriod;
        mrv::FormulaSyntax syntax;
        if (!mrv::EvaluateFormulaInBulkMode(kExpression, inputs, bulk.data(), syntax)) {
            state.SkipWithError("the bulk mode did not evaluate");
            return;
        }
        benchmark::DoNotOptimize(bulk.data());
        bulkWall.push_back(WallSeconds() - w);
    }
    using mrv::bench::Median;
    const double fw = Median(formulaWall);
    const double pw = Median(plainWall);
    const double fc = Median(formulaCpu);
    const double pc = Median(plainCpu);
    state.counters["formula_ms"] = fw * 1e3;
    state.counters["plain_loop_ms"] = pw * 1e3;
    state.counters["ratio"] = pw > 0 ? fw / pw : 0.0;
    state.counters["formula_cpu_ms"] = fc * 1e3;
    state.counters["plain_loop_cpu_ms"] = pc * 1e3;
    state.counters["cpu_ratio"] = pc > 0 ? fc / pc : 0.0;
    state.counters["parser_bulk_mode_ms"] = Median(bulkWall) * 1e3;
    double largest = 0;
    for (uint32_t k = 0; k < kSamples; ++k) {
        largest = std::max(largest, std::abs(span[k] - plain[k]));
    }
    state.counters["largest_difference"] = largest;
    bool same = true;
    for (uint32_t k = 0; k < kSamples; ++k) {
        same = same && std::bit_cast<uint64_t>(span[k]) == std::bit_cast<uint64_t>(bulk[k]);
    }
    state.counters["same_bits_as_bulk_mode"] = same ? 1 : 0;
}
BENCHMARK(BM_FormulaVsPlainLoop)->Iterations(61)->Unit(benchmark::kMillisecond);

} // namespace
