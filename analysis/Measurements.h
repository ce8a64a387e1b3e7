#pragma once
#include <cstdint>
#include <span>

namespace mrv {

// Levels of a run of values in volts. Sums are pairwise, so a quarter of a
// million samples keep about 15 digits. With no values, or any value not
// finite, every level is NaN and nonFinite counts the values that are not.
struct Measurements {
    double minimum = 0.0;
    double maximum = 0.0;
    double vpp = 0.0;
    double mean = 0.0;
    double rms = 0.0;
    double acRms = 0.0;       // RMS of the values less their mean
    double crestFactor = 0.0; // largest |value| / RMS; NaN when the RMS is 0
    uint32_t nonFinite = 0;
};

Measurements Measure(std::span<const double> values);

} // namespace mrv
