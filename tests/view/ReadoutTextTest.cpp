/*
 * Pins the exact text the readout shows for times and voltages. TrailingZeroDigits counts the
 * decimal zeros at the end of a sampling time in nanoseconds, and that count then limits the
 * decimals of FormatReadoutTime and FormatIntervalTime. The first of these is told its unit, while
 * the second picks one from the size of the value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "view/ReadoutText.h"

namespace mrv {
namespace {

TEST(ReadoutTextTest, TrailingZerosOfTheSamplingTime) {
    EXPECT_EQ(TrailingZeroDigits(100), 2);
    EXPECT_EQ(TrailingZeroDigits(2500), 2);
    EXPECT_EQ(TrailingZeroDigits(1000000), 6);
    EXPECT_EQ(TrailingZeroDigits(419430400), 2);
}

TEST(ReadoutTextTest, ReadoutTimeKeepsTheResolutionOfTheSamplingTime) {
    struct Case {
        TimeValue t;
        TimeUnit unit;
        // Decimals shown are the unit's power of ten less z, and none if that is negative: mS with
        // z = 2 gives 6 - 2 = 4, mS with z = 8 gives none.
        int32_t z;
        const char* text;
    };
    const Case cases[] = {
        {1500, kUnitUs, 2, "1.5 uS"},
        {1000, kUnitUs, 2, "1.0 uS"},
        {10000000, kUnitMs, 2, "10.0000 mS"},
        {1500, kUnitMs, 2, "0.0015 mS"}, // cursor at sample 15 of 100 ns
        {2000, kUnitUs, 3, "2 uS"},
        {500, kUnitNs, 2, "500 nS"},
        {0, kUnitMs, 2, "0.0000 mS"},
        {-1500, kUnitUs, 2, "-1.5 uS"},
        {1000000000, kUnitS, 6, "1.000 S"},
        {419430400, kUnitMs, 8, "419 mS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReadoutTime(c.t, c.unit, c.z), c.text) << c.t;
    }
    // The lowest value has no positive counterpart in its type, so the digits must come out right
    // without a plain negation; 9 - 2 leaves 7 decimals and the last two digits are dropped.
    EXPECT_EQ(FormatReadoutTime(std::numeric_limits<TimeValue>::min(), kUnitS, 2),
              "-9223372036.8547758 S");
}

TEST(ReadoutTextTest, IntervalChoosesItsUnitFromTheMagnitude) {
    struct Case {
        TimeValue d;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 nS"},
        {900, "900 nS"},
        {-900, "-900 nS"},
        {1000, "1.0 uS"},
        {999900, "999.9 uS"},
        {1000000, "1.0000 mS"},
        {-999999900, "-999.9999 mS"},
        {1000000000, "1.0000000 S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIntervalTime(c.d, 2), c.text) << c.d;
    }
}

TEST(ReadoutTextTest, SamplingTimeAndVolts) {
    EXPECT_EQ(FormatSamplingTimeText(100), "100 nS");
    EXPECT_EQ(FormatSamplingTimeText(2500), "2.5 uS");
    // Two trailing zeros leave 6 - 2 = 4 decimals, so no digit of the sampling time is lost.
    EXPECT_EQ(FormatSamplingTimeText(419430400), "419.4304 mS");
    EXPECT_EQ(FormatReadoutVolts(1.234), "1.23 V");
    EXPECT_EQ(FormatReadoutVolts(-10.0), "-10.00 V");
}

} // namespace
} // namespace mrv
