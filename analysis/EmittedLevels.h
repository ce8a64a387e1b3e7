#pragma once
#include <span>

namespace mrv {

// The volts the unit puts out for each sample: the sample taken to its 12-bit
// code on the nominal line, from code 0 at −10 V to code 4095 at +10 V, and
// that code back to volts. Clipped samples read the end codes' volts, NaN the
// zero code's. `levels` holds at least `samples.size()` entries.
void EmittedLevels(std::span<const double> samples, std::span<double> levels);

} // namespace mrv
