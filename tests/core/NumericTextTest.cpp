/*
 * Checks the conversions between text and times, counts, real numbers and voltages, mostly by
 * running tables of cases through one function each. Times are signed 64-bit counts of
 * nanoseconds, and values beyond that range are expected to stop at its ends rather than fail or
 * wrap. Parsers return whether the text was accepted and deliver the number through a reference,
 * which is compared only after success. One test feeds formatted times back into the parser to tie
 * the two directions together. The locale test changes process-wide state and puts it back before
 * it compares results.
 */
#include "core/NumericText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mrv {
namespace {

constexpr TimeValue kMax = std::numeric_limits<TimeValue>::max();
constexpr TimeValue kMin = std::numeric_limits<TimeValue>::min();

TEST(NumericText, IsNumericTextRules) {
    struct Case {
        const char* text;
        bool minus;
        bool point;
        bool valid;
    };
    // The flags permit a minus sign and a decimal point, so "-1" fails or passes by the first flag
    // alone. A point needs a digit on both sides, a minus may stand only in front, and a
    // full-width digit does not count as a digit.
    const Case cases[] = {
        {"", true, true, false},      {"0", false, false, true},   {"007", false, false, true},
        {"-1", false, false, false},  {"-1", true, false, true},   {"1.5", false, false, false},
        {"1.5", false, true, true},   {"--1", true, true, false},  {"1-", true, true, false},
        {"1.2.3", true, true, false}, {".5", true, true, false},   {"-.5", true, true, false},
        {"5.", true, true, false},    {"-", true, true, false},    {".", true, true, false},
        {"-.", true, true, false},    {"+1", true, true, false},   {" 1", true, true, false},
        {"1,5", true, true, false},   {"1e3", true, true, false},  {"-0.25", true, true, true},
        {"１", true, true, false},    {"-12.0", true, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericText(c.text, c.minus, c.point), c.valid)
            << "'" << c.text << "' minus=" << c.minus << " point=" << c.point;
}

TEST(NumericText, CompleteDecimalText) {
    // A zero is added on whichever side of the point lacks a digit. Text without a point stays as
    // it is, so an empty string or a lone minus does not become a number.
    const std::pair<const char*, const char*> cases[] = {
        {"5.", "5.0"}, {".5", "0.5"}, {"-.5", "-0.5"}, {".", "0.0"},   {"-.", "-0.0"},
        {"", ""},      {"12", "12"},  {"-", "-"},      {"1.5", "1.5"}, {"-5.", "-5.0"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        CompleteDecimalText(text);
        EXPECT_EQ(text, out) << "'" << in << "'";
    }
}

// Shared by the tests of both time parsers. The value has a meaning only when ok is true; in the
// other rows it is a filler.
struct TimeCase {
    const char* text;
    TimeUnit unit;
    bool ok;
    TimeValue value;
};

TEST(NumericText, ParseTimeText) {
    // The unit limits the decimals by their count, not their value: seconds take nine, so
    // "1.000000000" passes and a tenth digit fails, while nanoseconds take not even the point in
    // "5.". For "1.5" in microseconds the result is 1.5 * 1000 = 1500. Minutes are refused here,
    // unlike in ParseTotalTimeText.
    const TimeCase cases[] = {
        {"1.5", kUnitUs, true, 1500},
        {"-0.25", kUnitMs, true, -250000},
        {".5", kUnitS, true, 500000000},
        {"12", kUnitS, true, 12000000000},
        {"1.000000000", kUnitS, true, 1000000000},
        {"0.0000000001", kUnitS, false, 0},
        {"1.5", kUnitNs, false, 0},
        {"1.0", kUnitNs, false, 0},
        {"5.", kUnitNs, false, 0},
        {"5", kUnitNs, true, 5},
        {".", kUnitUs, true, 0},
        {"-", kUnitNs, false, 0},
        {"--1", kUnitNs, false, 0},
        {"1-", kUnitNs, false, 0},
        {"1.2.3", kUnitS, false, 0},
        {"+1", kUnitNs, false, 0},
        {" 1", kUnitNs, false, 0},
        {"1e3", kUnitNs, false, 0},
        {"", kUnitNs, false, 0},
        {"-0", kUnitNs, true, 0},
        {"007", kUnitNs, true, 7},
        {"1", kUnitMin, false, 0},
        {"1", kUnitNone, false, 0},
        // The 64-bit ends: exact, then saturated.
        {"9223372036854775807", kUnitNs, true, kMax},
        {"-9223372036854775808", kUnitNs, true, kMin},
        {"9223372036854775808", kUnitNs, true, kMax},
        {"-9223372036854775809", kUnitNs, true, kMin},
        {"99999999999", kUnitS, true, kMax},
        {"-99999999999", kUnitS, true, kMin},
        {"000000000000000000000000000001", kUnitNs, true, 1},
        {"9223372036.854775807", kUnitS, true, kMax},
        {"-9223372036.854775808", kUnitS, true, kMin},
    };
    for (const TimeCase& c : cases) {
        // No row expects 12345, so a parser that reports success without writing the value fails
        // even where 0 is expected.
        TimeValue value = 12345;
        EXPECT_EQ(ParseTimeText(c.text, c.unit, value), c.ok) << "'" << c.text << "' " << c.unit;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "' " << c.unit;
        }
    }
}

TEST(NumericText, ParseTotalTimeTextScalesMinutesAndHoursWithSaturation) {
    // Nine decimals remain the limit for minutes and hours: 0.0000000001 min would be exactly 6 ns
    // and is still refused. The long minutes row is 153722867280912930 * 60 = 9223372036854775800,
    // just 7 below kMax, so it must come out exact and not saturated.
    const TimeCase cases[] = {
        {"1.5", kUnitMin, true, 90000000000},
        {"1", kUnitHour, true, 3600000000000},
        {"0.000000001", kUnitHour, true, 3600},
        {"0.0000000001", kUnitMin, false, 0},
        {"2", kUnitMs, true, 2000000},
        {"9999999999", kUnitHour, true, kMax},
        {"-9999999999", kUnitHour, true, kMin},
        {"153722867.280912930", kUnitMin, true, 9223372036854775800},
        {"1", 6, false, 0},
        {"1", kUnitNone, false, 0},
    };
    for (const TimeCase& c : cases) {
        TimeValue value = 0;
        EXPECT_EQ(ParseTotalTimeText(c.text, c.unit, value), c.ok) << c.text << " " << c.unit;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text << " " << c.unit;
        }
    }
}

TEST(NumericText, SaturatingMultiplyNeverOverflows) {
    EXPECT_EQ(SaturatingMultiply(-5, 3), -15);
    EXPECT_EQ(SaturatingMultiply(kMax, 2), kMax);
    EXPECT_EQ(SaturatingMultiply(kMin, 2), kMin);
    // The true product is 2^63, one more than kMax, so even a factor of -1 can overflow.
    EXPECT_EQ(SaturatingMultiply(kMin, -1), kMax);
    EXPECT_EQ(SaturatingMultiply(kMax, -2), kMin);
    EXPECT_EQ(SaturatingMultiply(0, kMin), 0);
}

TEST(NumericText, FormatTimeAuto) {
    struct Case {
        TimeValue value;
        const char* text;
        TimeUnit unit;
    };
    // The unit is the largest, up to seconds, in which the magnitude is at least 1: 999 stays in
    // nanoseconds and 1000 becomes "1" in microseconds. Zero uses nanoseconds, and trailing zeros
    // of the fraction are dropped. The kMin row matters because its magnitude does not fit in a
    // TimeValue.
    const Case cases[] = {
        {0, "0", kUnitNs},
        {999, "999", kUnitNs},
        {1000, "1", kUnitUs},
        {1500, "1.5", kUnitUs},
        {123456789, "123.456789", kUnitMs},
        {1000000000, "1", kUnitS},
        {90000000000, "90", kUnitS},
        {-2500, "-2.5", kUnitUs},
        {999999999, "999.999999", kUnitMs},
        {1234567890, "1.23456789", kUnitS},
        {100000, "100", kUnitUs},
        {-1, "-1", kUnitNs},
        {kMin, "-9223372036.854775808", kUnitS},
        {kMax, "9223372036.854775807", kUnitS},
    };
    for (const Case& c : cases) {
        std::string text;
        TimeUnit unit = kUnitNone;
        EXPECT_TRUE(FormatTimeAuto(c.value, text, unit));
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
    }
}

TEST(NumericText, FormatTimeInUnit) {
    struct Case {
        TimeValue value;
        TimeUnit unit;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {5, kUnitUs, true, "0.005"},       {1500, kUnitUs, true, "1.5"},
        {1500, kUnitNs, true, "1500"},     {0, kUnitS, true, "0"},
        {-250000, kUnitMs, true, "-0.25"}, {123456789012, kUnitS, true, "123.456789012"},
        {100, kUnitS, true, "0.0000001"},  {1000, kUnitS, true, "0.000001"},
        {10, kUnitNs, true, "10"},         {kMin, kUnitNs, true, "-9223372036854775808"},
        {100, kUnitNone, false, ""},       {100, kUnitMin, false, ""},
    };
    for (const Case& c : cases) {
        // The old content shows that a refused unit leaves the text empty rather than untouched.
        std::string text = "stale";
        EXPECT_EQ(FormatTimeInUnit(c.value, c.unit, text), c.ok) << c.value << " " << c.unit;
        EXPECT_EQ(text, c.text) << c.value << " " << c.unit;
    }
}

// Whatever a time is shown as, typing that text back in the same unit gives
// the same time: the text conversions are exact.
TEST(NumericText, FormatThenParseRoundTripsInEveryUnit) {
    std::vector<TimeValue> values = {0,          1,           -1,           5,        999,
                                     1000,       1500,        -2500,        100,      419430400,
                                     1000000000, 90000000000, 123456789012, kMax,     kMin,
                                     kMax - 1,   kMin + 1,    -999999999,   26214400, 7};
    // Stopping below kMax / 10 keeps the multiplication from overflowing; the last power used is
    // 10^17. The negative partner -v - 3 ends in a nonzero digit, as in -1003, so every decimal
    // place is needed in the larger units.
    for (TimeValue v = 1; v < kMax / 10; v *= 10) {
        values.push_back(v);
        values.push_back(-v - 3);
    }
    for (TimeValue value : values) {
        for (TimeUnit unit = kUnitNs; unit <= kUnitS; ++unit) {
            std::string text;
            ASSERT_TRUE(FormatTimeInUnit(value, unit, text));
            TimeValue back = 0;
            // The formatter may never write more decimals than the parser takes. The tightest case
            // is 1 ns in seconds, "0.000000001", which uses all nine.
            ASSERT_TRUE(ParseTimeText(text, unit, back)) << text << " " << unit;
            EXPECT_EQ(back, value) << text << " " << unit;
        }
        std::string text;
        TimeUnit unit = kUnitNone;
        // The chosen unit has to go back in with the text, since "1" is the text for both 1 ns and
        // 1000 ns.
        FormatTimeAuto(value, text, unit);
        TimeValue back = 0;
        ASSERT_TRUE(ParseTimeText(text, unit, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
}

TEST(NumericText, UnitLabel) {
    const std::pair<TimeUnit, const char*> good[] = {
        {kUnitNs, "nS"}, {kUnitUs, "uS"}, {kUnitMs, "mS"}, {kUnitS, "S"}};
    for (const auto& [unit, label] : good) {
        std::string text;
        EXPECT_TRUE(UnitLabel(unit, text));
        EXPECT_EQ(text, label);
    }
    // Minutes and hours have no label here, although ParseTotalTimeText accepts them. The failing
    // call still writes the placeholder.
    for (TimeUnit unit : {kUnitNone, kUnitMin, kUnitHour, 100}) {
        std::string text;
        EXPECT_FALSE(UnitLabel(unit, text));
        EXPECT_EQ(text, "？");
    }
}

TEST(NumericText, ParseRealText) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // D works as an exponent letter like E, but the exponent takes no plus sign and no fraction. A
    // result too small for a double becomes 0 and is accepted, while one too large is refused.
    // INF, NAN and 0x10 are forms that strtod would take and that must fail here.
    const Case cases[] = {
        {"1e3", true, 1000.0},    {"1D3", true, 1000.0}, {"1d3", true, 1000.0},
        {"2.5E-3", true, 0.0025}, {"-.5", true, -0.5},   {"5.", true, 5.0},
        {"-12.75", true, -12.75}, {"1E-999", true, 0.0}, {"1E+3", false, 0},
        {"1E2.5", false, 0},      {"1E", false, 0},      {"E5", false, 0},
        {" 1", false, 0},         {"1,5", false, 0},     {"1E2E3", false, 0},
        {"1E999", false, 0},      {"-1E999", false, 0},  {"", false, 0},
        {"INF", false, 0},        {"NAN", false, 0},     {"0x10", false, 0},
        {"1.5E-", false, 0},      {"1ED3", false, 0},
    };
    for (const Case& c : cases) {
        double value = 42.0;
        EXPECT_EQ(ParseRealText(c.text, value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
    double minusZero = 1.0;
    ASSERT_TRUE(ParseRealText("-.", minusZero));
    EXPECT_EQ(minusZero, 0.0);
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(minusZero));
}

// An installed comma-decimal locale, or else the one the build made (found
// through LOCPATH only for this call, so no other lookup changes).
bool SetCommaDecimalLocale() {
    // A failed setlocale returns null and leaves the locale as it was, so the next name can simply
    // be tried.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        return true;
    }
#if defined(MRV_TEST_LOCALE_DIR)
    const char* previous = std::getenv("LOCPATH");
    // Copied because setenv may invalidate the string that getenv returned. Afterwards the old
    // pointer is only tested for null, which tells an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    setenv("LOCPATH", MRV_TEST_LOCALE_DIR, 1);
    // The result is held back so that LOCPATH is restored whether or not the locale was found.
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (previous) {
        setenv("LOCPATH", saved.c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    return set;
#else
    return false;
#endif
}

// The Qt shell adopts the user's locale; a comma decimal separator must not
// change how numbers are read or written.
TEST(NumericText, RealTextsIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Later setlocale calls may overwrite the returned string, so the name is copied before the
    // locale changes.
    const std::string saved = previous ? previous : "C";
    if (!SetCommaDecimalLocale())
        GTEST_SKIP() << "no locale with a comma decimal separator installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    double value = 0;
    // Both conversions run under the comma locale, and their results are kept until the old locale
    // is back.
    const bool parsed = ParseRealText("1.5", value);
    std::string text;
    FormatVolts(-0.25, text);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(text, "-0.250");
}

TEST(NumericText, ParseCountText) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    // The largest accepted count is 4294967294; 4294967295 is refused although it fits in 32 bits.
    // The next row would wrap to 0 in 32 bits, and the twenty nines exceed even 64 bits.
    const Case cases[] = {
        {"0", true, 0},
        {"4294967294", true, 4294967294u},
        {"4294967295", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"1.0", false, 0},
        {"5.", false, 0},
        {"-1", false, 0},
        {"0007", true, 7},
    };
    for (const Case& c : cases) {
        uint32_t value = 99;
        EXPECT_EQ(ParseCountText(c.text, value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(NumericText, FormatIntegersAndVolts) {
    std::string text;
    EXPECT_TRUE(FormatInteger(kMin, text));
    EXPECT_EQ(text, "-9223372036854775808");
    EXPECT_TRUE(FormatInteger(0, text));
    EXPECT_EQ(text, "0");
    // FormatCount writes this value although ParseCountText refuses it, so the two are not
    // inverses at the very top.
    EXPECT_TRUE(FormatCount(4294967295u, text));
    EXPECT_EQ(text, "4294967295");

    const std::pair<double, const char*> volts[] = {
        {1.5, "1.500"}, {-0.25, "-0.250"}, {10.0, "10.000"}, {-0.0, "-0.000"}};
    for (const auto& [value, expected] : volts) {
        EXPECT_TRUE(FormatVolts(value, text));
        EXPECT_EQ(text, expected);
    }
    // Rounding and huge values exactly as "%.3f" writes them.
    for (double value : {0.0005, 0.0015, 2.6745, -1234.5675, 1e300, -1e-9, 999.9995}) {
        // Room for 1e300, which takes 301 digits, the point and three decimals. snprintf follows
        // the process locale, so this comparison needs one with a decimal point.
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.3f", value);
        FormatVolts(value, text);
        EXPECT_EQ(text, expected) << value;
    }
}

TEST(NumericText, IndexAndTime) {
    EXPECT_EQ(IndexToTime(262143, 419430400), 109950743347200);
    EXPECT_EQ(IndexToTime(-3, 100), -300);
    EXPECT_EQ(IndexToTime(kMax / 2, 100), kMax); // saturates instead of overflowing
    EXPECT_EQ(TimeToIndex(1999, 1000), 1);
    // Division truncates toward zero, giving -1 and not -2.
    EXPECT_EQ(TimeToIndex(-1999, 1000), -1);
    EXPECT_EQ(TimeToIndex(2000, 1000), 2);
    EXPECT_EQ(TimeToIndex(kMin, 100), kMin / 100);
    // A sampling time of zero gives index 0 instead of a division by zero.
    EXPECT_EQ(TimeToIndex(500, 0), 0);
}

} // namespace
} // namespace mrv
