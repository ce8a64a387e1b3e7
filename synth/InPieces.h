#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

namespace mrv {

// Runs work(from, to) over pieces of [first, end) on up to four threads, this
// one included, for work whose pieces do not depend on each other. Where no
// thread can be started, this thread does the rest itself: the result is the
// same either way.
template <typename Work> void InPieces(uint32_t first, uint32_t end, const Work& work) {
    constexpr uint32_t kMaxWorkers = 4;
    if (first >= end) {
        return;
    }
    const uint32_t workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    const uint32_t piece = (end - first) / workers + 1;
    // A fixed array: starting the pieces allocates nothing that could fail.
    std::array<std::jthread, kMaxWorkers - 1> threads;
    uint32_t started = 0;
    uint32_t from = first + piece;
    for (; from < end && started + 1 < workers; from += piece) {
        try {
            threads[started] =
                std::jthread([&work, from, to = std::min(end, from + piece)] { work(from, to); });
        } catch (...) {
            break; // no thread (system_error) or no memory for one: the rest is done here
        }
        ++started;
    }
    work(first, std::min(end, first + piece));
    if (from < end) {
        work(from, end);
    }
}

} // namespace mrv
