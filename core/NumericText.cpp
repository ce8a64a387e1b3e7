/*
 * Converts times, real numbers, counts and voltages between text and stored values, with times
 * held as signed 64-bit nanoseconds. The parsers first complete shorthand such as ".5", then check
 * the characters, and only then compute; when they return false the output value is left as it
 * was. Time text is converted by moving decimal digits instead of through floating point, so no
 * rounding occurs, and results too large for the type saturate at its ends. Real numbers and
 * voltages go through locale-independent library calls.
 */
#include "core/NumericText.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace mrv {
namespace {

// Decimal places between a unit and the nanosecond, indexed by TimeUnit from kUnitNs to kUnitS.
// Check the unit against that range before indexing.
constexpr int kShiftDigits[] = {0, 3, 6, 9};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits of |value| without leading zeros; INT64_MIN has no positive
// counterpart, so the magnitude is taken in unsigned arithmetic.
std::string MagnitudeDigits(TimeValue value) {
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(magnitude);
}

// Drops zeros after the point, then a bare point; never digits before it.
void TrimFraction(std::string& text, size_t pointIndex) {
    while (text.size() > pointIndex + 1 && text.back() == '0')
        text.pop_back();
    if (text.size() == pointIndex + 1)
        text.pop_back();
}

// A C-locale strtod: the shell sets the user's locale, whose decimal
// separator may not be '.'.
double StrtodC(const char* text, char** end) {
    // Created once, on the first call, and kept for the rest of the process. Passing it to
    // strtod_l leaves the global locale alone.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text, end, cLocale);
}

} // namespace

// Accepts digits with at most one leading minus and one point that has a digit on both sides, so
// ".5", "5." and "-.5" fail unless CompleteDecimalText ran first.
bool IsNumericText(std::string_view text, bool allowMinus, bool allowPoint) {
    if (text.empty())
        return false;
    size_t minusCount = 0;
    size_t pointCount = 0;
    for (char c : text) {
        if (IsDigit(c))
            continue;
        if (c == '-' && allowMinus)
            ++minusCount;
        else if (c == '.' && allowPoint)
            ++pointCount;
        else
            return false;
    }
    if (minusCount > 0 && (minusCount > 1 || text.front() != '-'))
        return false;
    if (pointCount > 0) {
        const size_t point = text.find('.');
        if (pointCount > 1 || point == 0 || point == text.size() - 1)
            return false;
        if (minusCount > 0 && point == 1)
            return false;
    }
    // At least one digit must remain, which rejects a lone "-".
    return minusCount + pointCount < text.size();
}

// Fills in the zero missing beside a point: "5." becomes "5.0", "-.5" becomes "-0.5", and "."
// becomes "0.0".
void CompleteDecimalText(std::string& text) {
    if (text.empty())
        return;
    if (text.back() == '.')
        text.push_back('0');
    if (text.front() == '.')
        text.insert(0, 1, '0');
    else if (text.size() >= 2 && text[0] == '-' && text[1] == '.')
        text.insert(1, 1, '0');
}

bool ParseTimeText(std::string_view input, TimeUnit unit, TimeValue& value) {
    std::string text(input);
    CompleteDecimalText(text);
    if (!IsNumericText(text, true, true))
        return false;
    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    size_t fractionDigits = 0;
    if (const size_t point = text.find('.'); point != std::string::npos) {
        fractionDigits = text.size() - point - 1;
        text.erase(point, 1);
    }
    if (unit < kUnitNs || unit > kUnitS)
        return false;
    const size_t shift = static_cast<size_t>(kShiftDigits[unit]);
    // Digits finer than a nanosecond are refused, not rounded: 1.0005 with kUnitUs has four
    // decimals where three fit.
    if (fractionDigits > shift)
        return false;
    // With the point removed, padding to the unit's shift leaves whole nanoseconds: "1.5" with
    // kUnitUs becomes "15", then "1500".
    text.append(shift - fractionDigits, '0');

    // Saturate instead of overflowing; the callers' range checks reject it.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (char c : text) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so magnitude * 10 + digit cannot pass the limit or wrap.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        value = static_cast<TimeValue>(magnitude);
    else if (magnitude == (uint64_t{1} << 63))
        value = std::numeric_limits<TimeValue>::min();
    else
        value = -static_cast<TimeValue>(magnitude);
    return true;
}

TimeValue SaturatingMultiply(TimeValue value, int64_t factor) {
    TimeValue product = 0;
    if (!__builtin_mul_overflow(value, factor, &product))
        return product;
    // An overflowing product has no zero factor, so the two signs alone decide which end it
    // saturates to.
    return (value < 0) != (factor < 0) ? std::numeric_limits<TimeValue>::min()
                                       : std::numeric_limits<TimeValue>::max();
}

bool ParseTotalTimeText(std::string_view text, TimeUnit unit, TimeValue& value) {
    if (unit >= kUnitNs && unit <= kUnitS)
        return ParseTimeText(text, unit, value);
    if (unit != kUnitMin && unit != kUnitHour)
        return false;
    // Minutes and hours are read as if they were seconds and then scaled: "1.5" minutes gives
    // 1,500,000,000 ns, times 60 is 90,000,000,000 ns. A saturated value stays saturated through
    // the multiplication.
    TimeValue seconds = 0;
    if (!ParseTimeText(text, kUnitS, seconds))
        return false;
    value = SaturatingMultiply(seconds, unit == kUnitMin ? 60 : 3600);
    return true;
}

