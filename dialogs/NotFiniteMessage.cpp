#include "dialogs/NotFiniteMessage.h"

#include "core/NumericText.h"

namespace mrv {

std::string NotFiniteMessage(const char* message, TimeValue time, uint64_t index) {
    std::string text;
    TimeUnit unit = kUnitNone;
    std::string label;
    FormatTimeAuto(time, text, unit);
    UnitLabel(unit, label);
    return std::string(message) + "\n最初の位置: t = " + text + " " + label +
           "（i = " + std::to_string(index) + "）";
}

} // namespace mrv
