#pragma once
// What each simulated unit remembers between calls and between processes:
// its registers, whether it runs, how many frames it has answered. Kept in
// a small text file so that a test and the program see the same unit.
#include <cstdint>
#include <map>
#include <string>

namespace morav72sim {

inline constexpr int kRegisterCount = 11;

struct SimDeviceState {
    uint16_t regs[kRegisterCount] = {};
    bool running = false;
    int64_t runStartNs = 0; // monotonic clock, shared by every process
    uint64_t frames = 0;    // frames answered, for faults "after N"
    bool unplugged = false;
    uint64_t blockBytes = 0; // the last raw block taken
    uint32_t blockHash = 0;  // its FNV-1a hash
    int triggerSeen = -1;    // trigger input level last seen (0 or 1); -1 not yet
};

using SimStateMap = std::map<std::string, SimDeviceState>; // by serial number

// Holds the state file's lock for its lifetime, loads the state on
// construction; Save() writes it back before the lock is released.
class SimStateLock {
public:
    explicit SimStateLock(const std::string& path);
    ~SimStateLock();
    SimStateLock(const SimStateLock&) = delete;
    SimStateLock& operator=(const SimStateLock&) = delete;

    SimDeviceState& Device(const std::string& serial) { return states_[serial]; }
    void Save();

private:
    std::string path_;
    int lockFd_ = -1;
    SimStateMap states_;
};

int64_t MonotonicNs();

} // namespace morav72sim
