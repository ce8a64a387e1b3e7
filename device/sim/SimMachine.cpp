#include "device/sim/SimMachine.h"

#include <algorithm>
#include <cstring>

namespace morav72sim {
namespace {

constexpr uint8_t kWriteStart = 0xD2, kWriteEnd = 0x2D, kReadStart = 0xB4, kReadEnd = 0x4B;
constexpr int kControl = 0, kStatus = 1, kCountLow = 2, kCountHigh = 3, kClockLow = 4,
              kClockHigh = 5, kRepeat = 6, kMode = 7, kDataValid = 9, kDout = 10;

uint32_t Join(const SimDeviceState& s, int low, int high) {
    return static_cast<uint32_t>(s.regs[high]) << 16 | s.regs[low];
}

void Control(SimHandle& handle, SimDeviceState& state, uint16_t command) {
    switch (command) {
    case 1:
        if (state.regs[kDataValid] != 0) {
            state.running = true;
            state.runStartNs = MonotonicNs();
        }
        break;
    case 2:
        state.running = false;
        break;
    case 0x10:
        state.running = false;
        handle.blockRemaining = (static_cast<uint64_t>(Join(state, kCountLow, kCountHigh)) + 1) * 2;
        handle.blockTaken = 0;
        handle.blockHash = kFnvOffset;
        break;
    default:
        break;
    }
}

void Frame(SimHandle& handle, SimDeviceState& state, const uint8_t* f) {
    const bool isWrite = f[0] == kWriteStart && f[5] == kWriteEnd;
    const bool isRead = f[0] == kReadStart && f[5] == kReadEnd;
    if ((!isWrite && !isRead) || f[1] != 0) {
        return; // not a frame: the unit stays silent and the host times out
    }
    const int reg = f[2];
    const uint16_t value = static_cast<uint16_t>(f[3] | f[4] << 8);
    uint8_t reply[6] = {f[0], f[1], f[2], f[3], f[4], f[5]};
    if (isWrite) {
        if (reg == kControl) {
            Control(handle, state, value);
        } else if (reg < kRegisterCount && reg != kStatus) {
            state.regs[reg] = value;
        }
    } else {
        uint16_t out = 0;
        if (reg == kStatus) {
            out = StatusValue(handle.device, state);
        } else if (reg < kRegisterCount) {
            out = state.regs[reg];
        }
        reply[3] = static_cast<uint8_t>(out);
        reply[4] = static_cast<uint8_t>(out >> 8);
    }
    ++state.frames;
    const SimDeviceConfig& d = handle.device;
    if (d.noReplyAfter >= 0 && state.frames > static_cast<uint64_t>(d.noReplyAfter)) {
        return;
    }
    for (const ReplyCorruption& c : d.corruptions) {
        if (state.frames > c.after) {
            reply[c.index] = c.value;
        }
    }
    handle.replies.insert(handle.replies.end(), reply, reply + 6);
}

void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLine(uint8_t* p, const CalPoint (&line)[2]) {
    PutU16(p, line[0].code);
    PutU16(p + 2, line[1].code);
    std::memcpy(p + 4, &line[0].volts, 8);
    std::memcpy(p + 12, &line[1].volts, 8);
}

} // namespace

uint32_t Fnv1a(uint32_t hash, const uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    return hash;
}

void UpdateRunning(SimDeviceState& state) {
    if (!state.running || (state.regs[kMode] & (1u << 2)) == 0) {
        return;
    }
    const double periodNs = (static_cast<double>(Join(state, kClockLow, kClockHigh)) + 1) * 100.0;
    const double samples = static_cast<double>(Join(state, kCountLow, kCountHigh)) + 1;
    const double repeats = static_cast<double>(state.regs[kRepeat]) + 1;
    if (static_cast<double>(MonotonicNs() - state.runStartNs) >= repeats * samples * periodNs) {
        state.running = false;
    }
}

// The trigger input as the unit sees it when asked for its status: an edge
// in the direction its mode names starts an output set to the external
// trigger, if a waveform is set and it is not already running.
void FollowTrigger(const SimDeviceConfig& device, SimDeviceState& state) {
    const int level = device.trigger ? 1 : 0;
    const int before = state.triggerSeen;
    state.triggerSeen = level;
    const bool external = (state.regs[kMode] & (1u << 1)) != 0;
    const bool falling = (state.regs[kMode] & (1u << 9)) != 0;
    const bool edge = before >= 0 && before != level && (level == 0) == falling;
    if (edge && external && state.regs[kDataValid] != 0 && !state.running) {
        state.running = true;
        state.runStartNs = MonotonicNs();
    }
}

uint16_t StatusValue(const SimDeviceConfig& device, SimDeviceState& state) {
    UpdateRunning(state);
    FollowTrigger(device, state);
    uint16_t value = 0;
    if (state.running) {
        value |= 1u << 0;
    }
    if (state.regs[kDataValid] != 0) {
        value |= 1u << 5;
    }
    if (device.din) {
        value |= 1u << 8;
    }
    if (state.regs[kDout] != 0) {
        value |= 1u << 9;
    }
    value |= static_cast<uint16_t>((device.firmware & 0xF) << 12);
    return value;
}

void FeedBytes(SimHandle& handle, SimDeviceState& state, const uint8_t* data, size_t count) {
    size_t i = 0;
    while (i < count) {
        if (handle.blockRemaining > 0) {
            const size_t take = static_cast<size_t>(
                std::min<uint64_t>(handle.blockRemaining, static_cast<uint64_t>(count - i)));
            handle.blockHash = Fnv1a(handle.blockHash, data + i, take);
            handle.blockTaken += take;
            handle.blockRemaining -= take;
            i += take;
            if (handle.blockRemaining == 0) {
                state.blockBytes = handle.blockTaken;
                state.blockHash = handle.blockHash;
            }
            continue;
        }
        handle.partialFrame.push_back(data[i++]);
        if (handle.partialFrame.size() == 6) {
            Frame(handle, state, handle.partialFrame.data());
            handle.partialFrame.clear();
        }
    }
}

std::array<uint8_t, 52> BuildUserArea(const SimDeviceConfig& device) {
    std::array<uint8_t, 52> area{};
    std::memcpy(area.data(), device.userText.data(), std::min<size_t>(device.userText.size(), 10));
    PutLine(area.data() + 10, device.lineB);
    PutLine(area.data() + 30, device.lineA);
    uint16_t sum = 0;
    for (size_t i = 0; i < 50; i += 2) {
        sum = static_cast<uint16_t>(sum + (area[i] | area[i + 1] << 8));
    }
    if (device.badChecksum) {
        sum = static_cast<uint16_t>(sum + 1);
    }
    PutU16(area.data() + 50, sum);
    return area;
}

} // namespace morav72sim
