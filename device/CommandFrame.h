#pragma once
// The 6-byte register frames of the MORAV-72 and their exchange.
#include "device/DeviceLink.h"

#include <array>
#include <cstdint>

namespace mrv {

inline constexpr size_t kFrameSize = 6;
using CommandFrame = std::array<uint8_t, kFrameSize>;
using ReplyFrame = std::array<uint8_t, kFrameSize>;

inline constexpr uint8_t kWriteStart = 0xD2;
inline constexpr uint8_t kWriteEnd = 0x2D; // one's complement of the start marker
inline constexpr uint8_t kReadStart = 0xB4;
inline constexpr uint8_t kReadEnd = 0x4B;

// Device registers.
inline constexpr uint8_t REG_CONTROL = 0;
inline constexpr uint8_t REG_STATUS = 1;
inline constexpr uint8_t REG_COUNT_LOW = 2;
inline constexpr uint8_t REG_COUNT_HIGH = 3;
inline constexpr uint8_t REG_CLOCK_LOW = 4;
inline constexpr uint8_t REG_CLOCK_HIGH = 5;
inline constexpr uint8_t REG_REPEAT = 6;
inline constexpr uint8_t REG_MODE = 7;
inline constexpr uint8_t REG_ZERO_CODE = 8;
inline constexpr uint8_t REG_DATA_VALID = 9;
inline constexpr uint8_t REG_DOUT = 10;

// REG_CONTROL commands.
inline constexpr uint16_t kControlStart = 1;
inline constexpr uint16_t kControlStop = 2;
inline constexpr uint16_t kControlDownload = 0x10;

// REG_MODE bits.
inline constexpr uint16_t kModeExternalTrigger = 1u << 1;
inline constexpr uint16_t kModeRepeat = 1u << 2;
inline constexpr uint16_t kModeFallingEdge = 1u << 9;

// REG_STATUS bits.
inline constexpr uint16_t kStatusRunning = 1u << 0;
inline constexpr uint16_t kStatusWaveformSet = 1u << 5;
inline constexpr uint16_t kStatusDin = 1u << 8;
inline constexpr uint16_t kStatusDout = 1u << 9;
inline constexpr int kStatusVersionShift = 12;

CommandFrame MakeWriteFrame(uint8_t reg, uint16_t value);
CommandFrame MakeReadFrame(uint8_t reg);

// One frame out, one reply back; the reply must echo bytes 0, 1 and 5 of the
// command (LINK_IO_MISMATCH otherwise). Bytes 2 to 4 are not compared.
LinkResult SendCommand(DeviceHandle handle, const CommandFrame& command, ReplyFrame& reply);

LinkResult WriteRegister(DeviceHandle handle, uint8_t reg, uint16_t value);

// The value is reply bytes 3 and 4, little-endian.
LinkResult ReadRegister(DeviceHandle handle, uint8_t reg, uint16_t& value);

} // namespace mrv
