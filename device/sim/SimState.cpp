#include "device/sim/SimState.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace morav72sim {
namespace {

SimStateMap Parse(std::istream& in) {
    SimStateMap states;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string serial;
        SimDeviceState s;
        int running = 0, unplugged = 0;
        if (!(fields >> serial)) {
            continue;
        }
        for (uint16_t& r : s.regs) {
            fields >> r;
        }
        fields >> running >> s.runStartNs >> s.frames >> unplugged >> s.blockBytes >> s.blockHash;
        if (fields.fail()) {
            continue; // a damaged line: that unit starts afresh
        }
        s.running = running != 0;
        s.unplugged = unplugged != 0;
        // Written after the others: a state file from before it has none.
        int trigger = -1;
        if (fields >> trigger && (trigger == 0 || trigger == 1)) {
            s.triggerSeen = trigger;
        }
        states[serial] = s;
    }
    return states;
}

} // namespace

SimStateLock::SimStateLock(const std::string& path) : path_(path) {
    if (path_.empty()) {
        return;
    }
    lockFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ >= 0) {
        flock(lockFd_, LOCK_EX);
    }
    std::ifstream in(path_);
    if (in) {
        states_ = Parse(in);
    }
}

SimStateLock::~SimStateLock() {
    if (lockFd_ >= 0) {
        flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
    }
}

void SimStateLock::Save() {
    if (path_.empty()) {
        return;
    }
    // Written aside and renamed, so a reader never sees half a file.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [serial, s] : states_) {
            out << serial;
            for (uint16_t r : s.regs) {
                out << ' ' << r;
            }
            out << ' ' << (s.running ? 1 : 0) << ' ' << s.runStartNs << ' ' << s.frames << ' '
                << (s.unplugged ? 1 : 0) << ' ' << s.blockBytes << ' ' << s.blockHash << ' '
                << s.triggerSeen << '\n';
        }
        if (!out) {
            return;
        }
    }
    std::rename(temp.c_str(), path_.c_str());
}

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace morav72sim
