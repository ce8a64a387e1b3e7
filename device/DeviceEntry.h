#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mrv {

// One device the program knows: remembered in the settings file or found
// attached while the device selection runs.
struct DeviceEntry {
    std::string serialNo;
    std::string description; // the user's display name; may be empty
    uint8_t attached = 0;    // found attached now; never stored

    friend bool operator==(const DeviceEntry&, const DeviceEntry&) = default;
};

// The selection lists at most this many devices.
inline constexpr size_t kMaxDeviceEntries = 256;

} // namespace mrv
