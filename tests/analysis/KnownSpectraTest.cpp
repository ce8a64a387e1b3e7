// Spectra whose lines are known in closed form: a full-scale sine on the unit's 12-bit levels,
// a square wave's harmonics, and off-bin sines through each window.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/EmittedLevels.h"
#include "analysis/SignalAnalysis.h"
#include "analysis/WaveformAnalysis.h"

namespace mrv {
namespace {

constexpr double kPi = std::numbers::pi;

// The cycles are counted over all n samples, so a whole number lands on the bin of that number and
// a fraction lands between two bins.
std::vector<double> Sine(size_t n, double amplitude, double cycles, double phase = 0.0) {
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = amplitude * std::sin(2.0 * kPi * cycles * static_cast<double>(i) / n + phase);
    }
    return x;
}

// 1001 shares no factor with 262144, so the sine meets a different phase at every sample and the
// rounding error spreads over the spectrum instead of gathering in a few harmonics. The ideal for
// 12 bits is 6.02 · 12 + 1.76, about 74 dB.
TEST(KnownSpectraTest, FullScaleSineOnTwelveBitLevelsHasTheIdealSinad) {
    const auto samples = Sine(262144, 10.0, 1001.0);
    WaveformAnalyser analyser;
    WaveformAnalysisRequest request;
    request.samples = samples;
    request.samplingSeconds = 1e-6;
    request.stretch = {0, 262144, true};
    const WaveformAnalysis a = analyser.Analyse(request);
    const SpectrumReadouts& r = a.emitted.readouts;
    ASSERT_TRUE(r.hasFundamental);
    EXPECT_EQ(r.fundamentalBin, 1001u);
    // The record lasts 0.262144 s, which puts bin 1001 near 3818.5 Hz.
    EXPECT_NEAR(r.fundamentalHz, 1001.0 / 0.262144, 1e-9);
    EXPECT_NEAR(r.sinadDb, 74.0, 0.5);
    EXPECT_NEAR(r.enob, 12.0, 0.1);
    EXPECT_NEAR(r.fundamentalDbv, 20.0 * std::log10(10.0 / std::numbers::sqrt2), 0.01);
    // The samples themselves are clean to rounding: far beyond any converter.
    EXPECT_GT(a.samples.readouts.sinadDb, 200.0);
    EXPECT_LT(a.emitted.levels.maximum, 10.0 + 1e-12);
    EXPECT_NEAR(a.emitted.levels.acRms, 10.0 / std::numbers::sqrt2, 1e-3);
}

TEST(KnownSpectraTest, SquareWaveHasOddHarmonicsOnlyAtFourOverPiK) {
    // 262 periods of 1000 samples: a length FFTW cannot take directly (factor 131).
    const size_t period = 1000;
    // Whole periods put harmonic k exactly on bin 262 · k, so no window is needed.
    const size_t n = 262 * period;
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = i % period < period / 2 ? 1.0 : -1.0;
    }
    SpectrumAnalyser analyser;
    const SignalAnalysis a = analyser.Analyse(x, 1e-6, SpectrumWindow::None);
    const SpectrumReadouts& r = a.readouts;
    ASSERT_TRUE(r.hasFundamental);
    EXPECT_EQ(r.fundamentalBin, 262u);
    for (int k = 1; k <= 10; ++k) {
        // Harmonic k has the peak 4 / (πk), so the fundamental reads about 0.9 V RMS or -0.91 dBV.
        // Even harmonics cancel and leave only rounding.
        const double dbv = VoltsToDbv(a.spectrum.voltsRms[262 * k]);
        if (k % 2 == 1) {
            EXPECT_NEAR(dbv, 20.0 * std::log10(4.0 / (kPi * k * std::numbers::sqrt2)), 0.05) << k;
        } else {
            EXPECT_LT(dbv, -100.0) << k;
        }
        if (k >= 2) {
            // The list starts at the 2nd harmonic, so harmonic k is at index k - 2.
            const HarmonicLine& h = r.harmonics[k - 2];
            EXPECT_EQ(h.bin, 262u * k);
            EXPECT_TRUE(h.present);
            EXPECT_NEAR(VoltsToDbv(h.voltsRms), dbv, 1e-9);
        }
    }
    // √(1/9 + 1/25 + 1/49 + 1/81) of the fundamental.
    EXPECT_NEAR(r.thdPercent, 42.87, 0.05);
    // The strongest other line is the 3rd harmonic, at a third of the fundamental, which makes
    // 9.54 dB.
    EXPECT_NEAR(r.sfdrDb, 20.0 * std::log10(3.0), 0.01);
}

TEST(KnownSpectraTest, HarmonicsAboveHalfTheRateFoldBack) {
    // Fundamental at 0.3 of the rate: its 2nd harmonic folds to 0.4, its 3rd to 0.1.
    const size_t n = 1000;
    auto x = Sine(n, 1.0, 300.0);
    // 900 cycles in 1000 samples give the same values as -100 cycles, so this line shows up in bin
    // 100.
    const auto third = Sine(n, 0.01, 900.0);
    for (size_t i = 0; i < n; ++i) {
        x[i] += third[i];
    }
    SpectrumAnalyser analyser;
    const SpectrumReadouts r = analyser.Analyse(x, 1e-6, SpectrumWindow::None).readouts;
    // Twice 300 is 600, past the half-rate bin 500, and folds to 1000 - 600 = 400. No signal was
    // put there, yet the bin and the aliased flag are still reported.
    EXPECT_EQ(r.harmonics[0].bin, 400u);
    EXPECT_TRUE(r.harmonics[0].aliased);
    EXPECT_EQ(r.harmonics[1].bin, 100u);
    EXPECT_NEAR(r.harmonics[1].voltsRms, 0.01 / std::numbers::sqrt2, 1e-12);
    // Only the 3rd harmonic was added, at 0.01 of the fundamental.
    EXPECT_NEAR(r.thdPercent, 1.0, 1e-9);
}

