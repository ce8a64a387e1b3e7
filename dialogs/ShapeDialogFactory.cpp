#include "dialogs/ShapeDialogFactory.h"

#include "dialogs/PulseDialog.h"
#include "dialogs/SineDialog.h"

namespace mrv {

std::unique_ptr<ShapeDialog> MakeShapeDialog(ShapeDialogKind kind, DialogHost& host,
                                             const ShapeDialogRequest& request,
                                             const DialogSettings& settings) {
    switch (kind) {
    case ShapeDialogKind::Sine:
        return std::make_unique<SineDialog>(host, request, settings.sine);
    case ShapeDialogKind::Pulse:
        return std::make_unique<PulseDialog>(host, request, settings.pulse);
    default:
        return nullptr;
    }
}

} // namespace mrv
