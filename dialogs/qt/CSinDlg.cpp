/*
 * Lays out the sine dialog's own rows (period, delay or start phase, amplitude, offset, repeat
 * count) and runs the dialog modally. The rows go through MakeShapeDialogLayout, which adds the
 * common controls, and the result goes to RunShapeDialogWindow with the Sine kind, so the table
 * and the model meet there by control id.
 */
#include "dialogs/qt/CSinDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CSinDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The default height is enough here: the button ends at 234 + 14 = 248 and the group frame at
    // 283 - 7 = 276. Radio 1170 has no symbol label beside it, so its caption takes the full width
    // up to the edit field, 16 + 41 = 57.
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.createY = 234},
        {
            {kNone, K::LabelRight, "周期", 16, 134, 22, 8},
            {kNone, K::LabelRight, "(t1)：", 40, 134, 16, 8},
            {1013, K::Edit, "", 57, 132, 50, 12},
            {1014, K::DropList, "", 111, 132, 26, 61},
            {1165, K::RadioFirst, "遅延", 16, 149, 24, 10},
            {kNone, K::LabelRight, "(t0)：", 40, 150, 16, 8},
            {1015, K::Edit, "", 57, 148, 50, 12},
            {1016, K::DropList, "", 111, 148, 26, 54},
            {1170, K::Radio, "開始位相：", 16, 165, 41, 10},
            {1168, K::Edit, "", 57, 164, 50, 12},
            {kNone, K::Label, "度", 111, 166, 20, 8},
            {kNone, K::LabelRight, "振幅", 16, 182, 22, 8},
            {kNone, K::LabelRight, "(v1)：", 40, 182, 16, 8},
            {1001, K::Edit, "", 57, 180, 50, 12},
            {kNone, K::Label, "V", 111, 182, 20, 8},
            {kNone, K::LabelRight, "ｵﾌｾｯﾄ", 16, 198, 22, 8},
            {kNone, K::LabelRight, "(v0)：", 40, 198, 16, 8},
            {1002, K::Edit, "", 57, 196, 50, 12},
            {kNone, K::Label, "V", 111, 198, 20, 8},
            {kNone, K::LabelRight, "繰り返し：", 17, 214, 38, 8},
            {1024, K::Edit, "", 57, 212, 50, 12},
            {kNone, K::Label, "回", 111, 214, 20, 8},
        },
        {InvalidMark(1120, 134), InvalidMark(1121, 150), InvalidMark(1171, 166),
         InvalidMark(1122, 182), InvalidMark(1093, 198), InvalidMark(1123, 214)});
    return layout;
}

bool CSinDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                  ShapeDialogResult& result) {
    // The kind must match the table, since it alone decides which model is created for these
    // controls.
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Sine, request, settings, result);
}

} // namespace mrv
