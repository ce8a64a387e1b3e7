#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "file/TextDataReader.h"

namespace mrv {

// Reports the whole per cent of size read, each value once, exactly as a check after every
// byte would, but computes only where the next value begins, so the readers are not slowed by
// a division per byte. Bytes beyond size (a file that grew) count as 100.
class ProgressSteps {
public:
    ProgressSteps(uint64_t size, const TextDataProgress& report)
        : size_(size), report_(report), next_(std::max<uint64_t>(1, FirstByteOf(1))) {}

    // The byte count at which the per cent next changes.
    uint64_t next() const { return next_; }

    void Reached(uint64_t bytes) {
        while (next_ <= bytes) {
            const int percent = PercentAt(next_);
            if (report_) {
                report_(percent);
            }
            next_ = percent >= 100 ? kNever : FirstByteOf(percent + 1);
        }
    }

private:
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    int PercentAt(uint64_t bytes) const {
        if (bytes >= size_) {
            return 100;
        }
        return static_cast<int>(static_cast<unsigned __int128>(bytes) * 100 / size_);
    }
    // The least byte count whose per cent is at least percent: ceil(percent × size ÷ 100).
    uint64_t FirstByteOf(int percent) const {
        const auto scaled = static_cast<unsigned __int128>(size_) * static_cast<unsigned>(percent);
        return static_cast<uint64_t>((scaled + 99) / 100);
    }

    uint64_t size_;
    const TextDataProgress& report_;
    uint64_t next_;
};

} // namespace mrv
