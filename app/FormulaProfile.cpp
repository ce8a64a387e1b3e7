/*
 * Keeps the formula dialog's values as three text entries of one profile section. Reading starts
 * from a default FormulaSettings and replaces a number only if its text parses and lies in range,
 * so one bad entry does not spoil the others. Writing stores the same three keys.
 */
#include "app/FormulaProfile.h"

#include <charconv>
#include <string>

namespace mrv {

namespace {

const char* const kSection = "Formula";

// The whole text must be the number: "12" passes, while "12ns", " 12" and an empty text fail.
template <typename Integer> bool ReadInteger(const std::string& text, Integer& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

FormulaSettings ReadFormulaSettings(const Profile& profile) {
    FormulaSettings settings;
    settings.expression = profile.ReadString(kSection, "Expression", "");
    TimeValue period = 0;
    TimeUnit unit = kUnitNone;
    if (ReadInteger(profile.ReadString(kSection, "Period", ""), period) && period >= 0) {
        settings.period = period;
    }
    if (ReadInteger(profile.ReadString(kSection, "PeriodUnit", ""), unit) && unit >= kUnitNone &&
        unit <= kUnitS) {
        settings.periodUnit = unit;
    }
    return settings;
}

bool WriteFormulaSettings(Profile& profile, const FormulaSettings& settings) {
    // The results are joined only after all three writes, so one failure does not stop the others.
    const bool expression = profile.WriteString(kSection, "Expression", settings.expression);
    const bool period = profile.WriteString(kSection, "Period", std::to_string(settings.period));
    const bool unit =
        profile.WriteString(kSection, "PeriodUnit", std::to_string(settings.periodUnit));
    return expression && period && unit;
}

} // namespace mrv
