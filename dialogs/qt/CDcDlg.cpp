/*
 * Lays the DC value's controls into the common shape dialog layout and runs the result as the Dc
 * kind.
 */
#include "dialogs/qt/CDcDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CDcDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // Labels and mark share y 134 while the edit starts at 132: heights 8 and 12 then both centre
    // on 138. createY 154 leaves 10 below the edit, which ends at 144.
    static const DialogLayout layout =
        MakeShapeDialogLayout({.createY = 154, .editStartListHeight = 61, .periodListHeight = 68},
                              {
                                  {kNone, K::LabelRight, "直流値", 16, 134, 24, 8},
                                  {kNone, K::LabelRight, "(v0)：", 40, 134, 16, 8},
                                  {1002, K::Edit, "", 57, 132, 50, 12},
                                  {kNone, K::Label, "V", 111, 134, 20, 8},
                              },
                              {InvalidMark(1093, 134)});
    return layout;
}

bool CDcDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                 ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Dc, request, settings, result);
}

} // namespace mrv
