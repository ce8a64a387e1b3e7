#pragma once
#include "core/TimeValue.h"

#include <cstdint>

namespace mrv {

// Number of samples of a span of `period` at sampling time dt (period / dt,
// truncated). Only meaningful once period >= dt has been checked.
uint32_t SpanCount(TimeValue period, uint32_t dt);

// Checks shared by every generator: period >= dt, totalTime >= period, and a
// span that fits a sample buffer.
bool SpanFits(TimeValue totalTime, uint32_t dt, TimeValue period);

// Samples covered by `repeatCount` cycles of length `cycle`, capped at
// spanCount: min(spanCount, repeatCount * cycle / dt) without overflow.
uint32_t RepeatedSampleCount(uint32_t spanCount, uint32_t repeatCount, TimeValue cycle,
                             uint32_t dt);

} // namespace mrv
