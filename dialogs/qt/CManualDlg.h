#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "波形の修正" (dialog 153): the modification dialog's window. The user draws
// on its preview with the left mouse button.
class CManualDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.modify and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
