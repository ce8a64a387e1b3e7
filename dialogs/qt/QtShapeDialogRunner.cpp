/*
 * Maps each shape kind to its dialog and runs it over the stored parent, returning true when the
 * dialog is accepted. The formula dialog takes a detour through RunFormula, because its values are
 * kept between runs, in the profile when one is set and in formula_ as well.
 */
#include "dialogs/qt/QtShapeDialogRunner.h"

#include "app/FormulaProfile.h"
#include "dialogs/qt/CDcDlg.h"
#include "dialogs/qt/CExpDlg.h"
#include "dialogs/qt/CExternalDlg.h"
#include "dialogs/qt/CFormulaDlg.h"
#include "dialogs/qt/CManualDlg.h"
#include "dialogs/qt/CNoiseDlg.h"
#include "dialogs/qt/CRampDlg.h"
#include "dialogs/qt/CRectangleDlg.h"
#include "dialogs/qt/CSinDlg.h"

namespace mrv {

bool QtShapeDialogRunner::Run(ShapeDialogKind kind, const ShapeDialogRequest& request,
                              DialogSettings& settings, ShapeDialogResult& result) {
    switch (kind) {
    case ShapeDialogKind::Sine:
        return CSinDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Pulse:
        return CRectangleDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Dc:
        return CDcDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Ramp:
        return CRampDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Exp:
        return CExpDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Noise:
        return CNoiseDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Modify:
        return CManualDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::External:
        return CExternalDlg::Run(parent_, request, settings, result);
    case ShapeDialogKind::Formula:
        return RunFormula(request, settings, result);
    // A kind without a dialog here gives the same answer as a cancelled one.
    default:
        return false;
    }
}

bool QtShapeDialogRunner::RunFormula(const ShapeDialogRequest& request, DialogSettings& settings,
                                     ShapeDialogResult& result) {
    // With a profile the values are read afresh on each run and formula_ is not consulted. The
    // dialog works on this local copy, so cancelling discards it and changes neither store.
    FormulaSettings formula = profile_ ? ReadFormulaSettings(*profile_) : formula_;
    if (!CFormulaDlg::Run(parent_, request, settings, formula, result)) {
        return false;
    }
    // Kept even when a profile is set, so the last accepted values carry on if the profile is
    // later taken away with SetProfile(nullptr).
    formula_ = formula;
    if (profile_) {
        WriteFormulaSettings(*profile_, formula);
    }
    return true;
}

} // namespace mrv
