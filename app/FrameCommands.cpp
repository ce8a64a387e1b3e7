#include "app/FrameCommands.h"

#include <algorithm>
#include <iterator>

namespace mrv {

bool ShapeKindOfCommand(CommandId id, ShapeDialogKind& kind) {
    const auto* found = std::find(std::begin(kShapeCommands), std::end(kShapeCommands), id);
    if (found == std::end(kShapeCommands))
        return false;
    kind = static_cast<ShapeDialogKind>(found - std::begin(kShapeCommands));
    return true;
}

bool IsViewCommand(CommandId id) {
    return std::find(std::begin(kViewCommands), std::end(kViewCommands), id) !=
           std::end(kViewCommands);
}

} // namespace mrv
