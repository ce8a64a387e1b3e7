/*
 * Puts the amplitude, its unit list and two read-only fields into the common shape dialog layout
 * and runs it as the Noise kind.
 */
#include "dialogs/qt/CNoiseDlg.h"

#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CNoiseDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The widened list ends at 111 + 41 = 152, so it stays clear of the preview at 174. Widening
    // it further uses up that gap of 22.
    static const DialogLayout layout = MakeShapeDialogLayout(
        {.createY = 98, .previewX = 174, .previewWidth = 292, .sketch = false},
        {
            {kNone, K::LabelRight, "振幅：", 17, 62, 39, 8},
            {1001, K::Edit, "", 57, 60, 50, 12},
            // Wider than drawn: "mV p-p" must clear the list's arrow.
            {1007, K::DropList, "", 111, 60, 41, 51},
            {1163, K::ReadOnlyEdit, "", 57, 76, 50, 12},
            {1164, K::ReadOnlyEdit, "", 111, 76, 27, 12},
        },
        {InvalidMark(1133, 62)});
    return layout;
}

bool CNoiseDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Noise, request, settings,
                                result);
}

} // namespace mrv
