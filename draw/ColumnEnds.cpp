#include "draw/ColumnEnds.h"

#include <algorithm>

namespace mrv {

namespace {

// Widths up to this keep the doubles' rounding far below the gap between a
// boundary and its neighbours, so exact integers can stand in for them.
constexpr int32_t kExactWidth = 1 << 16;

// Steps from a guess to the exact end of column c as the doubles place it.
uint32_t Settle(double columnsPerSample, uint32_t n, int32_t c, uint32_t begin, uint32_t end) {
    end = std::clamp(end, begin, n);
    while (end > begin && SampleColumn(columnsPerSample, end - 1) > c) {
        --end;
    }
    while (end < n && SampleColumn(columnsPerSample, end) <= c) {
        ++end;
    }
    return end;
}

} // namespace

bool FindColumnEnds(uint32_t n, int32_t w, uint32_t* ends) {
    const double sx = static_cast<double>(w) / static_cast<double>(n);
    uint32_t begin = 0;
    bool empty = false;
    if (w > kExactWidth) {
        const double samplesPerColumn = static_cast<double>(n) / static_cast<double>(w);
        for (int32_t c = 0; c < w; ++c) {
            const double guess = (static_cast<double>(c) + 0.5) * samplesPerColumn;
            const uint32_t end =
                guess >= static_cast<double>(n) ? n : static_cast<uint32_t>(guess) + 1;
            const uint32_t settled = Settle(sx, n, c, begin, end);
            empty |= settled == begin;
            begin = ends[c] = settled;
        }
        return empty;
    }
    // Exactly, column c ends at E = ceil(n (2c + 1) / 2w), the first i with
    // i w / n + 1/2 >= c + 1. Unless that is an equality, E's value lies at
    // least 1 / 2n above c + 1 and E - 1's as far below, while the doubles
    // stray by under 3 (w + 1) 2^-53 (w <= 2^16, n < 2^32): they round to
    // the same columns. Only at an equality do the doubles decide. The
    // numerator grows by 2n a column, so quotient and remainder are carried.
    const uint64_t twoW = 2 * static_cast<uint64_t>(w);
    const uint64_t stepQuotient = 2 * static_cast<uint64_t>(n) / twoW;
    const uint64_t stepRemainder = 2 * static_cast<uint64_t>(n) % twoW;
    uint64_t quotient = n / twoW;
    uint64_t remainder = n % twoW;
    for (int32_t c = 0; c < w; ++c) {
        uint32_t end = static_cast<uint32_t>(quotient + (remainder != 0 ? 1 : 0));
        if (remainder == 0) {
            end = Settle(sx, n, c, begin, end);
        }
        empty |= end == begin;
        begin = ends[c] = end;
        quotient += stepQuotient;
        remainder += stepRemainder;
        const bool carry = remainder >= twoW;
        remainder -= carry ? twoW : 0;
        quotient += carry ? 1 : 0;
    }
    return empty;
}

} // namespace mrv
