/*
 * Builds the texts of a settings row, where each time picks its own unit and the error is taken
 * against the requested total.
 */
#include "dialogs/WaveTimeText.h"

#include "core/NumericText.h"

#include <cstdio>

namespace mrv {

std::string FormatTimeField(TimeValue value) {
    std::string number;
    TimeUnit unit = kUnitNone;
    FormatTimeAuto(value, number, unit);
    std::string label;
    UnitLabel(unit, label);
    return number + " " + label;
}

std::string FormatTimeErrorText(long double percent) {
    char buffer[64];
    // snprintf stops at 63 characters and the terminator, so a huge percentage is cut short and
    // cannot overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "%.9Lf %%", percent);
    return buffer;
}

std::array<std::string, 4> CandidateRowTexts(const TimebaseCandidate& row,
                                             TimeValue requestedTotal) {
    std::string count;
    FormatInteger(row.count, count);
    return {FormatTimeField(row.totalTime), FormatTimeField(row.samplingTime), count,
            FormatTimeErrorText(TimeErrorPercent(row.totalTime, requestedTotal))};
}

} // namespace mrv
