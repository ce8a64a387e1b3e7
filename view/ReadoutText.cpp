/*
 * Turns times in nanoseconds and voltages into read-out texts. A time stays an integer throughout:
 * its decimal digits are split where the unit puts the point, so no floating-point rounding can
 * creep in. FormatIntervalTime only picks a unit and leaves the rest to FormatReadoutTime.
 */
#include "view/ReadoutText.h"

#include <algorithm>
#include <cstdio>

#include "core/NumericText.h"

namespace mrv {

namespace {

// |t| without overflow at the most negative value.
uint64_t Magnitude(TimeValue t) {
    return t < 0 ? ~static_cast<uint64_t>(t) + 1 : static_cast<uint64_t>(t);
}

} // namespace

int32_t TrailingZeroDigits(TimeValue samplingTime) {
    // Zero must leave here, since 0 % 10 is 0 and the loop below would never end.
    if (samplingTime <= 0) {
        return 0;
    }
    int32_t zeros = 0;
    while (samplingTime % 10 == 0) {
        samplingTime /= 10;
        ++zeros;
    }
    return zeros;
}

std::string FormatReadoutTime(TimeValue t, TimeUnit displayUnit, int32_t trailingZeros) {
    if (displayUnit < kUnitNs || displayUnit > kUnitS) {
        displayUnit = kUnitNs;
    }
    const int32_t shifted = 3 * displayUnit;
    std::string digits = std::to_string(Magnitude(t));
    // Pads until one digit stands before the point: 50 ns in uS becomes "0050", which with one
    // trailing zero reads 0.05 uS.
    if (static_cast<int32_t>(digits.size()) < shifted + 1) {
        digits.insert(0, shifted + 1 - digits.size(), '0');
    }
    const size_t integerLength = digits.size() - shifted;
    std::string text = digits.substr(0, integerLength);
    // Digits finer than the sampling time are cut off, not rounded. When trailingZeros reaches the
    // unit's shift, the point goes too.
    const int32_t fraction = shifted - trailingZeros;
    if (fraction > 0) {
        text += '.';
        text += digits.substr(integerLength, fraction);
    }
    std::string label;
    UnitLabel(displayUnit, label);
    return (t < 0 ? "-" : "") + text + " " + label;
}

std::string FormatIntervalTime(TimeValue d, int32_t trailingZeros) {
    const uint64_t m = Magnitude(d);
    TimeUnit unit = kUnitS;
    if (m < 1000) {
        unit = kUnitNs;
    } else if (m < 1000000) {
        unit = kUnitUs;
    } else if (m <= 999999999) {
        unit = kUnitMs;
    }
    return FormatReadoutTime(d, unit, trailingZeros);
}

std::string FormatSamplingTimeText(TimeValue samplingTime) {
    std::string text;
    std::string label;
    TimeUnit unit = kUnitNs;
    FormatTimeAuto(samplingTime, text, unit);
    UnitLabel(unit, label);
    return text + " " + label;
}

std::string FormatReadoutVolts(double volts) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f V", volts);
    return buffer;
}

std::string FormatReadoutVoltsAt(const double* samples, uint32_t count, uint32_t index) {
    if (samples == nullptr || count == 0) {
        return {};
    }
    return FormatReadoutVolts(samples[std::min(index, count - 1)]);
}

} // namespace mrv
