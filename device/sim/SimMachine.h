#pragma once
// The register machine of a simulated MORAV-72: frames in, echoed replies
// out, the raw waveform block after the download command.
#include "device/sim/SimConfig.h"
#include "device/sim/SimState.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace morav72sim {

// One open unit, as FT_OpenEx hands it out.
struct SimHandle {
    SimDeviceConfig device;
    std::string statePath;
    std::string logPath;
    bool simulateTimeouts = false;
    uint32_t readTimeoutMs = 0;
    std::vector<uint8_t> partialFrame;
    std::deque<uint8_t> replies;
    uint64_t blockRemaining = 0; // raw block bytes still expected
    uint64_t blockTaken = 0;
    uint32_t blockHash = 0;
};

inline constexpr uint32_t kFnvOffset = 2166136261u;
uint32_t Fnv1a(uint32_t hash, const uint8_t* data, size_t count);

// Ends a counted repeat whose time is up.
void UpdateRunning(SimDeviceState& state);

uint16_t StatusValue(const SimDeviceConfig& device, SimDeviceState& state);

// Takes written bytes: completes the raw block first, then frames.
void FeedBytes(SimHandle& handle, SimDeviceState& state, const uint8_t* data, size_t count);

// The 52-byte user area with its calibration record and checksum.
std::array<uint8_t, 52> BuildUserArea(const SimDeviceConfig& device);

} // namespace morav72sim
