#include "device/DeviceLink.h"

#include "device/D2xxLibrary.h"
#include "device/LinkFailure.h"

#include <algorithm>
#include <cstring>

namespace mrv {
namespace {

using namespace d2xx;

// What an operation gets when no library is bound; callers do not get this
// far, but a null entry point must never be called.
constexpr LinkResult kNoLibrary = FT_OTHER_ERROR;

const D2xxLibrary* Lib() {
    const D2xxLibrary& lib = BoundD2xxLibrary();
    return lib.handle != nullptr ? &lib : nullptr;
}

// A text the library wrote into `buffer`, never read past its end even when
// the library left it unterminated.
std::string TextIn(const char* buffer, size_t size) {
    return std::string(buffer, strnlen(buffer, size));
}

std::string Cut(const std::string& text, size_t length) {
    return text.substr(0, std::min(text.size(), length));
}

// Statuses by which the library tells that the unit is no longer there.
bool UnitGoneStatus(FT_STATUS status) {
    return status == FT_INVALID_HANDLE || status == FT_DEVICE_NOT_FOUND ||
           status == FT_DEVICE_NOT_OPENED || status == FT_IO_ERROR;
}

// Notes the failing step: `step`, or a vanished unit when the status says so.
LinkResult Failed(LinkResult result, LinkFailure step) {
    NoteLinkFailure(UnitGoneStatus(result) ? LinkFailure::UnitGone : step);
    return result;
}

// The index travels in the pointer argument, as the library expects.
void* IndexArgument(DWORD index) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

} // namespace

LinkResult EnumerateDevices(std::span<SerialSlot> slots, uint32_t& count) {
    DeviceListSkips ignored;
    return EnumerateDevices(slots, count, ignored);
}

LinkResult EnumerateDevices(std::span<SerialSlot> slots, uint32_t& count, DeviceListSkips& skips) {
    count = 0;
    skips = DeviceListSkips{};
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        return kNoLibrary;
    }
    DWORD number = 0;
    FT_STATUS status = lib->listDevices(&number, nullptr, FT_LIST_NUMBER_ONLY);
    if (status != FT_OK) {
        return status;
    }
    for (DWORD i = 0; i < number; ++i) {
        if (count >= slots.size()) {
            break;
        }
        char description[kListTextSize] = {};
        status = lib->listDevices(IndexArgument(i), description,
                                  FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION);
        if (status != FT_OK || TextIn(description, sizeof description) != kDeviceDescription) {
            continue;
        }
        // The library writes serial numbers of any length; it gets a buffer
        // of the size it may fill, and only what fits a slot is kept.
        char serial[kListTextSize] = {};
        status =
            lib->listDevices(IndexArgument(i), serial, FT_LIST_BY_INDEX | FT_OPEN_BY_SERIAL_NUMBER);
        if (status != FT_OK) {
            ++skips.serialUnreadable;
            skips.serialStatus = status;
            continue;
        }
        const std::string text = TextIn(serial, sizeof serial);
        // A cut serial number would name another device, or none: such a
        // converter is not a MORAV-72 we can open by serial number.
        if (text.size() >= kSerialSlotSize) {
            ++skips.serialTooLong;
            continue;
        }
        SerialSlot& slot = slots[count];
        std::memset(slot.text, 0, sizeof slot.text);
        std::memcpy(slot.text, text.data(), text.size());
        ++count;
    }
    return LINK_OK;
}

LinkResult OpenDevice(const std::string& serialNumber, DeviceHandle& handle) {
    handle = nullptr;
    ClearLinkFailure();
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        NoteLinkFailure(LinkFailure::Opening);
        return kNoLibrary;
    }
    FT_HANDLE opened = nullptr;
    FT_STATUS status;
    if (!serialNumber.empty()) {
        std::string serial = serialNumber;
        status = lib->openEx(serial.data(), FT_OPEN_BY_SERIAL_NUMBER, &opened);
    } else {
        std::string description = kDeviceDescription;
        status = lib->openEx(description.data(), FT_OPEN_BY_DESCRIPTION, &opened);
    }
    if (status != FT_OK) {
        NoteLinkFailure(LinkFailure::Opening);
        return status;
    }
    DeviceInfo info;
    LinkResult result = ReadDeviceInfo(opened, info);
    if (result == LINK_OK && info.productId != kMorav72ProductId) {
        result = LINK_WRONG_PRODUCT;
    }
    if (result == LINK_OK) {
        result = lib->resetDevice(opened);
    }
    if (result == LINK_OK) {
        result = lib->purge(opened, FT_PURGE_RX | FT_PURGE_TX);
    }
    if (result == LINK_OK) {
        result = lib->setTimeouts(opened, kReadTimeoutMs, kWriteTimeoutMs);
    }
    if (result != LINK_OK) {
        lib->close(opened);
        NoteLinkFailure(LinkFailure::Opening);
        return result;
    }
    handle = opened;
    return LINK_OK;
}

