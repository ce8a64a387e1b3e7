#pragma once
#include <cstdint>

namespace mrv {

// The noise generator's linear congruential generator: 32-bit state,
// 15-bit draws 0...32767.
class NoiseRandom {
public:
    explicit NoiseRandom(uint32_t seed) : state(seed) {}

    uint32_t Next() {
        state = state * kMultiplier + kIncrement;
        return (state >> 16) & 32767u;
    }

    // Moves on as `draws` calls of Next() would, in about log2(draws) steps:
    // pieces of one sequence can then be drawn apart. The step x -> m x + c
    // applied twice is x -> m^2 x + (m c + c), so squaring the step walks
    // the bits of the count.
    void Skip(uint64_t draws) {
        uint32_t m = kMultiplier;
        uint32_t c = kIncrement;
        for (; draws != 0; draws >>= 1) {
            if ((draws & 1) != 0) {
                state = state * m + c;
            }
            c = m * c + c;
            m = m * m;
        }
    }

private:
    static constexpr uint32_t kMultiplier = 214013u;
    static constexpr uint32_t kIncrement = 2531011u;

private:
    uint32_t state;
};

} // namespace mrv
