/*
 * Puts a multi-line expression field and a short syntax help into the common shape dialog layout
 * and runs it as the Formula kind.
 */
#include "dialogs/qt/CFormulaDlg.h"

#include "dialogs/FormulaDialog.h"
#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CFormulaDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The field ends at 68 + 112 = 180 and the help runs from 184 to 232, just above createY 238.
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.createY = 238, .sketch = false},
        {
            // The field and the help below it end clear of the preview's voltage labels.
            {kNone, K::Label, "数式：", 17, 58, 40, 8},
            {FormulaDialog::kIdExpression, K::MultiLineEdit, "", 17, 68, 106, 112},
            {kNone, K::Label,
             "変数  t T x i N dt v\n定数  pi e\n接尾辞  p n u m k M\n例  2*sin(2*pi*1k*t)\n"
             "      *exp(-t/2m)",
             17, 184, 108, 48},
        },
        {InvalidMark(FormulaDialog::kIdExpressionMark, 58)});
    return layout;
}

bool CFormulaDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                      FormulaSettings& formula, ShapeDialogResult& result) {
    // The expression's settings travel separately from the shared settings, as an extra last
    // argument passed by address.
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Formula, request, settings,
                                result, &formula);
}

} // namespace mrv
