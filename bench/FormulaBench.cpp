// A formula span of 262144 samples, beside a plain C++ loop computing the
// same expression over the same times and the loop as GCC vectorises it,
// alternated in one loop. The formula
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
#include "formula/VectorMath.h"

namespace {

constexpr uint32_t kSamples = 262144;
constexpr uint32_t kDt = 100;
constexpr int64_t kPeriod = int64_t{kDt} * kSamples;
const char* const kExpression = "2*sin(2*pi*1k*t)*exp(-t/2m)";

using mrv::bench::ProcessSeconds;
using mrv::bench::WallSeconds;

// The expression written out, with t as the generator makes it. This file is
// built with -O3 -ffast-math, so GCC spreads these loops over vector lanes
// with its own vector sin and exp (libmvec): the vectorised C++ loop the
// formula is held to, on four lanes where the processor has AVX2.
#define MRV_VECTOR_LOOP_BODY                                                                       \
    for (uint32_t k = 0; k < kSamples; ++k) {                                                      \
        const double t = static_cast<double>(static_cast<int32_t>(k)) * kDt / 1e9;                 \
        out[k] = 2 * std::sin(2 * std::numbers::pi * 1e3 * t) * std::exp(-t / 2e-3);               \
    }

__attribute__((target("avx2,fma"))) void VectorLoopAvx2(double* out) {
    MRV_VECTOR_LOOP_BODY
}

void VectorLoopSse2(double* out) {
    MRV_VECTOR_LOOP_BODY
}

void VectorLoop(double* out) {
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        VectorLoopAvx2(out);
    } else {
        VectorLoopSse2(out);
    }
}

// The same with the C library's sin and exp, one sample at a time.
__attribute__((optimize("no-fast-math", "no-tree-vectorize"))) void PlainLoop(double* out) {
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
    std::vector<double> vector(kSamples);
    std::vector<double> formulaWall, plainWall, formulaCpu, plainCpu, bulkWall, vectorWall;
    std::vector<double> singleWall;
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

        w = WallSeconds();
        VectorLoop(vector.data());
        benchmark::DoNotOptimize(vector.data());
        vectorWall.push_back(WallSeconds() - w);

        // The formula on the calling thread alone, against the loops' one thread.
        mrv::FormulaInputs single;
        single.count = kSamples;
        single.dt = kDt;
        single.period = kPeriod;
        single.mostThreads = 1;
        mrv::FormulaSyntax singleSyntax;
        w = WallSeconds();
        if (!mrv::EvaluateFormula(kExpression, single, span.data(), singleSyntax)) {
            state.SkipWithError("the formula did not evaluate");
            return;
        }
        benchmark::DoNotOptimize(span.data());
        singleWall.push_back(WallSeconds() - w);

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
    const double vw = Median(vectorWall);
    const double sw = Median(singleWall);
    state.counters["vector_loop_ms"] = vw * 1e3;
    state.counters["one_thread_formula_ms"] = sw * 1e3;
    state.counters["one_thread_of_vector_loop"] = vw > 0 ? sw / vw : 0.0;
    double largest = 0;
    for (uint32_t k = 0; k < kSamples; ++k) {
        largest = std::max(largest, std::abs(span[k] - plain[k]));
    }
    state.counters["largest_difference"] = largest;
    uint64_t ulps = 0;
    for (uint32_t k = 0; k < kSamples; ++k) {
        ulps = std::max(ulps, mrv::UlpDistance(span[k], bulk[k]));
    }
    state.counters["most_ulps_from_bulk_mode"] = static_cast<double>(ulps);
}
BENCHMARK(BM_FormulaVsPlainLoop)->Iterations(61)->Unit(benchmark::kMillisecond);

} // namespace
