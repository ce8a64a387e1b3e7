#pragma once
#include <cstdint>

#include "core/Profile.h"

namespace mrv {

inline constexpr const char* kSettingsFileName = "MRV.INI";
inline constexpr const char* kVersionSection = "MRV";
inline constexpr const char* kVersionKey = "Version";
inline constexpr const char* kVersionText = "1.0";
inline constexpr const char* kInstanceSection = "MORAV-72";
inline constexpr const char* kMaxNumberKey = "MaxNumber";
inline constexpr int32_t kMaxInstanceNumber = 255;

// Brings the settings version up to date and reads how many instances may
// run. A missing or empty "MaxNumber" is written as "1"; any other value that
// is not a count from 1 to 255 counts as 1 but stays in the file, so a user's
// edit is never lost.
int32_t ApplyStartupSettings(Profile& profile);

} // namespace mrv
