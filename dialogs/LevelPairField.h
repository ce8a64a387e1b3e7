#pragma once
#include <string>

namespace mrv {

// The initial and final values of the ramp and exponential dialogs. Each must
// parse (a failed one counts as 0); equal values give no shape at all, so the
// pair is then invalid as a whole.
struct LevelPairCheck {
    double initial = 0.0;
    double final = 0.0;
    bool initialValid = false;
    bool finalValid = false;
};

LevelPairCheck CheckLevelPair(const std::string& initialText, const std::string& finalText);

} // namespace mrv
