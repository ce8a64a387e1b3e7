#pragma once
#include <cstdint>

namespace mrv {

// Every time in the program is a whole number of nanoseconds.
using TimeValue = int64_t;

// Index into the unit lists of the dialogs; -1 when nothing is selected.
using TimeUnit = int32_t;

inline constexpr TimeUnit kUnitNone = -1;
inline constexpr TimeUnit kUnitNs = 0;
inline constexpr TimeUnit kUnitUs = 1;
inline constexpr TimeUnit kUnitMs = 2;
inline constexpr TimeUnit kUnitS = 3;
inline constexpr TimeUnit kUnitMin = 4;
inline constexpr TimeUnit kUnitHour = 5;

// Capacity of every sample buffer.
inline constexpr uint32_t kMaxSamples = 262144;

// Sampling times are whole ticks of 100 ns, from 100 ns to 419.4304 ms; the
// document, the file and the device all hold the timebase to these limits.
inline constexpr uint32_t kMinSamplingTicks = 1;
inline constexpr uint32_t kMaxSamplingTicks = 4194304;

} // namespace mrv
