#include "device/DeviceOperations.h"

#include "core/TimeValue.h"
#include "device/Calibration.h"
#include "device/CommandFrame.h"
#include "device/DeviceLink.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace mrv {
namespace {

// Opens the unit, runs `work` on it and closes it again, whatever happened.
template <typename Work> LinkResult WithDevice(const std::string& serialNumber, Work work) {
    DeviceHandle handle = nullptr;
    LinkResult result = OpenDevice(serialNumber, handle);
    if (result != LINK_OK) {
        return result;
    }
    result = work(handle);
    CloseDevice(handle);
    return result;
}

LinkResult ReadSettingsOn(DeviceHandle handle, OutputSettings& settings) {
    uint16_t repeat = 0;
    LinkResult result = ReadRegister(handle, REG_REPEAT, repeat);
    if (result != LINK_OK) {
        return result;
    }
    uint16_t mode = 0;
    result = ReadRegister(handle, REG_MODE, mode);
    if (result == LINK_OK) {
        settings = DecodeSettings(repeat, mode);
    }
    return result;
}

// Asks the caller whether to go on; no caller means go on.
bool GoOn(const DownloadProgress& progress, uint32_t percent) {
    return !progress || progress(percent);
}

// How far a download is, by what it has written: each write counts its bytes and a fixed
// turn-around, so that on a unit slow to answer the register frames before the block move the
// bar as well as the block's pieces do.
class DownloadMeter {
public:
    DownloadMeter(const DownloadProgress& progress, uint32_t blockBytes)
        : progress_(progress),
          total_(kFrames * Cost(kFrameSize) + blockBytes + Pieces(blockBytes) * kTurnAround) {}

    // Before a write of `bytes` (none for the first call): false when the caller gives up.
    bool Before() const { return GoOn(progress_, Percent()); }
    void Wrote(uint32_t bytes) { done_ += Cost(bytes); }
    // 99 at most until the unit has taken the waveform.
    uint32_t Percent() const {
        return static_cast<uint32_t>(std::min<uint64_t>(99, done_ * 100 / total_));
    }

private:
    // Register frames of a download: three settings, six before the block, two after it.
    static constexpr uint64_t kFrames = 11;
    static constexpr uint64_t kTurnAround = 4096;
    static uint64_t Cost(uint64_t bytes) { return bytes + kTurnAround; }
    static uint64_t Pieces(uint32_t blockBytes) {
        return (uint64_t{blockBytes} + kDownloadChunkBytes - 1) / kDownloadChunkBytes;
    }

    const DownloadProgress& progress_;
    uint64_t total_;
    uint64_t done_ = 0;
};

LinkResult WriteSettingsFrames(DeviceHandle handle, const OutputSettings& settings,
                               DownloadMeter& meter) {
    const uint16_t repeatCount = settings.repeatCount;
    const std::pair<uint8_t, uint16_t> writes[] = {
        {REG_DATA_VALID, 0},
        {REG_REPEAT, static_cast<uint16_t>(repeatCount - 1)},
        {REG_MODE, EncodeModeBits(settings)},
    };
    // Asked from the second frame on, so that a download given up leaves REG_DATA_VALID at 0.
    bool first = true;
    for (const auto& [reg, value] : writes) {
        if (!first && !meter.Before()) {
            return LINK_CANCELLED;
        }
        first = false;
        const LinkResult r = WriteRegister(handle, reg, value);
        if (r != LINK_OK) {
            return r;
        }
        meter.Wrote(kFrameSize);
    }
    return LINK_OK;
}

LinkResult Download(DeviceHandle handle, const OutputSettings& settings, const double* samples,
                    uint32_t sampleCount, uint32_t samplingTicks, std::span<uint16_t> codes,
                    const DownloadProgress& progress) {
    const uint32_t blockBytes = sampleCount * 2;
    DownloadMeter meter(progress, blockBytes);
    LinkResult r = WriteSettingsFrames(handle, settings, meter);
    CalibrationLine lineA, lineB;
    if (r == LINK_OK) {
        r = ReadCalibration(handle, lineA, lineB);
    }
    if (r != LINK_OK) {
        return r;
    }
    ConvertSamples(std::span<const double>(samples, sampleCount), lineA, codes);
    const uint32_t n = sampleCount - 1;
    const uint32_t s = samplingTicks - 1;
    const std::pair<uint8_t, uint16_t> writes[] = {
        {REG_COUNT_HIGH, static_cast<uint16_t>(n >> 16)},
        {REG_COUNT_LOW, static_cast<uint16_t>(n & 0xFFFF)},
        {REG_CLOCK_HIGH, static_cast<uint16_t>(s >> 16)},
        {REG_CLOCK_LOW, static_cast<uint16_t>(s & 0xFFFF)},
        {REG_ZERO_CODE, ZeroCode(lineA)},
        {REG_CONTROL, kControlDownload},
    };
    for (const auto& [reg, value] : writes) {
        if (!meter.Before()) {
            return LINK_CANCELLED;
        }
        r = WriteRegister(handle, reg, value);
        if (r != LINK_OK) {
            return r;
        }
        meter.Wrote(kFrameSize);
    }
    // The raw block: one little-endian code per sample, no reply of its own.
    static_assert(std::endian::native == std::endian::little, "codes go out as they lie");
    const auto* block = reinterpret_cast<const uint8_t*>(codes.data());
    for (uint32_t sent = 0; sent < blockBytes;) {
        if (!meter.Before()) {
            return LINK_CANCELLED;
        }
        const uint32_t length = std::min(kDownloadChunkBytes, blockBytes - sent);
        r = TransferBytes(handle, block + sent, length, nullptr, 0);
        if (r != LINK_OK) {
            return r;
        }
        sent += length;
        meter.Wrote(length);
    }
    if (!meter.Before()) {
        return LINK_CANCELLED;
    }
    // The unit acknowledges the block by answering this read; its value is
    // not needed.
    uint16_t ignored = 0;
    r = ReadRegister(handle, REG_STATUS, ignored);
    if (r == LINK_OK) {
        meter.Wrote(kFrameSize);
        GoOn(progress, meter.Percent());
        r = WriteRegister(handle, REG_DATA_VALID, 1);
    }
    if (r == LINK_OK) {
        GoOn(progress, 100);
    }
    return r;
}

} // namespace

