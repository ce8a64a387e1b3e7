#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "dialogs/FormulaSettings.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "数式" (dialog 171): the formula dialog's window.
class CFormulaDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with formula and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    FormulaSettings& formula, ShapeDialogResult& result);
};

} // namespace mrv
