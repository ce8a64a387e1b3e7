#pragma once
#include <cstdint>

namespace mrv {

// A small seeded generator with the range 0 to 32767, so that identifiers
// depend on the seed alone (not on the C library's shared state).
class RandomIdGenerator {
public:
    explicit RandomIdGenerator(int64_t seed) { Seed(seed); }
    void Seed(int64_t seed) { state_ = static_cast<uint32_t>(seed); }
    int32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
    }

private:
    uint32_t state_ = 0;
};

} // namespace mrv
