#pragma once
#include <cstdint>

namespace mrv {

// Entries of the table of the normal distribution from 0 to 6 sigma.
inline constexpr uint32_t kNoiseTableSize = 1200000;

// Voltage step between table entries for a given sigma.
double NoiseTableStep(double sigma);

// Fills table[0..kNoiseTableSize) with the trapezoidal integral of the normal
// density of standard deviation sigma from 0 to k * step. sigma must be > 0.
void BuildNoiseTable(double* table, double sigma);

// Inverse-distribution lookup: the magnitude y >= 0 whose probability from 0
// is `a` (0 <= a < 0.5), found by bisection of the whole table and
// interpolated linearly between table entries.
double LookupNoiseTable(const double* table, double step, double a);

// The interpolation between the bracketing entries lo and hi = lo + 1.
double InterpolateNoiseTable(const double* table, double step, uint32_t lo, uint32_t hi, double a);

} // namespace mrv
