/*
 * Runs one device choice over the stored list: read it, let the runner change it, write it back,
 * then hand out the picked entry.
 */
#include "app/ProfileDeviceSelector.h"

#include "app/RegisteredDevices.h"

namespace mrv {

bool ProfileDeviceSelector::SelectDevice(std::string& serialNo, std::string& description) {
    std::vector<DeviceEntry> entries = ReadRegisteredDevices(profile_);
    // Starts out of range, so a runner that leaves it untouched does not pick entry 0.
    int32_t selected = -1;
    const bool chosen = runner_.Run(entries, selected);
    WriteRegisteredDevices(profile_, entries);
    // A runner that reports OK without a valid entry chose nothing.
    if (!chosen || selected < 0 || static_cast<size_t>(selected) >= entries.size()) {
        // The caller's two strings are still unchanged here.
        return false;
    }
    serialNo = entries[static_cast<size_t>(selected)].serialNo;
    description = entries[static_cast<size_t>(selected)].description;
    return true;
}

} // namespace mrv
