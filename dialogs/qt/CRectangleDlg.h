#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "矩形波の作成" (dialog 143): the pulse dialog's window.
class CRectangleDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.pulse and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
