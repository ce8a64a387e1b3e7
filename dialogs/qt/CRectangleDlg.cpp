/*
 * Lays out the pulse dialog's own rows (times t1 to t4, voltages v1 and v2, a choice between t0
 * and v0, a repeat count) and runs the dialog modally. MakeShapeDialogLayout puts the controls
 * common to the shape dialogs around these rows. Run then hands the finished table to
 * RunShapeDialogWindow, where the Pulse kind selects the model that works on the controls.
 */
#include "dialogs/qt/CRectangleDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each mark sits 2 below the top of its row's edit field: edit 1028 is at y 132 and
// its mark 1127 at 134. Moving a row therefore means moving its mark too.
const DialogLayout& CRectangleDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The extra height makes room for the create button: it ends at 282 + 14 = 296, inside the
    // group frame, which ends at 313 - 7 = 306. With the default height of 283 the frame would end
    // at 276, above the button.
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.height = 313, .createY = 282},
        {
            {kNone, K::LabelRight, "時間", 16, 134, 24, 8},
            {kNone, K::LabelRight, "(t1)：", 40, 134, 16, 8},
            {1028, K::Edit, "", 57, 132, 50, 12},
            {1026, K::DropList, "", 111, 132, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 150, 24, 8},
            {kNone, K::LabelRight, "(t2)：", 40, 150, 16, 8},
            {1033, K::Edit, "", 57, 148, 50, 12},
            {1034, K::DropList, "", 111, 148, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 166, 24, 8},
            {kNone, K::LabelRight, "(t3)：", 40, 166, 16, 8},
            {1039, K::Edit, "", 57, 164, 50, 12},
            {1040, K::DropList, "", 111, 164, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 182, 24, 8},
            {kNone, K::LabelRight, "(t4)：", 40, 182, 16, 8},
            {1035, K::Edit, "", 57, 180, 50, 12},
            {1036, K::DropList, "", 111, 180, 26, 51},
            {kNone, K::LabelRight, "電圧", 16, 198, 24, 8},
            {kNone, K::LabelRight, "(v1)：", 40, 198, 16, 8},
            {1151, K::Edit, "", 57, 196, 50, 12},
            {kNone, K::Label, "V", 111, 198, 20, 8},
            {kNone, K::LabelRight, "電圧", 16, 214, 24, 8},
            {kNone, K::LabelRight, "(v2)：", 40, 214, 16, 8},
            {1155, K::Edit, "", 57, 212, 50, 12},
            {kNone, K::Label, "V", 111, 214, 20, 8},
            {1165, K::RadioFirst, "時間", 16, 229, 26, 10},
            {kNone, K::LabelRight, "(t0)：", 40, 230, 16, 8},
            {1015, K::Edit, "", 57, 228, 50, 12},
            {1016, K::DropList, "", 111, 228, 26, 51},
            {1166, K::Radio, "電圧", 16, 245, 24, 10},
            {kNone, K::LabelRight, "(v0)：", 40, 246, 16, 8},
            {1153, K::Edit, "", 57, 244, 50, 12},
            {kNone, K::Label, "V", 111, 246, 20, 8},
            {kNone, K::LabelRight, "繰り返し：", 17, 262, 39, 8},
            {1024, K::Edit, "", 57, 260, 50, 12},
            {kNone, K::Label, "回", 111, 262, 20, 8},
        },
        {InvalidMark(1127, 134), InvalidMark(1128, 150), InvalidMark(1130, 166),
         InvalidMark(1129, 182), InvalidMark(1150, 198), InvalidMark(1154, 214),
         InvalidMark(1121, 230), InvalidMark(1134, 246), InvalidMark(1123, 262)});
    return layout;
}

bool CRectangleDlg::Run(QWidget* parent, const ShapeDialogRequest& request,
                        DialogSettings& settings, ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Pulse, request, settings,
                                result);
}

} // namespace mrv
