/*
 * Sorts command numbers into shape and view commands by searching the two tables of the header.
 */
#include "app/FrameCommands.h"

#include <algorithm>
#include <iterator>

namespace mrv {

// On false, kind is left as it was.
bool ShapeKindOfCommand(CommandId id, ShapeDialogKind& kind) {
    const auto* found = std::find(std::begin(kShapeCommands), std::end(kShapeCommands), id);
    if (found == std::end(kShapeCommands))
        return false;
    // The position in the table is the kind, so kShapeCommands and ShapeDialogKind must keep the
    // same order: kShapePulse stands at index 1 and gives the kind whose value is 1.
    kind = static_cast<ShapeDialogKind>(found - std::begin(kShapeCommands));
    return true;
}

bool IsViewCommand(CommandId id) {
    return std::find(std::begin(kViewCommands), std::end(kViewCommands), id) !=
           std::end(kViewCommands);
}

bool IsShapeDialogAvailable(ShapeDialogKind kind) {
    // Each dialog joins here when its window exists.
    switch (kind) {
    case ShapeDialogKind::Sine:
    case ShapeDialogKind::Pulse:
    case ShapeDialogKind::Dc:
    case ShapeDialogKind::Ramp:
    case ShapeDialogKind::Exp:
    case ShapeDialogKind::Noise:
    case ShapeDialogKind::Modify:
    case ShapeDialogKind::External:
    case ShapeDialogKind::Formula:
        return true;
    default:
        return false;
    }
}

} // namespace mrv
