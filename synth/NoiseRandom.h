#pragma once
#include <cstdint>

namespace mrv {

// The noise generator's linear congruential generator: 32-bit state,
// 15-bit draws 0...32767.
class NoiseRandom {
public:
    explicit NoiseRandom(uint32_t seed) : state(seed) {}

    uint32_t Next() {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 32767u;
    }

private:
    uint32_t state;
};

} // namespace mrv
