#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

// What an entered time is measured from, in the order of the radio group.
enum class TimeReference : int32_t { Start = 0, Cursor = 1, TimeMark = 2, End = 3 };

// The positions an entered time can be relative to, in nanoseconds.
struct TimeReferencePoints {
    TimeValue total = 0;
    TimeValue cursor = 0;
    TimeValue timeMark = 0;
};

// The reference point plus the entered time. False when the position lies
// outside [0, total], including a sum beyond the 64-bit range (a huge
// entry saturates when parsed and must not wrap into range).
bool ResolveEnteredTime(TimeValue entered, TimeReference reference,
                        const TimeReferencePoints& points, TimeValue& result);

} // namespace mrv
