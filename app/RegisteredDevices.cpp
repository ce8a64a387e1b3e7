/*
 * Maps the device list to numbered settings sections and back. Reading also changes the store:
 * each section is removed as it is read, and the kept entries are packed towards number 1. Writing
 * numbers the entries by their place in the list.
 */
#include "app/RegisteredDevices.h"

namespace mrv {

namespace {

bool WriteEntry(Profile& profile, size_t number, const DeviceEntry& entry) {
    const std::string section = DeviceSectionName(number);
    // Two separate results, so the description is written even when the serial number could not
    // be.
    const bool serialStored = profile.WriteString(section, kSerialNoKey, entry.serialNo);
    const bool nameStored = profile.WriteString(section, kDescriptionKey, entry.description);
    return serialStored && nameStored;
}

} // namespace

std::string DeviceSectionName(size_t number) {
    return kDeviceSectionPrefix + std::to_string(number);
}

std::vector<DeviceEntry> ReadRegisteredDevices(Profile& profile) {
    std::vector<DeviceEntry> entries;
    for (size_t n = 1; n <= kMaxDeviceEntries; ++n) {
        const std::string section = DeviceSectionName(n);
        DeviceEntry entry;
        entry.serialNo = profile.ReadString(section, kSerialNoKey, "");
        entry.description = profile.ReadString(section, kDescriptionKey, "");
        // Must follow both reads. With devices only in sections 2 and 5, they end up in 1 and 2.
        profile.RemoveSection(section);
        if (entry.serialNo.empty() || entries.size() >= kMaxDeviceEntries) {
            continue;
        }
        entries.push_back(entry);
        // The number written is never above n, so no unread section is hit.
        WriteEntry(profile, entries.size(), entry);
    }
    return entries;
}

bool WriteRegisteredDevices(Profile& profile, const std::vector<DeviceEntry>& entries) {
    bool stored = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The write stands left of &&, so one failure does not keep later entries from being
        // written.
        stored = WriteEntry(profile, i + 1, entries[i]) && stored;
    }
    return stored;
}

} // namespace mrv
