#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "正弦波の作成" (dialog 135): the sine dialog's window.
class CSinDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.sine and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
