#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "ランダムノイズの作成" (dialog 151): the noise dialog's window.
class CNoiseDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.noise and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
