/*
 * Lays external values onto the waveform's sampling time, working out positions in integers and
 * scaling and shifting each value. The first n samples are cleared before the m that the data
 * covers are written, so the rest keep the cleared value.
 */
#include "synth/ResampleData.h"

#include <limits>

#include "synth/ClearSamples.h"
#include "synth/SpanCount.h"

namespace mrv {

bool ResampleData(std::span<double> span, std::span<const double> data, uint32_t dt,
                  const ResampleParams& p) {
    const int64_t step = static_cast<int64_t>(dt);
    if (step <= 0 || p.interval <= 0 || p.period < step || p.conversionStart < 0) {
        return false;
    }
    const uint32_t n = SpanCount(p.period, dt);
    if (n > span.size()) {
        return false;
    }
    if (p.interpolation != static_cast<int32_t>(Interpolation::None) &&
        p.interpolation != static_cast<int32_t>(Interpolation::Linear)) {
        return false;
    }
    ClearSamples(span.data(), n);

    const int64_t count = static_cast<int64_t>(data.size());
    // Dividing the limit by count tests the product below for overflow; empty data skips the
    // division.
    if (count > 0 && p.interval > std::numeric_limits<int64_t>::max() / count) {
        return false;
    }
    const int64_t total = count * p.interval;
    TimeValue length = p.period;
    // Compared as a difference: start + period may pass 64 bits.
    if (length > total - p.conversionStart) {
        length = total - p.conversionStart;
    }
    // A start at or past the data's end leaves length zero or negative, so nothing is written.
    const int64_t m = length > 0 ? length / step : 0;
    const bool linear = p.interpolation == static_cast<int32_t>(Interpolation::Linear) && count > 1;
    for (int64_t i = 0; i < m; ++i) {
        const int64_t t = i * step + p.conversionStart;
        const int64_t k = t / p.interval;
        if (k >= count) {
            return false;
        }
        const double value = data[static_cast<size_t>(k)];
        // The last value has no right neighbour, so it is held even in linear mode.
        if (!linear || k == count - 1) {
            span[static_cast<size_t>(i)] = value * p.coefficient + p.offset;
            continue;
        }
        const long double next = data[static_cast<size_t>(k + 1)];
        // With interval 10 and t = 25, k is 2 and the fraction 0.5.
        const long double fraction =
            static_cast<long double>(t - k * p.interval) / static_cast<long double>(p.interval);
        const long double between = value + fraction * (next - value);
        span[static_cast<size_t>(i)] = static_cast<double>(between * p.coefficient + p.offset);
    }
    return true;
}

} // namespace mrv
