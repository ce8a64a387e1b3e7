#include "device/Calibration.h"

#include "device/LinkFailure.h"

#include <bit>
#include <cmath>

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

} // namespace mrv
