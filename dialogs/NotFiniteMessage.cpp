/*
 * Builds a two-line message: the caller's text, then a Japanese line giving a sample's time and
 * index.
 */
#include "dialogs/NotFiniteMessage.h"

#include "core/NumericText.h"

namespace mrv {

std::string NotFiniteMessage(const char* message, TimeValue time, uint64_t index) {
    return std::string(message) + "\n最初の位置: t = " + TimeWithUnitText(time, " ") +
           "（i = " + std::to_string(index) + "）";
}

} // namespace mrv
