#include "synth/SpanCount.h"

#include <limits>

namespace mrv {

uint32_t SpanCount(TimeValue period, uint32_t dt) {
    return static_cast<uint32_t>(period / static_cast<int64_t>(dt));
}

bool SpanFits(TimeValue totalTime, uint32_t dt, TimeValue period) {
    const int64_t wideDt = static_cast<int64_t>(dt);
    if (dt == 0 || period < wideDt || totalTime < period) {
        return false;
    }
    // A consistent timebase never exceeds the buffer capacity; a span that
    // would is refused instead of overrunning the caller's buffer.
    return period / wideDt <= static_cast<int64_t>(kMaxSamples);
}

uint32_t RepeatedSampleCount(uint32_t spanCount, uint32_t repeatCount, TimeValue cycle,
                             uint32_t dt) {
    if (cycle <= 0 || dt == 0) {
        return 0;
    }
    // Many long cycles can exceed 64 bits or 32-bit counts; either way they
    // cover the whole span.
    if (static_cast<int64_t>(repeatCount) > std::numeric_limits<int64_t>::max() / cycle) {
        return spanCount;
    }
    const int64_t covered = static_cast<int64_t>(repeatCount) * cycle / static_cast<int64_t>(dt);
    return covered < static_cast<int64_t>(spanCount) ? static_cast<uint32_t>(covered) : spanCount;
}

} // namespace mrv
