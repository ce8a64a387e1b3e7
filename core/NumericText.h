#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/TimeValue.h"

namespace mrv {

// Conversions between the texts users type and the values the program keeps.
// Times never pass through floating point: the decimal point is moved. None
// of these shows anything; each reports success and the caller decides what
// to say. On failure the output is not meaningful unless noted.

// Digits only, with at most one leading '-' (allowMinus) and one inner '.'
// (allowPoint), and at least one digit.
bool IsNumericText(std::string_view text, bool allowMinus, bool allowPoint);

// '5.' -> '5.0', '.5' -> '0.5', '-.5' -> '-0.5'; anything else unchanged.
void CompleteDecimalText(std::string& text);

// text in unit 0..3 ("nS".."S") -> nanoseconds. Fails on more fractional
// digits than the unit can hold; saturates at the 64-bit limits.
bool ParseTimeText(std::string_view text, TimeUnit unit, TimeValue& value);

// As ParseTimeText, and also "M" (4) and "H" (5), which are parsed in seconds
// and scaled, saturating at the 64-bit limits. For the total time lists.
bool ParseTotalTimeText(std::string_view text, TimeUnit unit, TimeValue& value);

// value x factor, clamped to the 64-bit range instead of overflowing.
TimeValue SaturatingMultiply(TimeValue value, int64_t factor);

// Shortest exact text of value in the largest of "nS".."S" that keeps a
// nonzero digit before the point. Always succeeds.
bool FormatTimeAuto(TimeValue value, std::string& text, TimeUnit& unit);

// value written in unit 0..3, exact, trailing zeros dropped. Unit -1 gives
// '' and false.
bool FormatTimeInUnit(TimeValue value, TimeUnit unit, std::string& text);

// "nS", "uS", "mS", "S" for 0..3; "？" and false otherwise.
bool UnitLabel(TimeUnit unit, std::string& text);

// FormatTimeAuto's text, the separator and its unit's label: "1.5" "mS".
std::string TimeWithUnitText(TimeValue value, const char* separator = "");

// Decimal real with an optional exponent letter E or D (either case).
bool ParseRealText(std::string_view text, double& value);

// Digits only, 0 to 4294967294.
bool ParseCountText(std::string_view text, uint32_t& value);

bool FormatInteger(int64_t value, std::string& text);
bool FormatCount(uint32_t value, std::string& text);

// Three decimals, as "%.3f".
bool FormatVolts(double value, std::string& text);

// index x samplingTime, in 64-bit arithmetic.
TimeValue IndexToTime(int64_t index, TimeValue samplingTime);

// time / samplingTime truncating toward zero; samplingTime > 0.
int64_t TimeToIndex(TimeValue time, TimeValue samplingTime);

} // namespace mrv
