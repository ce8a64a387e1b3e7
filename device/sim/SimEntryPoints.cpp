// The converter library's entry points, answered by simulated MORAV-72 units.
#include "device/D2xxTypes.h"
#include "device/sim/SimConfig.h"
#include "device/sim/SimLog.h"
#include "device/sim/SimMachine.h"
#include "device/sim/SimState.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

using namespace mrv::d2xx;
using namespace morav72sim;

namespace {

std::mutex handlesMutex;
std::set<SimHandle*> liveHandles;

// The configuration as of this call: tests and users may change it between
// calls, and another process may be using the same units.
bool Config(SimConfig& config) {
    std::string error;
    if (!LoadSimConfig(config, error)) {
        std::fprintf(stderr, "morav72sim: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Units still attached, in index order.
std::vector<const SimDeviceConfig*> Attached(const SimConfig& config) {
    std::vector<const SimDeviceConfig*> attached;
    SimStateLock lock(config.statePath);
    for (const SimDeviceConfig& d : config.devices) {
        if (!lock.Device(d.serial).unplugged) {
            attached.push_back(&d);
        }
    }
    return attached;
}

SimHandle* Find(FT_HANDLE handle) {
    std::lock_guard<std::mutex> guard(handlesMutex);
    auto* h = static_cast<SimHandle*>(handle);
    return liveHandles.count(h) != 0 ? h : nullptr;
}

// A failure the configuration asks this unit to report for `entry`.
bool Injected(const SimDeviceConfig& device, const char* entry, FT_STATUS& status) {
    const auto it = device.failures.find(entry);
    if (it == device.failures.end()) {
        return false;
    }
    status = it->second;
    return true;
}

FT_STATUS Logged(const SimHandle* h, const std::string& what, FT_STATUS status) {
    LogLine(h->logPath, what + " -> " + std::to_string(status));
    return status;
}

void CopyText(char* to, size_t size, const std::string& text) {
    if (to == nullptr) {
        return;
    }
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

std::string Hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Device state under the state file's lock, for one call on an open unit.
struct Locked {
    SimStateLock lock;
    SimDeviceState& state;
    explicit Locked(SimHandle* h) : lock(h->statePath), state(lock.Device(h->device.serial)) {}
};

} // namespace

SIM_EXPORT FT_STATUS FT_ListDevices(void* arg1, void* arg2, DWORD flags) {
    SimConfig config;
    if (!Config(config)) {
        return FT_OTHER_ERROR;
    }
    const auto attached = Attached(config);
    if (flags == FT_LIST_NUMBER_ONLY) {
        FT_STATUS status = config.listStatus;
        if (status == FT_OK && arg1 != nullptr) {
            *static_cast<DWORD*>(arg1) = static_cast<DWORD>(attached.size());
        }
        LogLine(config.logPath, "FT_ListDevices number -> " + std::to_string(status) + " " +
                                    std::to_string(status == FT_OK ? attached.size() : 0));
        return status;
    }
    const DWORD kind = flags & (FT_OPEN_BY_SERIAL_NUMBER | FT_OPEN_BY_DESCRIPTION);
    if ((flags & FT_LIST_BY_INDEX) == 0 ||
        (kind != FT_OPEN_BY_SERIAL_NUMBER && kind != FT_OPEN_BY_DESCRIPTION) || arg2 == nullptr) {
        return FT_INVALID_PARAMETER;
    }
    const auto index = static_cast<size_t>(reinterpret_cast<uintptr_t>(arg1));
    const bool bySerial = kind == FT_OPEN_BY_SERIAL_NUMBER;
    const std::string what = std::string("FT_ListDevices ") +
                             (bySerial ? "serial " : "description ") + std::to_string(index);
    FT_STATUS status = FT_OK;
    if (index >= attached.size()) {
        status = FT_DEVICE_NOT_FOUND;
    } else if (!Injected(*attached[index],
                         bySerial ? "FT_ListDevices:serial" : "FT_ListDevices:description",
                         status)) {
        const std::string& text = bySerial ? attached[index]->serial : attached[index]->description;
        CopyText(static_cast<char*>(arg2), kListTextSize, text);
        LogLine(config.logPath, what + " -> 0 " + text);
        return FT_OK;
    }
    LogLine(config.logPath, what + " -> " + std::to_string(status));
    return status;
}

SIM_EXPORT FT_STATUS FT_SetVIDPID(DWORD vendorId, DWORD productId) {
    SimConfig config;
    if (Config(config)) {
        LogLine(config.logPath,
                "FT_SetVIDPID " + Hex32(vendorId) + " " + Hex32(productId) + " -> 0");
    }
    return FT_OK;
}

SIM_EXPORT FT_STATUS FT_OpenEx(void* arg1, DWORD flags, FT_HANDLE* handle) {
    SimConfig config;
    if (!Config(config)) {
        return FT_OTHER_ERROR;
    }
    if (handle == nullptr || arg1 == nullptr ||
        (flags != FT_OPEN_BY_SERIAL_NUMBER && flags != FT_OPEN_BY_DESCRIPTION)) {
        return FT_INVALID_PARAMETER;
    }
    *handle = nullptr;
    const std::string name(static_cast<const char*>(arg1));
    const bool bySerial = flags == FT_OPEN_BY_SERIAL_NUMBER;
    const std::string what =
        std::string("FT_OpenEx ") + (bySerial ? "serial " : "description ") + name;
    const SimDeviceConfig* found = nullptr;
    for (const SimDeviceConfig* d : Attached(config)) {
        if ((bySerial ? d->serial : d->description) == name) {
            found = d;
            break;
        }
    }
    FT_STATUS status = FT_DEVICE_NOT_FOUND;
    if (found != nullptr && !Injected(*found, "FT_OpenEx", status)) {
        auto* h = new SimHandle;
        h->device = *found;
        h->statePath = config.statePath;
        h->logPath = config.logPath;
        h->simulateTimeouts = config.simulateTimeouts;
        {
            std::lock_guard<std::mutex> guard(handlesMutex);
            liveHandles.insert(h);
        }
        *handle = h;
        LogLine(config.logPath, what + " -> 0 " + found->serial);
        return FT_OK;
    }
    LogLine(config.logPath, what + " -> " + std::to_string(status));
    return status;
}

SIM_EXPORT FT_STATUS FT_Close(FT_HANDLE handle) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    {
        std::lock_guard<std::mutex> guard(handlesMutex);
        liveHandles.erase(h);
    }
    FT_STATUS status = FT_OK;
    Injected(h->device, "FT_Close", status);
    Logged(h, "FT_Close", status);
    delete h;
    return status;
}

SIM_EXPORT FT_STATUS FT_ResetDevice(FT_HANDLE handle) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    FT_STATUS status = FT_OK;
    if (!Injected(h->device, "FT_ResetDevice", status)) {
        h->partialFrame.clear();
        h->replies.clear();
        h->blockRemaining = 0;
    }
    return Logged(h, "FT_ResetDevice", status);
}

SIM_EXPORT FT_STATUS FT_Purge(FT_HANDLE handle, ULONG mask) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    FT_STATUS status = FT_OK;
    if (!Injected(h->device, "FT_Purge", status)) {
        if (mask & FT_PURGE_RX) {
            h->replies.clear();
        }
        if (mask & FT_PURGE_TX) {
            h->partialFrame.clear();
        }
    }
    return Logged(h, "FT_Purge " + std::to_string(mask), status);
}

SIM_EXPORT FT_STATUS FT_SetTimeouts(FT_HANDLE handle, ULONG readMs, ULONG writeMs) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    FT_STATUS status = FT_OK;
    if (!Injected(h->device, "FT_SetTimeouts", status)) {
        h->readTimeoutMs = readMs;
    }
    return Logged(h, "FT_SetTimeouts " + std::to_string(readMs) + " " + std::to_string(writeMs),
                  status);
}

