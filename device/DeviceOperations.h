#pragma once
// The device operations the output window uses. Each one is a complete
// exchange: open the device (by serial number, or the first "MORAV-7" when
// the serial number is empty), send its frames, close it on every path. No
// frame is retried.
#include "core/OutputSettings.h"
#include "core/TimeValue.h"
#include "device/Calibration.h"
#include "device/LinkResult.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace mrv {

// The decoded status register.
struct DeviceStatus {
    bool running = false;
    bool waveformSet = false;
    bool dout = false;
    bool din = false;
    uint8_t firmwareVersion = 0; // 0 to 15
};

DeviceStatus DecodeStatus(uint16_t value);

// REG_MODE value for the settings: any non-zero flag counts as set.
uint16_t EncodeModeBits(const OutputSettings& settings);

// Settings from REG_REPEAT and REG_MODE as read back (count = value + 1).
OutputSettings DecodeSettings(uint16_t repeatValue, uint16_t modeValue);

// The raw block goes out in writes of this many bytes, so that a download
// can tell how far it is and stop between two of them. The bytes on the
// wire are the same as in one write.
inline constexpr uint32_t kDownloadChunkBytes = 32768;

// Told how much of a download is done, in per cent (0 before the block,
// 100 when the unit has the waveform), between device calls. Answering
// false gives up: the download ends with LINK_CANCELLED and the unit keeps
// REG_DATA_VALID at 0, so it reports no waveform set.
using DownloadProgress = std::function<bool(uint32_t percent)>;

// Sends the waveform and its settings. `codes` is the caller's buffer of at
// least `sampleCount` entries (the output window allocates 262144 once).
// A sample count outside 1 to 262144 or larger than the buffer, or an
// interval outside 1 to 4194304, is refused before the device is opened.
LinkResult DownloadWaveform(const std::string& serialNumber, const OutputSettings& settings,
                            const double* samples, uint32_t sampleCount, uint32_t samplingTicks,
                            std::span<uint16_t> codes, const DownloadProgress& progress = {});

// The calibration line the unit's codes follow (line A), read in an
// exchange of its own, to check samples before they are sent.
LinkResult ReadOutputCalibration(const std::string& serialNumber, CalibrationLine& lineA);

LinkResult StartOutput(const std::string& serialNumber);
LinkResult StopOutput(const std::string& serialNumber);
LinkResult WriteDout(const std::string& serialNumber, bool level);

// REG_REPEAT then REG_MODE; a failing first read skips the second.
LinkResult ReadOutputSettings(const std::string& serialNumber, OutputSettings& settings);

// REG_STATUS, then the settings on the same open handle. `statusRead` tells
// whether `status` holds a decoded value: it does also when only the
// settings read failed (the output window still shows DIN then).
LinkResult ReadDeviceStatus(const std::string& serialNumber, DeviceStatus& status, bool& statusRead,
                            OutputSettings& settings);

} // namespace mrv
