#pragma once
#include "core/TimeValue.h"

#include "dialogs/WaveTimeCandidates.h"

#include <array>
#include <string>

namespace mrv {

// A time as the read-only fields show it: the shortest exact text, a blank
// and its unit label ('25 mS', '-50 uS').
std::string FormatTimeField(TimeValue value);

// A time error as "%.9f %%" of an extended-precision percentage
// ('0.000000000 %', '-0.049975012 %').
std::string FormatTimeErrorText(long double percent);

// The four read-only fields of a settings row: total time, sampling time,
// count and the time error against the requested total.
std::array<std::string, 4> CandidateRowTexts(const TimebaseCandidate& row,
                                             TimeValue requestedTotal);

} // namespace mrv