SIM_EXPORT FT_STATUS FT_Write(FT_HANDLE handle, void* buffer, DWORD count, DWORD* written) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (written == nullptr || (buffer == nullptr && count != 0)) {
        return FT_INVALID_PARAMETER;
    }
    *written = 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const std::string what =
        "FT_Write " + (count <= 16 ? HexBytes(bytes, count)
                                   : "block " + std::to_string(count) + " fnv1a " +
                                         Hex32(Fnv1a(kFnvOffset, bytes, count)));
    const SimDeviceConfig& d = h->device;
    if (d.delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(d.delayMs));
    }
    FT_STATUS status = FT_OK;
    if (Injected(d, "FT_Write", status)) {
        return Logged(h, what, status);
    }
    Locked device(h);
    if (!device.state.unplugged && d.unplugAfter >= 0 &&
        device.state.frames >= static_cast<uint64_t>(d.unplugAfter)) {
        device.state.unplugged = true;
        device.lock.Save();
    }
    if (device.state.unplugged) {
        return Logged(h, what, FT_IO_ERROR);
    }
    DWORD taken = count;
    if (d.shortWriteOver >= 0 && count > static_cast<uint64_t>(d.shortWriteOver)) {
        taken = count - 1;
    }
    FeedBytes(*h, device.state, bytes, taken);
    device.lock.Save();
    *written = taken;
    LogLine(h->logPath, what + " -> 0 " + std::to_string(taken));
    return FT_OK;
}

