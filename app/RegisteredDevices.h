#pragma once
#include <string>
#include <vector>

#include "core/Profile.h"
#include "device/DeviceEntry.h"

namespace mrv {

// The remembered devices live in sections "MORAV-72.Device1" to
// "MORAV-72.Device256", keys "SerialNo" and "Description".
inline constexpr const char* kDeviceSectionPrefix = "MORAV-72.Device";
inline constexpr const char* kSerialNoKey = "SerialNo";
inline constexpr const char* kDescriptionKey = "Description";

std::string DeviceSectionName(size_t number);

// Reads sections 1 to 256 in order, deleting each; entries with a serial
// number are kept and written back at once under the next free number, so
// the sections end up numbered from 1 without gaps.
std::vector<DeviceEntry> ReadRegisteredDevices(Profile& profile);

// Entry i (from 1) to section i. False when a value could not be stored.
bool WriteRegisteredDevices(Profile& profile, const std::vector<DeviceEntry>& entries);

} // namespace mrv
