/*
 * Stamps the settings with the version text, then turns the stored instance limit into a number
 * from 1 to 255.
 */
#include "app/StartupSettings.h"

#include <string>

#include "core/NumericText.h"

namespace mrv {

int32_t ApplyStartupSettings(Profile& profile) {
    // Compared first, so a matching version causes no write.
    if (profile.ReadString(kVersionSection, kVersionKey, "") != kVersionText)
        profile.WriteString(kVersionSection, kVersionKey, kVersionText);

    const std::string stored = profile.ReadString(kInstanceSection, kMaxNumberKey, "");
    if (stored.empty()) {
        profile.WriteString(kInstanceSection, kMaxNumberKey, "1");
        return 1;
    }
    uint32_t count = 0;
    // The range is checked while the count is unsigned, so the cast below cannot overflow; a count
    // of 300 gives 1.
    if (!ParseCountText(stored, count) || count == 0 ||
        count > static_cast<uint32_t>(kMaxInstanceNumber))
        return 1;
    return static_cast<int32_t>(count);
}

} // namespace mrv
