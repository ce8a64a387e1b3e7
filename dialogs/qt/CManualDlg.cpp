#include "dialogs/qt/CManualDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

// The upper block (edit start, combine buttons, preview, StartTime/EndTime)
// stands where it stands in the sine dialog; the copy fields (start, then
// period, in reading and tab order) and the arithmetic fill the left column,
// the copy's own times sit above the preview.
const DialogLayout& CManualDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.create = false,
         .periodLabel = "ｺﾋﾟｰ期間：",
         .periodLabelWidth = 42,
         .periodY = 54,
         .sketch = false},
        {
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
        },
        {InvalidMark(1136, 40), InvalidMark(1094, 109), InvalidMark(1096, 127),
         InvalidMark(1092, 163), InvalidMark(1093, 181)},
        {
            {kNone, K::LabelRight, "ｺﾋﾟｰ開始：", 13, 40, 42, 8},
            {1137, K::Edit, "", 57, 38, 50, 12},
            {1138, K::DropList, "", 111, 38, 26, 51},
        });
    return layout;
}

bool CManualDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                     ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Modify, request, settings,
                                result);
}

} // namespace mrv
