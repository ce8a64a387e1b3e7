/*
 * Parses two levels and marks which of them can be used.
 */
#include "dialogs/LevelPairField.h"

#include "core/NumericText.h"

namespace mrv {

LevelPairCheck CheckLevelPair(const std::string& initialText, const std::string& finalText) {
    LevelPairCheck check;
    check.initialValid = ParseRealText(initialText, check.initial);
    if (!check.initialValid) {
        check.initial = 0.0;
    }
    check.finalValid = ParseRealText(finalText, check.final);
    if (!check.finalValid) {
        check.final = 0.0;
    }
    // Compared after the fallback to 0, so "abc" with "0" fails both, while "abc" with "5" fails
    // only the initial value.
    if (check.initial == check.final) {
        check.initialValid = false;
        check.finalValid = false;
    }
    return check;
}

} // namespace mrv
