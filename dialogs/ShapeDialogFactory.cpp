/*
 * Turns a dialog kind into a newly built editing model. The host and the request go to each model
 * along with that kind's own block of the remembered settings, while the formula dialog takes the
 * separate formula argument. The caller owns the returned model.
 */
#include "dialogs/ShapeDialogFactory.h"

#include "dialogs/DcDialog.h"
#include "dialogs/ExpDialog.h"
#include "dialogs/ExternalDialog.h"
#include "dialogs/FormulaDialog.h"
#include "dialogs/ModifyDialog.h"
#include "dialogs/NoiseDialog.h"
#include "dialogs/PulseDialog.h"
#include "dialogs/RampDialog.h"
#include "dialogs/SineDialog.h"

namespace mrv {

std::unique_ptr<ShapeDialog> MakeShapeDialog(ShapeDialogKind kind, DialogHost& host,
                                             const ShapeDialogRequest& request,
                                             const DialogSettings& settings,
                                             const FormulaSettings& formula) {
    // One case runs per call, so a Sine request is built from settings.sine and leaves the other
    // blocks and formula unread.
    switch (kind) {
    case ShapeDialogKind::Sine:
        return std::make_unique<SineDialog>(host, request, settings.sine);
    case ShapeDialogKind::Pulse:
        return std::make_unique<PulseDialog>(host, request, settings.pulse);
    case ShapeDialogKind::Dc:
        return std::make_unique<DcDialog>(host, request, settings.dc);
    case ShapeDialogKind::Ramp:
        return std::make_unique<RampDialog>(host, request, settings.ramp);
    case ShapeDialogKind::Exp:
        return std::make_unique<ExpDialog>(host, request, settings.exp);
    case ShapeDialogKind::Noise:
        return std::make_unique<NoiseDialog>(host, request, settings.noise);
    case ShapeDialogKind::Modify:
        return std::make_unique<ModifyDialog>(host, request, settings.modify);
    case ShapeDialogKind::External:
        return std::make_unique<ExternalDialog>(host, request, settings.external);
    case ShapeDialogKind::Formula:
        return std::make_unique<FormulaDialog>(host, request, formula);
    // A kind value outside the cases above also ends here, so a caller has to test the pointer
    // before using it.
    default:
        return nullptr;
    }
}

} // namespace mrv
