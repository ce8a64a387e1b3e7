#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "指数関数波形の作成" (dialog 149): the exponential dialog's window.
class CExpDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.exp and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
