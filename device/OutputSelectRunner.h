#pragma once
#include <cstdint>
#include <vector>

#include "device/DeviceEntry.h"

namespace mrv {

// Shows the device selection "MORAV-72指定" modally. The entries come back
// extended by newly attached devices and with edited names whichever way it
// ends; true with `selected` (an index into entries) when it ended with OK.
class OutputSelectRunner {
public:
    virtual ~OutputSelectRunner() = default;
    virtual bool Run(std::vector<DeviceEntry>& entries, int32_t& selected) = 0;
};

} // namespace mrv
