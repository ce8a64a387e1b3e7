#include "dialogs/qt/QtShapeDialogRunner.h"

#include "dialogs/qt/CSinDlg.h"

namespace mrv {

bool QtShapeDialogRunner::Run(ShapeDialogKind kind, const ShapeDialogRequest& request,
                              DialogSettings& settings, ShapeDialogResult& result) {
    switch (kind) {
    case ShapeDialogKind::Sine:
        return CSinDlg::Run(parent_, request, settings, result);
    default:
        return false;
    }
}

} // namespace mrv
