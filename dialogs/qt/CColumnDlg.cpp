#include "dialogs/qt/CColumnDlg.h"

#include "dialogs/ColumnChoiceDialog.h"
#include "gui/DialogWindow.h"

namespace mrv {

const DialogLayout& CColumnDlg::Layout() {
    using K = ControlKind;
    using D = ColumnChoiceDialog;
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        300,
        150,
        {
            {D::kIdList, K::ReportList, D::kListCaptions, 7, 7, 286, 104},
            {D::kIdUseTime, K::CheckBox, "", 7, 116, 180, 10},
            {D::kIdOk, K::Button, "OK", 179, 130, 54, 14},
            {D::kIdCancel, K::Button, "ｷｬﾝｾﾙ", 239, 130, 54, 14},
        },
    };
    return layout;
}

bool CColumnDlg::Run(QWidget* parent, const ColumnChoiceRequest& request,
                     ColumnChoiceAnswer& answer) {
    DialogWindow window(Layout(), parent);
    ColumnChoiceDialog model(window, request);
    if (window.Run(model) != DialogResult::Ok) {
        return false;
    }
    answer = model.Answer();
    return true;
}

} // namespace mrv
