#pragma once
#include <cstdint>
#include <string>

#include "core/TimeValue.h"

namespace mrv {

// Number of trailing '0' digits of the sampling time written in nanoseconds
// (100 -> 2, 2500 -> 2, 1000000 -> 6). Read-outs show no digit finer than this.
int32_t TrailingZeroDigits(TimeValue samplingTime);

// t in the display unit with as many decimals as the sampling time resolves:
// with 100 ns in "uS", 1500 gives '1.5 uS' and 1000 gives '1.0 uS'.
std::string FormatReadoutTime(TimeValue t, TimeUnit displayUnit, int32_t trailingZeros);

// As FormatReadoutTime, the unit chosen from |d| alone.
std::string FormatIntervalTime(TimeValue d, int32_t trailingZeros);

// The sampling time as '100 nS', '2.5 uS'.
std::string FormatSamplingTimeText(TimeValue samplingTime);

// Voltage of a read-out, "%.2f V".
std::string FormatReadoutVolts(double volts);
// The read-out of the sample at index, the last one for the end position
// (index == count); empty without samples.
std::string FormatReadoutVoltsAt(const double* samples, uint32_t count, uint32_t index);

} // namespace mrv
