/*
 * Runs CheckOutput over synthetic waveforms and compares its findings with figures worked out by
 * hand. The helpers build sines, ramps, pulses and noise, and Check passes them through the
 * nominal line with chosen playback settings. The tests then follow the result from verdict to
 * detail: clip counts and first indices, stretches of neighbouring clipped samples, step and kink
 * at the loop seam, and the codes with their levels in volts. The last two tests call CheckOutput
 * directly, one to supply another line and one to reuse a result.
 */
#include "output/OutputCheck.h"

#include "output/CodeConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace mrv::test {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kCode = 20.0 / 4095.0; // one code of the nominal line, in volts

// Dividing by n, not n - 1, puts the last sample one step before the end of the final cycle. With
// a whole number of cycles the wrap to sample 0 is then just another step of the sine.
std::vector<double> Sine(double cycles, double amplitude, size_t n = 1000) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = amplitude * std::sin(2.0 * std::numbers::pi * cycles * i / n);
    }
    return v;
}

// Dividing by n - 1 makes the last sample land on `to`, so n must be at least 2. From -5 to 5 V in
// 1000 samples the inner step is about 0.01 V and the wrap falls by 10 V.
std::vector<double> Ramp(double from, double to, size_t n = 1000) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = from + (to - from) * i / (n - 1);
    }
    return v;
}

// High for the middle half of each period of 100: starts and ends low.
std::vector<double> Pulses(size_t n = 1000) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = (i % 100 >= 25 && i % 100 < 75) ? 4.0 : -1.0;
    }
    return v;
}

// The fixed seed repeats the same sequence on every run. Neighbours differ by volts throughout, so
// a jump of that size at the seam does not stand out.
std::vector<double> Noise(size_t n = 5000) {
    std::mt19937 random(37);
    std::uniform_real_distribution<double> volts(-3.0, 3.0);
    std::vector<double> v(n);
    for (double& x : v) {
        x = volts(random);
    }
    return v;
}

OutputCheckResult Check(const std::vector<double>& samples, OutputSettings settings = {},
                        uint32_t ticks = 10) {
    OutputCheckResult result;
    CheckOutput(OutputCheckInput{samples, ticks, settings, kNominalCalibrationLine,
                                 CalibrationSource::Nominal},
                result);
    return result;
}

// Each ClipCount is written as {count, first index}; {} means that nothing was found.
struct Expected {
    ClipCount high, low, notFinite;
    bool seam;
};

