#pragma once
#include "synth/CombineMode.h"

#include <cstdint>

namespace mrv {

// Merges source[0..count) into destination[0..count) by `mode`. The caller
// clips count to the end of the waveform. A count of 0 or less, or an unknown
// mode, touches nothing.
void CombineSpan(double* destination, const double* source, int32_t count, CombineMode mode);

// The first i in [0, count) where CombineSpan would write a sample that is no finite number,
// or -1 when there is none; nothing is written.
int32_t FirstNonFiniteCombined(const double* destination, const double* source, int32_t count,
                               CombineMode mode);

} // namespace mrv
