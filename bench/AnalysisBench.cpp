// The waveform analysis (levels, spectrum, read-outs) at the lengths a waveform can have, beside
// FFTW's real transform alone on the same samples: the floor for lengths FFTW takes as they are,
// and what the chirp-z convolution saves at lengths with a large prime factor.
// bench/analysis-vs-numpy.sh runs these beside numpy.fft.rfft.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/FftPlans.h"
#include "analysis/SignalAnalysis.h"

namespace {

using namespace mrv;

// A sine with a little noise: the read-outs have a fundamental and harmonics to find.
std::vector<double> TestSignal(size_t n) {
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 1e-3);
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = 0.2 + 5.0 * std::sin(2.0 * std::numbers::pi * 0.0123 * static_cast<double>(i)) +
               noise(random);
    }
    return x;
}

// 2, smooth lengths, primes (65521, 131071, 262139), twice a prime (262142), a product of
// FFTW's larger small factors (256256 = 2^8·7·11·13), and the largest waveform.
const std::vector<int64_t> kLengths = {2,      1000,   4096,   65521,  100000, 131071,
                                       256256, 262139, 262142, 262143, 262144};

void Lengths(benchmark::internal::Benchmark* b) {
    for (const int64_t n : kLengths) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond);
}

void BM_Analyse(benchmark::State& state) {
    const auto x = TestSignal(static_cast<size_t>(state.range(0)));
    SpectrumAnalyser analyser;
    for (auto _ : state) {
        SignalAnalysis a = analyser.Analyse(x, 1e-6, SpectrumWindow::None);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_Analyse)->Apply(Lengths);

// The first analysis at a new length: the chirp tables are made on the way.
void BM_AnalyseNewLength(benchmark::State& state) {
    const auto x = TestSignal(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        SpectrumAnalyser analyser;
        SignalAnalysis a = analyser.Analyse(x, 1e-6, SpectrumWindow::None);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AnalyseNewLength)->Arg(262139)->Arg(262144)->Unit(benchmark::kMillisecond);

// A stretch with a window: the coefficients are kept between calls of one length.
void BM_AnalyseHannStretch(benchmark::State& state) {
    const auto x = TestSignal(static_cast<size_t>(state.range(0)));
    SpectrumAnalyser analyser;
    for (auto _ : state) {
        SignalAnalysis a = analyser.Analyse(x, 1e-6, SpectrumWindow::Hann);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AnalyseHannStretch)->Arg(262144)->Unit(benchmark::kMillisecond);

// FFTW's real transform and nothing else, on its own plan for the length.
void BM_FftwRealAlone(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const auto x = TestSignal(n);
    RealBuffer in(n);
    ComplexBuffer out(n / 2 + 1);
    for (auto _ : state) {
        std::copy(x.begin(), x.end(), in.data());
        ExecuteRealForward(n, in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FftwRealAlone)->Apply(Lengths);

} // namespace
