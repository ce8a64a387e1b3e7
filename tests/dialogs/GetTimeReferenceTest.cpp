/*
 * Checks the arithmetic that turns an entered time and a reference into a position, without a
 * dialog. The result must lie from 0 to the total time, both ends included: -30000 from the cursor
 * gives 0 and is valid, -30001 is not. Entries at the 64-bit limits must be refused, not overflow
 * in the addition.
 */
#include "dialogs/GetTimeReference.h"

#include <gtest/gtest.h>

#include <climits>

namespace mrv {
namespace {

// T = 100 uS, cursor at 30 uS, time mark at 70 uS.
constexpr TimeReferencePoints kPoints{100000, 30000, 70000};

struct ResolveCase {
    TimeValue entered;
    TimeReference reference;
    bool valid;
    TimeValue result;
};

TEST(ResolveEnteredTime, AddsTheReferenceAndKeepsTheWaveformRange) {
    const ResolveCase cases[] = {
        {50000, TimeReference::Start, true, 50000},
        {0, TimeReference::Start, true, 0},
        {100000, TimeReference::Start, true, 100000},
        {101000, TimeReference::Start, false, 0},
        {-1, TimeReference::Start, false, 0},
        {-30000, TimeReference::Cursor, true, 0},
        {-30001, TimeReference::Cursor, false, 0},
        {5000, TimeReference::TimeMark, true, 75000},
        {30001, TimeReference::TimeMark, false, 0},
        {-10000, TimeReference::End, true, 90000},
        {0, TimeReference::End, true, 100000},
        {1, TimeReference::End, false, 0},
        // Saturated entries must not wrap around into the waveform.
        {LLONG_MAX, TimeReference::End, false, 0},
        {LLONG_MAX, TimeReference::Cursor, false, 0},
        {LLONG_MIN, TimeReference::Start, false, 0},
    };
    for (const ResolveCase& c : cases) {
        // Lies outside the waveform, so a call that returns true without writing its result fails
        // the comparison below.
        TimeValue result = -7;
        EXPECT_EQ(ResolveEnteredTime(c.entered, c.reference, kPoints, result), c.valid)
            << c.entered << " ref " << static_cast<int>(c.reference);
        if (c.valid) {
            EXPECT_EQ(result, c.result) << c.entered;
        }
    }
}

} // namespace
} // namespace mrv
