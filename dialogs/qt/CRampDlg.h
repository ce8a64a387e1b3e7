#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "ランプ波形の作成" (dialog 147): the ramp dialog's window.
class CRampDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.ramp and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