TEST(KnownSpectraTest, EachWindowReadsAnOffBinSineAndItsHarmonic) {
    // 123.37 cycles over the stretch: the worst case for leakage lies between bins.
    const size_t n = 5000;
    auto x = Sine(n, 2.0, 123.37, 0.3);
    const auto second = Sine(n, 0.02, 2 * 123.37, 1.1);
    for (size_t i = 0; i < n; ++i) {
        x[i] += second[i] + 0.5;
    }
    // 5000 samples of 1 µs last 5 ms, so a bin is 200 Hz wide.
    const double binHz = 1.0 / (n * 1e-6);
    for (const SpectrumWindow window :
         {SpectrumWindow::Hann, SpectrumWindow::FlatTop, SpectrumWindow::BlackmanHarris}) {
        // A new analyser for each window keeps one window's state out of the next reading.
        SpectrumAnalyser analyser;
        const SignalAnalysis a = analyser.Analyse(x, 1e-6, window);
        const SpectrumReadouts& r = a.readouts;
        SCOPED_TRACE(std::string(SpectrumWindowName(window)));
        ASSERT_TRUE(r.hasFundamental);
        // The nearest bin is 0.37 away, so this holds only if the frequency is estimated between
        // bins.
        EXPECT_NEAR(r.fundamentalHz / binHz, 123.37, 0.05);
        EXPECT_NEAR(r.fundamentalDbv, 20.0 * std::log10(2.0 / std::numbers::sqrt2), 0.05);
        EXPECT_NEAR(r.thdPercent, 1.0, 0.05);
        EXPECT_NEAR(r.sfdrDb, 40.0, 1.0);
        EXPECT_NEAR(a.spectrum.voltsRms[0], 0.5, 0.01);
    }
    // Flat-top's peak bin reads the level itself, whatever the offset from the bin.
    SpectrumAnalyser analyser;
    const SignalAnalysis flat = analyser.Analyse(x, 1e-6, SpectrumWindow::FlatTop);
    EXPECT_NEAR(VoltsToDbv(flat.spectrum.voltsRms[flat.readouts.fundamentalBin]),
                20.0 * std::log10(2.0 / std::numbers::sqrt2), 0.02);
}

TEST(KnownSpectraTest, TooShortOrFlatHasNoFundamental) {
    SpectrumAnalyser analyser;
    const std::vector<double> one{0.7};
    const std::vector<double> flat(64, -1.5);
    for (const auto* x : {&one, &flat}) {
        const SignalAnalysis a = analyser.Analyse(*x, 1e-6, SpectrumWindow::None);
        EXPECT_FALSE(a.readouts.hasFundamental);
        EXPECT_TRUE(std::isnan(a.readouts.fundamentalHz));
        EXPECT_TRUE(std::isnan(a.readouts.thdPercent));
        // The DC bin holds a magnitude: the flat -1.5 V signal reads 1.5.
        EXPECT_NEAR(a.spectrum.voltsRms[0], std::fabs((*x)[0]), 1e-15);
    }
    // Two samples: the one line above DC is half the rate, and it is the fundamental.
    const std::vector<double> two{1.0, -1.0};
    const SignalAnalysis a = analyser.Analyse(two, 1e-6, SpectrumWindow::None);
    EXPECT_TRUE(a.readouts.hasFundamental);
    EXPECT_DOUBLE_EQ(a.readouts.fundamentalHz, 500000.0);
    // The half-rate line has no mirror bin to share its power with, and ±1 alternating has an RMS
    // of 1, not 1/√2.
    EXPECT_DOUBLE_EQ(a.spectrum.voltsRms[1], 1.0);
}

TEST(KnownSpectraTest, EmittedLevelsAreTheCodesVolts) {
    const std::vector<double> samples{0.0, 10.0, 12.0, -12.0, std::nan(""), 0.001};
    std::vector<double> levels(samples.size());
    EmittedLevels(samples, levels);
    // 4096 codes span -10 V to 10 V, with 4095 steps of about 4.88 mV between them. Zero volts
    // lies midway between codes 2047 and 2048 and takes the upper one, half a step above zero.
    const double step = 20.0 / 4095.0;
    EXPECT_NEAR(levels[0], 0.5 * step, 1e-12); // code 2048
    EXPECT_NEAR(levels[1], 10.0, 1e-12);
    // Values beyond ±10 V are held at the end codes.
    EXPECT_NEAR(levels[2], 10.0, 1e-12);
    EXPECT_NEAR(levels[3], -10.0, 1e-12);
    // NaN gets the same code as 0 V, so the output levels stay finite.
    EXPECT_NEAR(levels[4], 0.5 * step, 1e-12);
    // 1 mV is about 0.2 of a step, so it lands at 2047.7 and rounds to 2048.
    EXPECT_NEAR(levels[5], 0.5 * step, 1e-12);
}

} // namespace
} // namespace mrv
