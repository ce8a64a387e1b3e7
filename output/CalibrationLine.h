#pragma once
// The straight line that maps volts to the unit's 12-bit output codes.
#include <cstdint>

namespace mrv {

// Code = volts × slope + intercept.
struct CalibrationLine {
    double slope = 0.0;     // codes per volt
    double intercept = 0.0; // code at 0 V
};

inline constexpr uint16_t kMaxOutputCode = 4095;

// The line of an ideal unit, through (−10 V, 0) and (+10 V, 4095): what a
// waveform is judged by when no unit is attached.
inline constexpr CalibrationLine kNominalCalibrationLine{4095.0 / 20.0, 2047.5};

} // namespace mrv
