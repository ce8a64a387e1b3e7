#pragma once
#include <cstdint>
#include <string>

#include "core/TimeValue.h"

namespace mrv {

// Splits a time word's value such as '25ms' or '1.5us' into the number as the user would type
// it into a dialog's edit and the index of its unit in the dialog's list (ns, us, ms, s, and
// up to maxUnit: "m" or "min" for minutes and "h" for hours where the total time allows
// them; letters in any case). A bare zero needs no unit. The number itself is checked later
// by the dialog, with its own rules. False with the reason when the unit is missing or not
// offered.
bool SplitTimeValue(const std::string& value, TimeUnit maxUnit, std::string& number, TimeUnit& unit,
                    std::string& reason);

// "ns, us, ms or s": the units a list up to maxUnit offers, for messages.
std::string OfferedUnits(TimeUnit maxUnit);

// A whole number 0 to 4294967295, digits only.
bool ParseSeedText(const std::string& text, uint32_t& seed);

} // namespace mrv
