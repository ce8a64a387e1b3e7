#pragma once

namespace mrv::test {

// Randomised tests take fewer rounds in the sanitizer build, where every step runs many times
// slower; the ordinary build keeps the full count.
#ifdef MRV_SANITIZER_BUILD
inline constexpr int kRandomRoundsDivisor = 4;
#else
inline constexpr int kRandomRoundsDivisor = 1;
#endif

constexpr int RandomRounds(int full) {
    return full / kRandomRoundsDivisor > 0 ? full / kRandomRoundsDivisor : 1;
}

} // namespace mrv::test
