#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "直流波形の作成" (dialog 145): the DC dialog's window.
class CDcDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.dc and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
