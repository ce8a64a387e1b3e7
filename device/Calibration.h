#pragma once
// The calibration record in the converter's EEPROM user area and the
// conversion of volts to the device's 12-bit output codes.
#include "device/DeviceLink.h"

#include <cstdint>
#include <span>

namespace mrv {

// Code = volts × slope + intercept.
struct CalibrationLine {
    double slope = 0.0;     // codes per volt
    double intercept = 0.0; // code at 0 V
};

inline constexpr uint16_t kMaxOutputCode = 4095;

// Checks the record's checksum and derives lines A (used for output) and B
// (verified, not used). LINK_CALIBRATION_INVALID when the sum does not match.
LinkResult ParseCalibration(const UserArea& area, CalibrationLine& lineA, CalibrationLine& lineB);

// Reads the user area of an open device and parses it.
LinkResult ReadCalibration(DeviceHandle handle, CalibrationLine& lineA, CalibrationLine& lineB);

// Nearest code, halves upward, clamped to 0 to 4095. NaN becomes the zero
// code, since it must never reach a float-to-integer conversion.
uint16_t VoltsToCode(double volts, const CalibrationLine& line);

// The code for 0 V as written to REG_ZERO_CODE: intercept + 0.5, truncated,
// taken to 16 bits. Out-of-range intercepts are clamped rather than
// converted with undefined results.
uint16_t ZeroCode(const CalibrationLine& line);

// Samples the unit cannot output as they are: their code before clamping
// lies outside 0 to 4095 (NaN and infinities included, which have no code).
struct OutOfRangeSamples {
    uint32_t count = 0;
    uint32_t firstIndex = 0;
    // The volts of codes 0 and 4095 on the line, lower first.
    double lowVolts = 0.0;
    double highVolts = 0.0;
};

// A flat line (slope 0) gives one code for every sample and no range to
// name; it finds nothing.
OutOfRangeSamples FindOutOfRangeSamples(std::span<const double> samples,
                                        const CalibrationLine& line);

// One pass over the samples into the caller's buffer, no allocation.
// `codes` must hold at least `samples.size()` entries.
void ConvertSamples(std::span<const double> samples, const CalibrationLine& line,
                    std::span<uint16_t> codes);

} // namespace mrv
