#include "dialogs/qt/CManualDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

// The upper block (edit start, combine buttons, period row, preview,
// StartTime/EndTime) stands where it stands in the sine dialog; the copy
// fields and the arithmetic fill the left column, the copy's own times sit
// above the preview.
const DialogLayout& CManualDlg::Layout() {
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
            {kNone, K::LabelRight, "ｺﾋﾟｰ期間：", 13, 40, 42, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {kNone, K::LabelRight, "ｺﾋﾟｰ開始：", 13, 56, 42, 8},
            {1137, K::Edit, "", 57, 54, 50, 12},
            {1138, K::DropList, "", 111, 54, 26, 51},
            {1034, K::Button, "コピー", 57, 72, 50, 14},
            {kNone, K::GroupFrame, "演算による修正", 15, 94, 123, 136},
            {1142, K::RadioFirst, "増幅", 19, 108, 48, 10},
            {1008, K::Edit, "", 68, 107, 40, 12},
            {kNone, K::Label, "倍", 111, 109, 10, 8},
            {1143, K::Radio, "レベルシフト", 19, 126, 48, 10},
            {1009, K::Edit, "", 68, 125, 40, 12},
            {kNone, K::Label, "V", 111, 127, 10, 8},
            {1144, K::Radio, "直流分除去", 19, 144, 48, 10},
            {1140, K::Radio, "上限リミッタ", 19, 162, 48, 10},
            {1006, K::Edit, "", 68, 161, 40, 12},
            {kNone, K::Label, "V", 111, 163, 10, 8},
            {1141, K::Radio, "下限リミッタ", 19, 180, 48, 10},
            {1007, K::Edit, "", 68, 179, 40, 12},
            {kNone, K::Label, "V", 111, 181, 10, 8},
            {1145, K::Button, "修正実行", 46, 204, 60, 14},
            {1025, K::Label, "CopyStartTime", 163, 38, 70, 8},
            {1024, K::LabelRight, "CopyEndTime", 396, 38, 70, 8},
            {1004, K::Frame, "", 163, 48, 303, 209},
            {1022, K::Label, "StartTime", 163, 262, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 262, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1136, K::Label, "×", 8, 56, 8, 8},
            {1094, K::Label, "×", 8, 109, 8, 8},
            {1096, K::Label, "×", 8, 127, 8, 8},
            {1092, K::Label, "×", 8, 163, 8, 8},
            {1093, K::Label, "×", 8, 181, 8, 8},
        },
    };
    return layout;
}

bool CManualDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                     ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Modify, request, settings,
                                result);
}

} // namespace mrv
