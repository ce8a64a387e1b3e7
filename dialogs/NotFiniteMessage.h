#pragma once
#include <cstdint>
#include <string>

#include "core/TimeValue.h"

namespace mrv {

// message, then the line naming the first sample that is no number, as time and index in the
// waveform.
std::string NotFiniteMessage(const char* message, TimeValue time, uint64_t index);

} // namespace mrv
