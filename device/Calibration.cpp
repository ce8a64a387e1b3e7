#include "device/Calibration.h"

#include "device/LinkFailure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace mrv {
namespace {

uint16_t U16At(const UserArea& area, size_t offset) {
    return static_cast<uint16_t>(area[offset] | area[offset + 1] << 8);
}

// The doubles sit at offsets that are not 8-aligned: assembled byte by byte.
double DoubleAt(const UserArea& area, size_t offset) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) {
        bits |= static_cast<uint64_t>(area[offset + i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

// A line through (volts1, code1) and (volts2, code2) starting at `offset`:
// two codes, then two doubles.
CalibrationLine LineAt(const UserArea& area, size_t offset) {
    const double code1 = U16At(area, offset);
    const double code2 = U16At(area, offset + 2);
    const double volts1 = DoubleAt(area, offset + 4);
    const double volts2 = DoubleAt(area, offset + 12);
    CalibrationLine line;
    line.slope = (code2 - code1) / (volts2 - volts1);
    line.intercept = code2 - volts2 * line.slope;
    return line;
}

constexpr size_t kLineBOffset = 10;
constexpr size_t kLineAOffset = 30;
constexpr size_t kChecksumOffset = 50;

} // namespace

LinkResult ParseCalibration(const UserArea& area, CalibrationLine& lineA, CalibrationLine& lineB) {
    uint16_t sum = 0;
    for (size_t offset = 0; offset < kChecksumOffset; offset += 2) {
        sum = static_cast<uint16_t>(sum + U16At(area, offset));
    }
    if (sum != U16At(area, kChecksumOffset)) {
        NoteLinkFailure(LinkFailure::Checksum);
        return LINK_CALIBRATION_INVALID;
    }
    const CalibrationLine a = LineAt(area, kLineAOffset);
    // A record whose two points share a voltage (or hold no numbers) passes
    // the checksum but defines no line; every code from it would be noise.
    if (!std::isfinite(a.slope) || !std::isfinite(a.intercept)) {
        NoteLinkFailure(LinkFailure::Checksum);
        return LINK_CALIBRATION_INVALID;
    }
    lineA = a;
    lineB = LineAt(area, kLineBOffset);
    return LINK_OK;
}

LinkResult ReadCalibration(DeviceHandle handle, CalibrationLine& lineA, CalibrationLine& lineB) {
    UserArea area{};
    const LinkResult result = ReadUserArea(handle, area);
    if (result != LINK_OK) {
        return result;
    }
    return ParseCalibration(area, lineA, lineB);
}

uint16_t VoltsToCode(double volts, const CalibrationLine& line) {
    if (std::isnan(volts)) {
        return ZeroCode(line);
    }
    double c = volts * line.slope + line.intercept + 0.5;
    if (!(c >= 0.0)) { // also a NaN from an infinite sample on a flat line
        c = 0.0;
    } else if (c > kMaxOutputCode) {
        c = kMaxOutputCode;
    }
    return static_cast<uint16_t>(c);
}

uint16_t ZeroCode(const CalibrationLine& line) {
    const double z = std::trunc(line.intercept + 0.5);
    if (std::isnan(z)) {
        return 0;
    }
    // Truncated to a whole number first, then its low 16 bits: the device
    // gets what it always got, without an out-of-range conversion.
    const double bounded = std::fmin(std::fmax(z, -2147483648.0), 2147483647.0);
    return static_cast<uint16_t>(static_cast<int64_t>(bounded));
}

OutOfRangeSamples FindOutOfRangeSamples(std::span<const double> samples,
                                        const CalibrationLine& line) {
    OutOfRangeSamples found;
    if (line.slope == 0.0) {
        return found;
    }
    found.lowVolts = (0.0 - line.intercept) / line.slope;
    found.highVolts = (kMaxOutputCode - line.intercept) / line.slope;
    if (found.lowVolts > found.highVolts) {
        std::swap(found.lowVolts, found.highVolts);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        // Within half a code of the ends the sample rounds to an end code
        // rather than being clamped to it.
        const double code = samples[i] * line.slope + line.intercept;
        if (!(code >= -0.5 && code < kMaxOutputCode + 0.5)) {
            if (found.count == 0) {
                found.firstIndex = static_cast<uint32_t>(i);
            }
            ++found.count;
        }
    }
    return found;
}

void ConvertSamples(std::span<const double> samples, const CalibrationLine& line,
                    std::span<uint16_t> codes) {
    const size_t n = std::min(samples.size(), codes.size());
    for (size_t i = 0; i < n; ++i) {
        codes[i] = VoltsToCode(samples[i], line);
    }
}

} // namespace mrv
