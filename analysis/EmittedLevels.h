#pragma once
#include <span>

namespace mrv {

// The volts the unit puts out for each sample: the sample taken to its 12-bit
// code on the nominal line (code 0 at −10 V, 4095 at +10 V) and that code back
// to volts, by the same conversion as the download and the output check.
// Clipped samples read the end codes' volts, NaN the zero code's. `levels`
// holds at least `samples.size()` entries.
void EmittedLevels(std::span<const double> samples, std::span<double> levels);

} // namespace mrv
