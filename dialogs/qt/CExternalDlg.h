#pragma once
#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "外部データの変換" (dialog 159): the external data dialog's window. Files
// dropped on it are loaded.
class CExternalDlg {
public:
    static const DialogLayout& Layout();
    // Runs it modally over parent; true on OK with settings.external and result set.
    static bool Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);
};

} // namespace mrv
