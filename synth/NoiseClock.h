#pragma once
#include <cstdint>
#include <functional>

namespace mrv {

// Source of the calendar time in whole seconds; the noise generator seeds
// from it, and tests substitute a fixed second.
using SecondsSource = std::function<int64_t()>;

// The system's calendar time in whole seconds.
int64_t CalendarSeconds();

} // namespace mrv