TEST(OutputCheck, VerdictsCountsAndFirstTimesOfTypicalWaveforms) {
    // The seam matters only when playback returns to the first sample. One play never does, two
    // plays do once, and the default settings used by the other cases loop as well.
    const OutputSettings once{kTriggerSourceComputer, kOutputModeRepeat, 0, 1};
    const OutputSettings twice{kTriggerSourceComputer, kOutputModeRepeat, 0, 2};
    // The seam is judged against what the waveform does inside. The pulse train has 5 V edges but
    // starts and ends at -1 V, and two samples of -1 and 1 V step by 2 V both inside and at the
    // wrap. In "beyond the range" the final 1e300 is emitted as 10 V, and the return to 0 V is no
    // larger than the drop after the 15 V samples. Infinities count as not finite, never as high
    // or low.
    const struct Case {
        const char* name;
        std::vector<double> samples;
        OutputSettings settings;
        Expected expected;
    } cases[] = {
        {"whole cycles", Sine(4, 5.0), {}, {{}, {}, {}, false}},
        {"2.25 cycles: a step", Sine(2.25, 5.0), {}, {{}, {}, {}, true}},
        {"2.5 cycles: a kink", Sine(2.5, 5.0), {}, {{}, {}, {}, true}},
        {"2.25 cycles played once", Sine(2.25, 5.0), once, {{}, {}, {}, false}},
        {"2.25 cycles played twice", Sine(2.25, 5.0), twice, {{}, {}, {}, true}},
        {"DC", std::vector<double>(300, 3.3), {}, {{}, {}, {}, false}},
        {"ramp as a sawtooth", Ramp(-5.0, 5.0), {}, {{}, {}, {}, true}},
        {"pulse train ending low", Pulses(), {}, {{}, {}, {}, false}},
        {"noise", Noise(), {}, {{}, {}, {}, false}},
        {"one sample", {2.0}, {}, {{}, {}, {}, false}},
        {"two samples", {-1.0, 1.0}, {}, {{}, {}, {}, false}},
        {"empty", {}, {}, {{}, {}, {}, false}},
        // Half a code beyond the ends still rounds to an end code.
        {"range ends", {0.0, 10.0, 10.002, -10.0, -10.002, 0.0}, {}, {{}, {}, {}, false}},
        {"beyond the range",
         {0.0, 10.003, 15.0, 15.0, 0.0, -12.0, 0.0, 1e300},
         {},
         {{4, 1}, {1, 5}, {}, false}},
        {"not finite", {0.0, 1.0, kNan, kInf, -kInf, 1.0, 0.0}, {}, {{}, {}, {3, 2}, false}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, since the figures alone would not tell which
        // waveform they belong to.
        SCOPED_TRACE(c.name);
        const OutputCheckResult r = Check(c.samples, c.settings);
        EXPECT_EQ(r.seam.seam, c.expected.seam);
        EXPECT_EQ(r.notFinite.count, c.expected.notFinite.count);
        EXPECT_EQ(r.notFinite.firstIndex, c.expected.notFinite.firstIndex);
        EXPECT_EQ(r.high.count, c.expected.high.count);
        EXPECT_EQ(r.high.firstIndex, c.expected.high.firstIndex);
        EXPECT_EQ(r.low.count, c.expected.low.count);
        EXPECT_EQ(r.low.firstIndex, c.expected.low.firstIndex);
        ASSERT_EQ(r.codes.size(), c.samples.size());
        ASSERT_EQ(r.levels.size(), c.samples.size());
        EXPECT_EQ(r.Passes(), !r.Clipped() && !c.expected.seam);
    }
}

TEST(OutputCheck, ClippingOfALoudSineIsSymmetricAndTimed) {
    // 12 V peaks: above 10 V for asin(10/12)..π-asin(10/12) of each half cycle.
    const OutputCheckResult r = Check(Sine(3, 12.0, 600), {}, 25);
    EXPECT_GT(r.high.count, 0u);
    EXPECT_EQ(r.high.count, r.low.count);
    const double radiansPerSample = 2.0 * std::numbers::pi * 3 / 600;
    // Samples up to half a code above 10 V still round to 4095, so the threshold is 10 V plus
    // kCode / 2. That is reached about 31.4 samples in, making sample 32 the first one clipped;
    // the tolerance of 1 covers rounding near the threshold.
    const double firstHigh = std::asin((10.0 + kCode / 2) / 12.0) / radiansPerSample;
    EXPECT_NEAR(r.high.firstIndex, std::ceil(firstHigh), 1);
    // A tick is 100 ns, so 25 ticks put the samples 2500 ns apart.
    EXPECT_EQ(CheckedSampleTime(r, r.high.firstIndex), r.high.firstIndex * 2500);
    // Six stretches, alternating high and low, each held to its kind.
    ASSERT_EQ(r.stretches.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.stretches[i].kind, i % 2 == 0 ? ClipKind::High : ClipKind::Low);
        for (uint32_t k = 0; k < r.stretches[i].count; ++k) {
            EXPECT_EQ(r.codes[r.stretches[i].first + k], i % 2 == 0 ? 4095 : 0);
        }
    }
}

TEST(OutputCheck, StretchesJoinNeighboursOfOneKindAndStopAtTheCap) {
    const OutputCheckResult r = Check({15.0, 15.0, -15.0, kNan, kNan, 0.0, 15.0});
    // Pairs of first index and length. Samples 1 and 2 are both clipped, but one is high and the
    // other low, so a new stretch begins without any good sample between them.
    const std::vector<std::pair<uint32_t, uint32_t>> runs = {{0, 2}, {2, 1}, {3, 2}, {6, 1}};
    ASSERT_EQ(r.stretches.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(r.stretches[i].first, runs[i].first);
        EXPECT_EQ(r.stretches[i].count, runs[i].second);
    }
    EXPECT_FALSE(r.stretchesCut);

    // Every even sample is clipped and 0 V separates them, so each forms a stretch of its own. The
    // length gives kMaxStretches + 5 of them, five more than the list may hold.
    std::vector<double> alternating(2 * OutputCheckResult::kMaxStretches + 10);
    for (size_t i = 0; i < alternating.size(); ++i) {
        alternating[i] = i % 2 == 0 ? 20.0 : 0.0;
    }
    const OutputCheckResult many = Check(alternating);
    EXPECT_EQ(many.stretches.size(), OutputCheckResult::kMaxStretches);
    EXPECT_TRUE(many.stretchesCut);
    EXPECT_EQ(many.high.count, OutputCheckResult::kMaxStretches + 5); // counts go on
}