LinkResult CloseDevice(DeviceHandle handle) {
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        return kNoLibrary;
    }
    return lib->close(handle);
}

LinkResult ReadDeviceInfo(DeviceHandle handle, DeviceInfo& info) {
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        return kNoLibrary;
    }
    char manufacturer[kManufacturerBufferSize] = {};
    char manufacturerId[kManufacturerIdBufferSize] = {};
    char description[kDescriptionBufferSize] = {};
    char serialNumber[kSerialNumberBufferSize] = {};
    FT_PROGRAM_DATA data{};
    data.Signature1 = kProgramDataSignature1;
    data.Signature2 = kProgramDataSignature2;
    data.Version = kProgramDataVersion;
    data.Manufacturer = manufacturer;
    data.ManufacturerId = manufacturerId;
    data.Description = description;
    data.SerialNumber = serialNumber;
    const FT_STATUS status = lib->eeRead(handle, &data);
    if (status != FT_OK) {
        return status;
    }
    info.vendorId = data.VendorId;
    info.productId = data.ProductId;
    info.manufacturer = Cut(TextIn(manufacturer, sizeof manufacturer), kInfoManufacturerLength);
    info.manufacturerId =
        Cut(TextIn(manufacturerId, sizeof manufacturerId), kInfoManufacturerIdLength);
    info.description = Cut(TextIn(description, sizeof description), kInfoDescriptionLength);
    info.serialNumber = Cut(TextIn(serialNumber, sizeof serialNumber), kInfoSerialNumberLength);
    info.maxPower = data.MaxPower;
    return LINK_OK;
}

LinkResult TransferBytes(DeviceHandle handle, const uint8_t* writeBlock, uint32_t writeLength,
                         uint8_t* readBuffer, uint32_t readLength) {
    const bool writing = writeBlock != nullptr && writeLength != 0;
    const bool reading = readBuffer != nullptr && readLength != 0;
    if (!writing && !reading) {
        return LINK_NOTHING_TO_TRANSFER;
    }
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        return kNoLibrary;
    }
    if (writing) {
        DWORD written = 0;
        // The library's signature is not const-correct; it does not write.
        const FT_STATUS status =
            lib->write(handle, const_cast<uint8_t*>(writeBlock), writeLength, &written);
        if (status != FT_OK) {
            return Failed(status, LinkFailure::Writing);
        }
        if (written != writeLength) {
            return Failed(LINK_IO_MISMATCH, LinkFailure::Writing);
        }
    }
    if (reading) {
        DWORD returned = 0;
        const FT_STATUS status = lib->read(handle, readBuffer, readLength, &returned);
        if (status != FT_OK) {
            return Failed(status, LinkFailure::Reading);
        }
        // The reply did not come within the read time-out.
        if (returned != readLength) {
            return Failed(LINK_IO_MISMATCH, LinkFailure::TimedOut);
        }
    }
    return LINK_OK;
}

LinkResult ReadUserArea(DeviceHandle handle, UserArea& area) {
    const D2xxLibrary* lib = Lib();
    if (lib == nullptr) {
        return kNoLibrary;
    }
    DWORD bytesRead = 0;
    const FT_STATUS status =
        lib->eeUARead(handle, area.data(), static_cast<DWORD>(area.size()), &bytesRead);
    if (status != FT_OK) {
        return Failed(status, LinkFailure::Reading);
    }
    if (bytesRead < area.size()) {
        return Failed(LINK_CALIBRATION_INVALID, LinkFailure::Reading);
    }
    return LINK_OK;
}

} // namespace mrv
