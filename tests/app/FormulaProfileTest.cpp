/*
 * Checks that formula settings survive being written to and read from a profile, and that damaged
 * numbers fall back to their defaults without losing the expression. Each profile is a fresh
 * in-memory one, filled through WriteFormulaSettings or with raw strings.
 */
#include "app/FormulaProfile.h"

#include <gtest/gtest.h>

#include "app/MemoryProfile.h"

namespace mrv {
namespace {

TEST(FormulaProfile, KeepsWhatWasWrittenAndStartsEmpty) {
    MemoryProfile profile;
    EXPECT_EQ(ReadFormulaSettings(profile), FormulaSettings{});

    // The line break in the expression has to survive storage too.
    const FormulaSettings settings{"2*sin(2*pi*1k*t)\n*exp(-t/2m)", 2'500'000, kUnitMs};
    ASSERT_TRUE(WriteFormulaSettings(profile, settings));
    EXPECT_EQ(ReadFormulaSettings(profile), settings);
}

TEST(FormulaProfile, UnreadableSpanValuesGiveTheFirstOnes) {
    // Empty, non-numeric, negative, with trailing text, and too large for 64 bits.
    const char* const periods[] = {"", "abc", "-5", "12x", "99999999999999999999"};
    const char* const units[] = {"", "4", "-2", "1.5"};
    for (const char* period : periods) {
        for (const char* unit : units) {
            MemoryProfile profile;
            profile.WriteString("Formula", "Expression", "t");
            profile.WriteString("Formula", "Period", period);
            profile.WriteString("Formula", "PeriodUnit", unit);
            const FormulaSettings read = ReadFormulaSettings(profile);
            EXPECT_EQ(read.expression, "t");
            EXPECT_EQ(read.period, 0) << period;
            EXPECT_EQ(read.periodUnit, kUnitNone) << unit;
        }
    }
}

} // namespace
} // namespace mrv