SIM_EXPORT FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, DWORD count, DWORD* returned) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (returned == nullptr || (buffer == nullptr && count != 0)) {
        return FT_INVALID_PARAMETER;
    }
    *returned = 0;
    FT_STATUS status = FT_OK;
    const std::string what = "FT_Read " + std::to_string(count);
    if (Injected(h->device, "FT_Read", status)) {
        return Logged(h, what, status);
    }
    {
        Locked device(h);
        if (device.state.unplugged) {
            return Logged(h, what, FT_IO_ERROR);
        }
    }
    if (h->replies.size() < count && h->simulateTimeouts) {
        std::this_thread::sleep_for(std::chrono::milliseconds(h->readTimeoutMs));
    }
    const DWORD n = static_cast<DWORD>(std::min<size_t>(count, h->replies.size()));
    auto* out = static_cast<uint8_t*>(buffer);
    for (DWORD i = 0; i < n; ++i) {
        out[i] = h->replies.front();
        h->replies.pop_front();
    }
    *returned = n;
    LogLine(h->logPath, what + " -> 0 " + std::to_string(n) + (n ? " " : "") + HexBytes(out, n));
    return FT_OK;
}

SIM_EXPORT FT_STATUS FT_ReadEE(FT_HANDLE handle, DWORD wordOffset, WORD* value) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (value == nullptr) {
        return FT_INVALID_PARAMETER;
    }
    *value = 0;
    return Logged(h, "FT_ReadEE " + std::to_string(wordOffset), FT_OK);
}

SIM_EXPORT FT_STATUS FT_EE_Read(FT_HANDLE handle, FT_PROGRAM_DATA* data) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (data == nullptr || data->Signature1 != kProgramDataSignature1 ||
        data->Signature2 != kProgramDataSignature2) {
        return Logged(h, "FT_EE_Read", FT_INVALID_PARAMETER);
    }
    const std::string what = "FT_EE_Read version " + std::to_string(data->Version);
    FT_STATUS status = FT_OK;
    if (Injected(h->device, "FT_EE_Read", status)) {
        return Logged(h, what, status);
    }
    // Only the leading fields, present in every version of the structure,
    // are filled; texts are cut to the buffer sizes callers are told to use.
    const SimDeviceConfig& d = h->device;
    data->VendorId = d.vendorId;
    data->ProductId = d.productId;
    data->MaxPower = d.maxPower;
    CopyText(data->Manufacturer, kManufacturerBufferSize, d.manufacturer);
    CopyText(data->ManufacturerId, kManufacturerIdBufferSize, d.manufacturerId);
    CopyText(data->Description, kDescriptionBufferSize, d.description);
    CopyText(data->SerialNumber, kSerialNumberBufferSize, d.serial);
    return Logged(h, what, FT_OK);
}

SIM_EXPORT FT_STATUS FT_EE_UASize(FT_HANDLE handle, DWORD* size) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (size == nullptr) {
        return FT_INVALID_PARAMETER;
    }
    *size = h->device.userAreaSize;
    return Logged(h, "FT_EE_UASize", FT_OK);
}

#ifndef MORAV72SIM_WITHOUT_UAWRITE
SIM_EXPORT FT_STATUS FT_EE_UAWrite(FT_HANDLE handle, UCHAR* data, DWORD length) {
    (void)data;
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    // The calibration record belongs to the unit's maker; MRV never writes it.
    return Logged(h, "FT_EE_UAWrite " + std::to_string(length), FT_NOT_SUPPORTED);
}
#endif

SIM_EXPORT FT_STATUS FT_EE_UARead(FT_HANDLE handle, UCHAR* data, DWORD length, DWORD* bytesRead) {
    SimHandle* h = Find(handle);
    if (h == nullptr) {
        return FT_INVALID_HANDLE;
    }
    if (bytesRead == nullptr || (data == nullptr && length != 0)) {
        return FT_INVALID_PARAMETER;
    }
    *bytesRead = 0;
    const std::string what = "FT_EE_UARead " + std::to_string(length);
    FT_STATUS status = FT_OK;
    if (Injected(h->device, "FT_EE_UARead", status)) {
        return Logged(h, what, status);
    }
    std::vector<uint8_t> area(std::max<size_t>(h->device.userAreaSize, 52));
    const auto record = BuildUserArea(h->device);
    std::copy(record.begin(), record.end(), area.begin());
    const DWORD n = std::min<DWORD>(length, h->device.userAreaSize);
    std::memcpy(data, area.data(), n);
    *bytesRead = n;
    LogLine(h->logPath, what + " -> 0 " + std::to_string(n));
    return FT_OK;
}
