/*
 * Adds an entered time to the origin chosen by the reference and accepts the sum only inside the
 * waveform.
 */
#include "dialogs/GetTimeReference.h"

namespace mrv {

namespace {

TimeValue Origin(TimeReference reference, const TimeReferencePoints& points) {
    switch (reference) {
    case TimeReference::Cursor:
        return points.cursor;
    case TimeReference::TimeMark:
        return points.timeMark;
    case TimeReference::End:
        return points.total;
    case TimeReference::Start:
        break;
    }
    return 0;
}

} // namespace

bool ResolveEnteredTime(TimeValue entered, TimeReference reference,
                        const TimeReferencePoints& points, TimeValue& result) {
    TimeValue sum = 0;
    if (__builtin_add_overflow(Origin(reference, points), entered, &sum)) {
        return false;
    }
    // Both ends count as inside: with a total of 1000, -1000 from the end gives 0. A refused sum
    // leaves result untouched.
    if (sum < 0 || sum > points.total) {
        return false;
    }
    result = sum;
    return true;
}

} // namespace mrv