bool FormatTimeInUnit(TimeValue value, TimeUnit unit, std::string& text) {
    text.clear();
    if (unit < kUnitNs || unit > kUnitS)
        return false;
    std::string digits = MagnitudeDigits(value);
    const int shift = kShiftDigits[unit];
    if (shift > 0) {
        const int k = static_cast<int>(digits.size()) - shift;
        size_t pointIndex = 0;
        // Too few digits for the shift: zeros are put in front so that one digit stands before the
        // point. 5 ns in kUnitUs has k = -2, gets three zeros, and "0005" becomes "0.005".
        if (k <= 0) {
            digits.insert(0, static_cast<size_t>(1 - k), '0');
            pointIndex = 1;
        } else {
            pointIndex = static_cast<size_t>(k);
        }
        digits.insert(pointIndex, 1, '.');
        TrimFraction(digits, pointIndex);
    }
    if (value < 0)
        text = "-";
    text += digits;
    return true;
}

bool FormatTimeAuto(TimeValue value, std::string& text, TimeUnit& unit) {
    const size_t n = MagnitudeDigits(value).size();
    // Picks the unit by digit count so that up to seconds at most three digits precede the point:
    // 1500 has four digits and becomes 1.5 with kUnitUs.
    unit = n <= 3 ? kUnitNs : n <= 6 ? kUnitUs : n <= 9 ? kUnitMs : kUnitS;
    FormatTimeInUnit(value, unit, text);
    return true;
}

// Minutes and hours have no label here; they get the question mark and false, like an unset unit.
bool UnitLabel(TimeUnit unit, std::string& text) {
    static constexpr std::array<const char*, 4> kLabels = {"nS", "uS", "mS", "S"};
    if (unit < kUnitNs || unit > kUnitS) {
        text = "？";
        return false;
    }
    text = kLabels[static_cast<size_t>(unit)];
    return true;
}

bool ParseRealText(std::string_view input, double& value) {
    std::string text(input);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // The exponent may be marked E or D in either case. Since strtod does not know D, the text is
    // rebuilt with E below: ".5d-3" becomes "0.5E-3". A plus sign or an empty exponent is refused.
    size_t letter = text.find('E');
    if (letter == std::string::npos)
        letter = text.find('D');
    if (letter == std::string::npos) {
        CompleteDecimalText(text);
        if (!IsNumericText(text, true, true))
            return false;
    } else {
        std::string mantissa = text.substr(0, letter);
        const std::string exponent = text.substr(letter + 1);
        CompleteDecimalText(mantissa);
        if (!IsNumericText(mantissa, true, true) || !IsNumericText(exponent, true, false))
            return false;
        text = mantissa + 'E' + exponent;
    }
    char* end = nullptr;
    const double result = StrtodC(text.c_str(), &end);
    // Overflow to infinity is refused, while a number too small for a double passes as whatever
    // strtod returns, possibly zero.
    if (end != text.c_str() + text.size() || std::isinf(result))
        return false;
    value = result;
    return true;
}

bool ParseCountText(std::string_view input, uint32_t& value) {
    std::string text(input);
    CompleteDecimalText(text);
    if (!IsNumericText(text, false, false))
        return false;
    constexpr uint32_t kOverflow = std::numeric_limits<uint32_t>::max();
    uint64_t result = 0;
    for (char c : text) {
        result = result * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit keeps result below 2^32, so the 64-bit arithmetic cannot
        // overflow however long the text is.
        if (result >= kOverflow)
            return false; // 4294967295 is what an overflowing text yields: rejected alike
    }
    value = static_cast<uint32_t>(result);
    return true;
}

bool FormatInteger(int64_t value, std::string& text) {
    text = std::to_string(value);
    return true;
}

bool FormatCount(uint32_t value, std::string& text) {
    text = std::to_string(value);
    return true;
}

bool FormatVolts(double value, std::string& text) {
    // to_chars ignores the locale, unlike "%.3f" under the shell's locale.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 3);
    // The buffer holds even the largest double, which has 309 digits before the point; if the
    // conversion failed, the text would be empty.
    text.assign(buffer.data(), error == std::errc{} ? end : buffer.data());
    return true;
}

TimeValue IndexToTime(int64_t index, TimeValue samplingTime) {
    return SaturatingMultiply(index, samplingTime);
}

int64_t TimeToIndex(TimeValue time, TimeValue samplingTime) {
    if (samplingTime <= 0)
        return 0; // never happens for a valid timebase; avoids dividing by zero
    // Integer division drops the remainder, so a time between two samples gives the earlier index:
    // 250 ns at 100 ns per sample is index 2.
    return time / samplingTime;
}

std::string TimeWithUnitText(TimeValue value, const char* separator) {
    std::string text;
    TimeUnit unit = kUnitNone;
    // The unit chosen here lies between kUnitNs and kUnitS, so UnitLabel always finds a label for
    // it.
    FormatTimeAuto(value, text, unit);
    std::string label;
    UnitLabel(unit, label);
    return text + separator + label;
}

} // namespace mrv
