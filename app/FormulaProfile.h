#pragma once
#include "core/Profile.h"
#include "dialogs/FormulaSettings.h"

namespace mrv {

// The formula dialog's remembered values in the settings file, section
// "Formula": the expression (line breaks kept), the span length in ns and its
// unit. Missing or unreadable keys give the dialog's first values.
FormulaSettings ReadFormulaSettings(const Profile& profile);
// False when the settings file did not take them.
bool WriteFormulaSettings(Profile& profile, const FormulaSettings& settings);

} // namespace mrv
