#pragma once
// Texts the output window and mrv-tool share about a device exchange.
#include "device/Calibration.h"
#include "device/LinkFailure.h"
#include "output/OutputCheck.h"

#include <cstdint>
#include <string>

namespace mrv {

// A command's fixed failure message followed by the line naming the step
// that failed (nothing is added when the step is not known).
std::string FailureMessage(const std::string& fixed, LinkFailure failure);

// What is wrong with samples outside the unit's range: how many, the first
// one's time and the range, one fact a line. `samplingTicks` is in 100 ns.
std::string OutOfRangeText(const OutOfRangeSamples& found, uint32_t samplingTicks);

// The question before such a download; OK sends the samples clamped.
std::string OutOfRangeQuestion(const OutOfRangeSamples& found, uint32_t samplingTicks);

// The question before a download whose loop has a seam, with the
// out-of-range facts first when there are any.
std::string SeamQuestion(const OutOfRangeSamples& found, const SeamFigures& seam,
                         uint32_t samplingTicks);

} // namespace mrv
