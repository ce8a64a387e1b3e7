#include "dialogs/qt/CExpDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CExpDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        483,
        283,
        {
            {kNone, K::LabelRight, "編集開始：", 17, 10, 38, 8},
            {1000, K::Edit, "", 57, 8, 50, 12},
            {1037, K::DropList, "", 111, 8, 26, 51},
            {1018, K::Button, "置換", 163, 7, 50, 14},
            {1019, K::Button, "加算", 223, 7, 50, 14},
            {1020, K::Button, "減算", 283, 7, 50, 14},
            {1021, K::Button, "乗算", 343, 7, 50, 14},
            {kNone, K::GroupFrame, "", 7, 24, 469, 252},
            {kNone, K::LabelRight, "期間：", 17, 40, 38, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {1004, K::Frame, "", 163, 48, 303, 209},
            {1162, K::Frame, "", 17, 54, 120, 74},
            {kNone, K::LabelRight, "初期値", 16, 134, 24, 8},
            {kNone, K::LabelRight, "(v0)：", 40, 134, 16, 8},
            {1035, K::Edit, "", 57, 132, 50, 12},
            {kNone, K::Label, "V", 111, 134, 20, 8},
            {kNone, K::LabelRight, "最終値", 16, 150, 24, 8},
            {kNone, K::LabelRight, "(v1)：", 40, 150, 16, 8},
            {1036, K::Edit, "", 57, 148, 50, 12},
            {kNone, K::Label, "V", 111, 150, 20, 8},
            {kNone, K::LabelRight, "時定数", 16, 166, 24, 8},
            {kNone, K::LabelRight, "(τ)：", 40, 166, 16, 8},
            {1007, K::Edit, "", 57, 164, 50, 12},
            {1009, K::DropList, "", 111, 164, 26, 51},
            {1125, K::Button, "作成", 57, 186, 50, 14},
            {1022, K::Label, "StartTime", 163, 262, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 262, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1134, K::Label, "×", 8, 134, 8, 8},
            {1132, K::Label, "×", 8, 150, 8, 8},
            {1135, K::Label, "×", 8, 166, 8, 8},
        },
    };
    return layout;
}

bool CExpDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                  ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Exp, request, settings, result);
}

} // namespace mrv
