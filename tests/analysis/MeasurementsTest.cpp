// Levels against the same sums in long double, and what is left undefined.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/Measurements.h"
#include "analysis/WaveformAnalysis.h"

namespace mrv {
namespace {

// The tolerance scales with the reference, so a reference of zero would demand an exact match. A
// NaN value fails too, because comparisons with NaN are false.
void ExpectRelative(double value, long double reference, const char* what) {
    EXPECT_LE(std::fabs(static_cast<long double>(value) - reference), 1e-12L * fabsl(reference))
        << what << ": " << value << " against " << static_cast<double>(reference);
}

TEST(MeasurementsTest, MatchLongDoubleSums) {
    // A fixed seed gives the same noise on every run with the same library.
    std::mt19937 random(11);
    std::normal_distribution<double> normal(0.0, 1.0);
    // The cases mix large offsets with small deviations and the reverse. In the last one the
    // variance is near 5e-11 beside a squared mean of almost 100, so subtracting the squares in
    // double would leave only three or four correct digits.
    const struct {
        double offset;
        double noise;
        double sine;
    } cases[] = {{5.0, 1e-3, 0.0}, {-0.3, 0.0, 9.0}, {1e-3, 2.0, 3.0}, {9.99, 1e-6, 1e-5}};
    for (const auto& c : cases) {
        std::vector<double> x(262144);
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = c.offset + c.noise * normal(random) +
                   c.sine * std::sin(2.0 * std::numbers::pi * 0.0123 * static_cast<double>(i));
        }
        long double sum = 0;
        long double squares = 0;
        for (const double v : x) {
            sum += v;
            squares += static_cast<long double>(v) * v;
        }
        const long double n = x.size();
        const long double mean = sum / n;
        // The reference takes a second pass around the finished mean, which avoids that
        // subtraction.
        long double deviations = 0;
        for (const double v : x) {
            deviations += (v - mean) * (v - mean);
        }
        const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
        const long double rms = sqrtl(squares / n);
        const Measurements m = Measure(x);
        SCOPED_TRACE(c.offset);
        // The extremes are picked from the samples, not computed, so they must match exactly.
        EXPECT_EQ(m.minimum, *lo);
        EXPECT_EQ(m.maximum, *hi);
        EXPECT_EQ(m.vpp, *hi - *lo);
        ExpectRelative(m.mean, mean, "mean");
        ExpectRelative(m.rms, rms, "rms");
        ExpectRelative(m.acRms, sqrtl(deviations / n), "ac rms");
        ExpectRelative(m.crestFactor, std::max(std::fabs(*lo), std::fabs(*hi)) / rms, "crest");
        EXPECT_EQ(m.nonFinite, 0u);
    }
}

// Two of the four values are not finite, and that is enough to make the levels NaN instead of
// measuring the other two.
TEST(MeasurementsTest, UndefinedLevelsAreNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> bad{1.0, std::nan(""), -inf, 2.0};
    const Measurements m = Measure(bad);
    EXPECT_EQ(m.nonFinite, 2u);
    EXPECT_TRUE(std::isnan(m.mean));
    EXPECT_TRUE(std::isnan(m.maximum));
    // With no samples there is nothing to average, so the result is NaN and not 0.
    EXPECT_TRUE(std::isnan(Measure({}).rms));
    const std::vector<double> zeros(10, 0.0);
    const Measurements z = Measure(zeros);
    EXPECT_EQ(z.rms, 0.0);
    // Peak over RMS would be 0 / 0 here, while the RMS itself is a plain 0.
    EXPECT_TRUE(std::isnan(z.crestFactor));
}

TEST(MeasurementsTest, NonFiniteSamplesLeaveTheSpectrumEmptyButNotTheEmittedLevels) {
    std::vector<double> x(100, 1.0);
    x[40] = std::nan("");
    WaveformAnalyser analyser;
    WaveformAnalysisRequest request;
    request.samples = x;
    request.samplingSeconds = 1e-7;
    request.stretch = {0, 100, true};
    const WaveformAnalysis a = analyser.Analyse(request);
    EXPECT_EQ(a.samples.levels.nonFinite, 1u);
    EXPECT_TRUE(a.samples.spectrum.voltsRms.empty());
    EXPECT_FALSE(a.samples.readouts.hasFundamental);
    // The one NaN sample is given an output level like the others, so the emitted side has 100
    // finite values and a full spectrum of 100 / 2 + 1 = 51 bins.
    EXPECT_EQ(a.emitted.levels.nonFinite, 0u);
    EXPECT_EQ(a.emitted.spectrum.voltsRms.size(), 51u);
}

// The stretch runs from the lower index up to but not including the higher one: 10 and 50 give 40
// samples. An unset mark, or one equal to the cursor, selects the whole waveform.
TEST(StretchTest, CursorToMarkInEitherOrderElseTheWhole) {
    const struct {
        uint32_t cursor;
        bool markSet;
        uint32_t mark;
        AnalysisStretch expected;
    } cases[] = {
        {10, false, 50, {0, 1000, true}},
        {10, true, 50, {10, 40, false}},
        {700, true, 100, {100, 600, false}},
        {300, true, 300, {0, 1000, true}},
        {1000, true, 0, {0, 1000, false}},
        {5000, true, 900, {900, 100, false}}, // an index past the end is the end
    };
    // The whole flag records that no stretch was chosen, not its size: cursor 1000 with mark 0
    // covers all 1000 samples and still reports false. Cursor 5000 is first cut to 1000, which
    // leaves 100 samples after mark 900.
    for (const auto& c : cases) {
        const AnalysisStretch s = StretchBetween(1000, c.cursor, c.markSet, c.mark);
        EXPECT_EQ(s.first, c.expected.first) << c.cursor << " " << c.mark;
        EXPECT_EQ(s.count, c.expected.count) << c.cursor << " " << c.mark;
        EXPECT_EQ(s.whole, c.expected.whole) << c.cursor << " " << c.mark;
    }
}

TEST(StretchTest, AnalysesOnlyTheStretchWithItsWindow) {
    std::vector<double> x(2000, 0.0);
    // Outside samples 500 to 1499 the data is zero, so the mean over everything would be 0.5.
    // Reading 1.0 below shows that only the stretch was measured.
    for (size_t i = 500; i < 1500; ++i) {
        x[i] = 1.0 + std::sin(2.0 * std::numbers::pi * 50.0 * static_cast<double>(i) / 1000.0);
    }
    WaveformAnalyser analyser;
    WaveformAnalysisRequest request;
    request.samples = x;
    request.samplingSeconds = 1e-3;
    request.stretch = {500, 1000, false};
    request.stretchWindow = SpectrumWindow::BlackmanHarris;
    const WaveformAnalysis a = analyser.Analyse(request);
    EXPECT_EQ(a.samples.spectrum.window, SpectrumWindow::BlackmanHarris);
    EXPECT_EQ(a.samples.spectrum.sampleCount, 1000u);
    EXPECT_NEAR(a.samples.levels.mean, 1.0, 1e-12);
    // The sine makes 50 cycles in the 1000 samples, which last 1 s at 1 ms each.
    EXPECT_NEAR(a.samples.readouts.fundamentalHz, 50.0, 1e-6);
    EXPECT_EQ(a.emitted.spectrum.sampleCount, 1000u);
}

} // namespace
} // namespace mrv
