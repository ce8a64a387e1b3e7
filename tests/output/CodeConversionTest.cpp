/*
 * Pins the conversion between volts and 16-bit output codes along a calibration line, code = slope
 * * volts + offset. The forward tests fix rounding, clamping and the code sent for NaN, first one
 * sample at a time and then for a whole buffer. The range test asks which samples would be
 * clamped, using the same half-code limits as the conversion. The last test closes the circle by
 * turning each code into volts and back on three different lines.
 */
#include "output/CodeConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mrv::test {
namespace {

const CalibrationLine kFullScale = kNominalCalibrationLine; // (-10 V, 0) to (+10 V, 4095)

TEST(VoltsToCode, FullScaleLineRoundsHalvesUpAndClamps) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double volts;
        uint16_t code;
    } cases[] = {
        {0.0, 2048},         {10.0, 4095},  {-10.0, 0},  {12.0, 4095}, {-12.0, 0}, {inf, 4095},
        {-inf, 0},           {1e300, 4095}, {-1e300, 0}, {5.0, 3071}, // 3071.25 + 0.5 -> 3071
        {-5.0, 1024},                                                 // 1023.75 + 0.5 -> 1024
        {10.0 - 1e-9, 4095},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoltsToCode(c.volts, kFullScale), c.code) << c.volts;
    }
    EXPECT_EQ(ZeroCode(kFullScale), 2048);
}

TEST(VoltsToCode, HalfCodesGoUp) {
    const CalibrationLine identity{1.0, 0.0};
    EXPECT_EQ(VoltsToCode(1.5, identity), 2);
    EXPECT_EQ(VoltsToCode(1.49, identity), 1);
    EXPECT_EQ(VoltsToCode(-0.5, identity), 0);
    EXPECT_EQ(VoltsToCode(4095.4, identity), 4095);
    EXPECT_EQ(VoltsToCode(4096.0, identity), 4095); // never 4096
}

TEST(VoltsToCode, NaNSampleIsSentAsTheZeroCode) {
    EXPECT_EQ(VoltsToCode(std::nan(""), kFullScale), 2048);
    // The offset 1000.2 shows that the substitute code comes from the line passed in: 1000.2 + 0.5
    // truncates to 1000, not to the 2048 of the nominal line.
    EXPECT_EQ(VoltsToCode(-std::nan(""), CalibrationLine{100.0, 1000.2}), 1000);
    // An infinite sample on a flat line gives no number either.
    EXPECT_EQ(VoltsToCode(std::numeric_limits<double>::infinity(), CalibrationLine{0.0, 7.0}), 0);
}

// Unlike a sample, the offset is not held to 0..4095: 70000 keeps its low 16 bits, 4464, and -2
// wraps to 65534.
TEST(ZeroCode, IsTruncatedAndTakenTo16BitsWithoutClamping) {
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 2047.4}), 2047);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 70000.0}), 70000 - 65536);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, -3.0}), 65534); // -2.5 truncates to -2
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, std::nan("")}), 0);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 1e30}), 65535);
}

TEST(FindOutOfRangeSamples, CountsWhatWouldBeClampedAndNamesTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // -10 V is code 0 and +10 V code 4095; half a code is about 2.44 mV.
    const CalibrationLine fullScale{4095.0 / 20.0, 2047.5};
    // With a negative slope +10 V is code 0 and -10 V is code 4095, yet the range must still be
    // reported with the lower voltage first.
    const CalibrationLine inverted{-4095.0 / 20.0, 2047.5};
    struct Case {
        std::vector<double> samples;
        const CalibrationLine* line;
        uint32_t count;
        uint32_t firstIndex;
    };
    // 10.002 V gives 4095.41, which still rounds to 4095 and is not counted; 10.003 V gives
    // 4095.61, which would round to 4096 and is. NaN and both infinities count as out of range
    // too.
    const Case cases[] = {
        {{0.0, 10.0, -10.0, 10.002, -10.002}, &fullScale, 0, 0},
        {{0.0, 10.003, 12.0, -13.7}, &fullScale, 3, 1},
        {{1.0, std::nan(""), inf, -inf}, &fullScale, 3, 1},
        {{0.0, 11.0, -11.0}, &inverted, 2, 1},
    };
    for (const Case& c : cases) {
        const OutOfRangeSamples found = FindOutOfRangeSamples(c.samples, *c.line);
        EXPECT_EQ(found.count, c.count) << c.samples[1];
        if (c.count > 0) {
            EXPECT_EQ(found.firstIndex, c.firstIndex) << c.samples[1];
        }
        EXPECT_DOUBLE_EQ(found.lowVolts, -10.0);
        EXPECT_DOUBLE_EQ(found.highVolts, 10.0);
    }
    // A flat line names no range and finds nothing.
    EXPECT_EQ(FindOutOfRangeSamples(std::vector<double>{20.0}, CalibrationLine{0.0, 5000.0}).count,
              0u);
}

TEST(ConvertSamples, FillsOnlyAsManyCodesAsSamples) {
    const double samples[] = {0.0, 10.0, -10.0, std::nan("")};
    // The filler 9 is a code none of the samples gives, so a write past the fourth element would
    // show.
    uint16_t codes[6] = {9, 9, 9, 9, 9, 9};
    ConvertSamples(samples, kFullScale, codes);
    EXPECT_EQ((std::vector<uint16_t>(codes, codes + 6)),
              (std::vector<uint16_t>{2048, 4095, 0, 2048, 9, 9}));
}

TEST(CodeToVolts, InvertsTheLineSoEveryCodeComesBack) {
    const CalibrationLine lines[] = {kFullScale, {-4095.0 / 20.0, 2047.5}, {190.3, 1990.7}};
    for (const CalibrationLine& line : lines) {
        for (uint16_t code = 0; code <= kMaxOutputCode; ++code) {
            // ASSERT stops at the first code that does not survive, instead of reporting thousands
            // of failures for one bad line.
            ASSERT_EQ(VoltsToCode(CodeToVolts(code, line), line), code) << line.slope;
        }
    }
    EXPECT_DOUBLE_EQ(CodeToVolts(0, kFullScale), -10.0);
    EXPECT_DOUBLE_EQ(CodeToVolts(4095, kFullScale), 10.0);
    // Code 7 equals the offset of the flat line, so solving for volts is 0 / 0 and has no answer.
    EXPECT_TRUE(std::isnan(CodeToVolts(7, CalibrationLine{0.0, 7.0})));
}

} // namespace
} // namespace mrv::test