DeviceStatus DecodeStatus(uint16_t value) {
    DeviceStatus status;
    status.running = (value & kStatusRunning) != 0;
    status.waveformSet = (value & kStatusWaveformSet) != 0;
    status.din = (value & kStatusDin) != 0;
    status.dout = (value & kStatusDout) != 0;
    status.firmwareVersion = static_cast<uint8_t>(value >> kStatusVersionShift);
    return status;
}

uint16_t EncodeModeBits(const OutputSettings& settings) {
    uint16_t mode = 0;
    if (settings.triggerSource != 0) {
        mode |= kModeExternalTrigger;
    }
    if (settings.outputMode != 0) {
        mode |= kModeRepeat;
    }
    if (settings.triggerEdge != 0) {
        mode |= kModeFallingEdge;
    }
    return mode;
}

OutputSettings DecodeSettings(uint16_t repeatValue, uint16_t modeValue) {
    OutputSettings settings;
    settings.repeatCount = static_cast<uint16_t>(repeatValue + 1);
    settings.triggerSource = (modeValue & kModeExternalTrigger) != 0 ? 1 : 0;
    settings.outputMode = (modeValue & kModeRepeat) != 0 ? 1 : 0;
    settings.triggerEdge = (modeValue & kModeFallingEdge) != 0 ? 1 : 0;
    return settings;
}

LinkResult DownloadWaveform(const std::string& serialNumber, const OutputSettings& settings,
                            const double* samples, uint32_t sampleCount, uint32_t samplingTicks,
                            std::span<uint16_t> codes, const DownloadProgress& progress) {
    // Out-of-range values would overrun the code buffer or wrap the count and
    // clock registers; no caller passes them, so they are refused outright.
    if (samples == nullptr || sampleCount < 1 || sampleCount > kMaxSamples ||
        sampleCount > codes.size() || samplingTicks < kMinSamplingTicks ||
        samplingTicks > kMaxSamplingTicks) {
        return LINK_INVALID_ARGUMENT;
    }
    return WithDevice(serialNumber, [&](DeviceHandle handle) {
        return Download(handle, settings, samples, sampleCount, samplingTicks, codes, progress);
    });
}

LinkResult ReadOutputCalibration(const std::string& serialNumber, CalibrationLine& lineA) {
    return WithDevice(serialNumber, [&lineA](DeviceHandle handle) {
        CalibrationLine lineB;
        return ReadCalibration(handle, lineA, lineB);
    });
}

LinkResult StartOutput(const std::string& serialNumber) {
    return WithDevice(serialNumber, [](DeviceHandle handle) {
        return WriteRegister(handle, REG_CONTROL, kControlStart);
    });
}

LinkResult StopOutput(const std::string& serialNumber) {
    return WithDevice(serialNumber, [](DeviceHandle handle) {
        return WriteRegister(handle, REG_CONTROL, kControlStop);
    });
}

LinkResult WriteDout(const std::string& serialNumber, bool level) {
    return WithDevice(serialNumber, [level](DeviceHandle handle) {
        return WriteRegister(handle, REG_DOUT, level ? 1 : 0);
    });
}

LinkResult ReadOutputSettings(const std::string& serialNumber, OutputSettings& settings) {
    return WithDevice(serialNumber, [&settings](DeviceHandle handle) {
        return ReadSettingsOn(handle, settings);
    });
}

LinkResult ReadDeviceStatus(const std::string& serialNumber, DeviceStatus& status, bool& statusRead,
                            OutputSettings& settings) {
    statusRead = false;
    return WithDevice(serialNumber, [&](DeviceHandle handle) {
        uint16_t value = 0;
        const LinkResult result = ReadRegister(handle, REG_STATUS, value);
        if (result != LINK_OK) {
            return result;
        }
        status = DecodeStatus(value);
        statusRead = true;
        return ReadSettingsOn(handle, settings);
    });
}

} // namespace mrv
