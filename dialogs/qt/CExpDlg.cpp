/*
 * Adds the start value, end value and time constant to the common shape dialog layout and runs it
 * as the Exp kind.
 */
#include "dialogs/qt/CExpDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CExpDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The three rows are 16 apart, with labels and marks at 134, 150 and 166 and each edit 2
    // higher; a moved row must take its mark along. The last row has a unit list where the others
    // have a fixed "V". createY 186 is 10 below the last edit, 164 + 12 = 176.
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.createY = 186},
        {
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
        },
        {InvalidMark(1134, 134), InvalidMark(1132, 150), InvalidMark(1135, 166)});
    return layout;
}

bool CExpDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                  ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Exp, request, settings, result);
}

} // namespace mrv
