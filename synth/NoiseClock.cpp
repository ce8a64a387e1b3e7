/*
 * Reads the system's calendar time, giving 0 when it is unavailable.
 */
#include "synth/NoiseClock.h"

#include <ctime>

namespace mrv {

int64_t CalendarSeconds() {
    const std::time_t now = std::time(nullptr);
    return now == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(now);
}

} // namespace mrv