TEST(OutputCheck, SeamFiguresSeparateAStepFromAKink) {
    const OutputCheckResult step = Check(Sine(2.25, 5.0));
    // A quarter cycle is left over, so the last sample is close to the 5 V peak while the first is
    // 0 V.
    EXPECT_NEAR(step.seam.seamStep, 5.0, 0.05); // from +5 V back to 0 V
    EXPECT_GT(step.seam.largestInnerStep, 0.0);

    // 2.5 cycles leave the seam step as large as any inner one; the slope
    // turns round at the seam, so the kink is about two steps.
    const OutputCheckResult kink = Check(Sine(2.5, 5.0));
    // Each level may be off by half a code from rounding, so the difference of two may be off by a
    // whole one. The factor 1.001 leaves room for floating-point error.
    EXPECT_LE(kink.seam.seamStep, kink.seam.largestInnerStep + kCode * 1.001);
    // The sine falls towards 0 V at about 0.0785 V per sample and rises again at the same rate
    // after the wrap, a change of slope of about 0.157 V.
    EXPECT_NEAR(kink.seam.seamKink, 2.0 * kink.seam.largestInnerStep, 2.0 * kCode);
    // The sine's own curvature is only about 0.0012 V per sample, a quarter of a code, so the
    // inner kinks are mainly rounding.
    EXPECT_LE(kink.seam.largestInnerKink, 2.0 * kCode);

    // Volts follow codes: a ramp of whole codes has exact figures.
    std::vector<double> ramp;
    // The codes run 1000, 1003, ... 1099. Each inner step is 3 codes, and the wrap from 1099 to
    // 1000 is 99.
    for (int code = 1000; code < 1100; code += 3) {
        ramp.push_back(CodeToVolts(static_cast<uint16_t>(code), kNominalCalibrationLine));
    }
    const OutputCheckResult saw = Check(ramp);
    EXPECT_NEAR(saw.seam.largestInnerStep, 3 * kCode, 1e-12);
    EXPECT_NEAR(saw.seam.seamStep, 99 * kCode, 1e-12);
    EXPECT_NEAR(saw.seam.largestInnerKink, 0.0, 1e-12);
    EXPECT_TRUE(saw.seam.seam);
}

TEST(OutputCheck, LevelsAreTheInverseOfTheCodesAndQuantisationIsHalfACode) {
    // The 9 V peaks stay inside the range, so no sample is clamped and the whole waveform counts
    // towards the quantisation figures.
    const std::vector<double> sine = Sine(7, 9.0, 20000);
    const OutputCheckResult r = Check(sine);
    for (size_t i = 0; i < r.codes.size(); ++i) {
        ASSERT_EQ(r.codes[i], VoltsToCode(sine[i], kNominalCalibrationLine));
        ASSERT_EQ(r.levels[i], CodeToVolts(r.codes[i], kNominalCalibrationLine));
    }
    EXPECT_LE(r.quantisationMax, kCode / 2 * (1 + 1e-9));
    // The lower bound matters as well: 20000 samples should come close to the worst case of half a
    // code, so a figure that stayed near zero would fail.
    EXPECT_GT(r.quantisationMax, kCode * 0.45);
    // An error spread evenly over one code has an RMS of the code width divided by the square root
    // of 12, here about 1.41 mV.
    EXPECT_NEAR(r.quantisationRms, kCode / std::sqrt(12.0), kCode * 0.02);

    // Levels that are codes already lose nothing; clamped samples are not
    // counted as quantisation.
    const double onCode = CodeToVolts(3000, kNominalCalibrationLine);
    const OutputCheckResult exact = Check({onCode, onCode, 50.0, kNan});
    // Exact zero is expected because the input volts came from CodeToVolts, and the check gets the
    // same double back for the same code.
    EXPECT_EQ(exact.quantisationMax, 0.0);
    EXPECT_EQ(exact.quantisationRms, 0.0);
}

// High and low refer to volts, not codes: 11 V counts as high although it is sent as code 0, and
// -11 V as low although it is sent as 4095.
TEST(OutputCheck, AnInvertedUnitLineClampsHighVoltsToCodeZero) {
    const CalibrationLine inverted{-4095.0 / 20.0, 2047.5};
    const std::vector<double> samples = {0.0, 11.0, -11.0};
    OutputCheckResult r;
    CheckOutput({samples, 1, {}, inverted, CalibrationSource::Unit}, r);
    EXPECT_EQ(r.source, CalibrationSource::Unit);
    EXPECT_EQ(r.high.count, 1u);
    EXPECT_EQ(r.high.firstIndex, 1u);
    EXPECT_EQ(r.low.firstIndex, 2u);
    EXPECT_EQ(r.codes, (std::vector<uint16_t>{2048, 0, 4095}));
}

// The first waveform leaves counts, stretches and three codes in r; the second, shorter and within
// range, must replace all of them.
TEST(OutputCheck, AResultIsReusedWithoutLeftovers) {
    OutputCheckResult r;
    const std::vector<double> loud = {20.0, kNan, 20.0};
    CheckOutput({loud, 1, {}, kNominalCalibrationLine, CalibrationSource::Nominal}, r);
    const std::vector<double> quiet = {1.0};
    CheckOutput({quiet, 1, {}, kNominalCalibrationLine, CalibrationSource::Nominal}, r);
    EXPECT_FALSE(r.Clipped());
    EXPECT_TRUE(r.stretches.empty());
    EXPECT_EQ(r.codes.size(), 1u);
    EXPECT_TRUE(r.Passes());
}

} // namespace
} // namespace mrv::test
