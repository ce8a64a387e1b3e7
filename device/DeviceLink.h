#pragma once
// Listing, opening and the byte-level primitives of the MORAV-72 link. Every
// upper-layer operation opens the device, works and closes it again.
#include "device/LinkResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mrv {

using DeviceHandle = void*;

// The exact USB description of a MORAV-72 (kept from its predecessor).
inline constexpr const char* kDeviceDescription = "MORAV-7";
inline constexpr uint16_t kMorav72ProductId = 0x0019;

inline constexpr uint32_t kReadTimeoutMs = 1000;
inline constexpr uint32_t kWriteTimeoutMs = 3000;

// One slot of a serial-number list: up to 9 characters and the terminator.
inline constexpr size_t kSerialSlotSize = 10;
struct SerialSlot {
    char text[kSerialSlotSize] = {};
};

// Slots the device selection passes.
inline constexpr size_t kDeviceSelectionSlots = 127;

inline constexpr size_t kUserAreaSize = 52;
using UserArea = std::array<uint8_t, kUserAreaSize>;

// The converter's EEPROM program data as the program keeps it. Texts longer
// than a field are cut to the field's size.
struct DeviceInfo {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string manufacturer;   // at most 5 characters
    std::string manufacturerId; // at most 2 characters
    std::string description;    // at most 7 characters
    std::string serialNumber;   // at most 9 characters
    uint16_t maxPower = 0;
};

inline constexpr size_t kInfoManufacturerLength = 5;
inline constexpr size_t kInfoManufacturerIdLength = 2;
inline constexpr size_t kInfoDescriptionLength = 7;
inline constexpr size_t kInfoSerialNumberLength = 9;

// Lists the attached MORAV-72 units in the library's index order, writing
// their serial numbers into `slots` from the first on; `count` is the number
// filled. Devices past the last slot are not listed. A device whose
// description or serial number cannot be read, or whose serial number does
// not fit a slot, is skipped.
LinkResult EnumerateDevices(std::span<SerialSlot> slots, uint32_t& count);

// What a listing skipped that a caller may want to report: MORAV-72 units whose serial number
// could not be read (with the library's last status for one), and those too long for a slot.
struct DeviceListSkips {
    uint32_t serialUnreadable = 0;
    LinkResult serialStatus = 0;
    uint32_t serialTooLong = 0;
};
LinkResult EnumerateDevices(std::span<SerialSlot> slots, uint32_t& count, DeviceListSkips& skips);

// Opens by serial number, or with an empty one the first device described
// "MORAV-7"; checks the product id, resets, purges and sets the timeouts.
// On failure `handle` is null and nothing stays open.
LinkResult OpenDevice(const std::string& serialNumber, DeviceHandle& handle);

// The status of FT_Close; callers ignore it.
LinkResult CloseDevice(DeviceHandle handle);

LinkResult ReadDeviceInfo(DeviceHandle handle, DeviceInfo& info);

// Writes `writeLength` bytes whole, then reads exactly `readLength` bytes.
// Either block may be absent (null or length 0); both absent gives
// LINK_NOTHING_TO_TRANSFER, a short count LINK_IO_MISMATCH.
LinkResult TransferBytes(DeviceHandle handle, const uint8_t* writeBlock, uint32_t writeLength,
                         uint8_t* readBuffer, uint32_t readLength);

// The 52 bytes of the converter's EEPROM user area; fewer is
// LINK_CALIBRATION_INVALID.
LinkResult ReadUserArea(DeviceHandle handle, UserArea& area);

} // namespace mrv
