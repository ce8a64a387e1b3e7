#pragma once
#include <QWidget>

#include "dialogs/ColumnChoice.h"
#include "gui/DialogLayout.h"

namespace mrv {

// "列の選択" as a window: ColumnChoiceDialog in a layout of its own.
class CColumnDlg {
public:
    static const DialogLayout& Layout();
    // Runs modally over parent; false when the user cancels.
    static bool Run(QWidget* parent, const ColumnChoiceRequest& request,
                    ColumnChoiceAnswer& answer);
};

} // namespace mrv
