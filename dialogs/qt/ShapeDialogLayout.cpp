/*
 * Assembles the control table of a shape dialog from the common block and the caller's own rows
 * and marks. Positions in the common block derive from the placement values, so a dialog that
 * changes its height or preview size keeps the frame and time labels aligned. The order of
 * insertion matters, as it gives the tab order.
 */
#include "dialogs/qt/ShapeDialogLayout.h"

#include "dialogs/ShapeDialog.h"

namespace mrv {

namespace {
using S = ShapeDialog;
using K = ControlKind;
constexpr int32_t kNone = kNoControlId;
} // namespace

ControlLayout InvalidMark(int32_t id, int32_t y) {
    // The mark spans x 8 to 16, just left of where the dialogs' row labels start.
    return {id, K::Label, "×", 8, y, 8, 8};
}

DialogLayout MakeShapeDialogLayout(const ShapeLayoutPlacement& p, std::vector<ControlLayout> rows,
                                   std::vector<ControlLayout> marks,
                                   std::vector<ControlLayout> leadingRows) {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 483, p.height, {}};
    auto& c = layout.controls;
    c.push_back({kNone, K::LabelRight, "編集開始：", 17, 10, 38, 8});
    c.push_back({S::kIdEditStart, K::Edit, "", 57, 8, 50, 12});
    c.push_back({S::kIdEditStartUnit, K::DropList, "", 111, 8, 26, p.editStartListHeight});
    const int32_t combineIds[4] = {S::kIdReplace, S::kIdAdd, S::kIdSubtract, S::kIdMultiply};
    const char* combineCaptions[4] = {"置換", "加算", "減算", "乗算"};
    for (int i = 0; i < 4; ++i) {
        // Buttons are 50 wide with gaps of 10; with previewX at 163 they start at 163, 223, 283
        // and 343.
        c.push_back({combineIds[i], K::Button, combineCaptions[i], p.previewX + 60 * i, 7, 50, 14});
    }
    // The 31 is the frame's top of 24 plus the margin of 7 below it.
    c.push_back({kNone, K::GroupFrame, "", 7, 24, 469, p.height - 31});
    c.insert(c.end(), leadingRows.begin(), leadingRows.end());
    // The label's right edge stays at 55, 2 short of the field, whatever its width: a width of 38
    // starts it at 17.
    c.push_back({kNone, K::LabelRight, p.periodLabel, 55 - p.periodLabelWidth, p.periodY + 2,
                 p.periodLabelWidth, 8});
    c.push_back({S::kIdPeriod, K::Edit, "", 57, p.periodY, 50, 12});
    c.push_back({S::kIdPeriodUnit, K::DropList, "", 111, p.periodY, 26, p.periodListHeight});
    c.push_back({S::kIdPreview, K::Frame, "", p.previewX, 48, p.previewWidth, p.previewHeight});
    if (p.sketch) {
        c.push_back({S::kIdSketch, K::Frame, "", 17, 54, 120, 74});
    }
    c.insert(c.end(), rows.begin(), rows.end());
    if (p.create) {
        c.push_back({p.createId, K::Button, p.createCaption, 57, p.createY, 50, 14});
    }
    // With the default height of 209 this gives 48 + 209 + 5 = 262.
    const int32_t timesY = 48 + p.previewHeight + 5;
    c.push_back({S::kIdStartTime, K::Label, "StartTime", p.previewX, timesY, 70, 8});
    c.push_back(
        {S::kIdEndTime, K::LabelRight, "EndTime", p.previewX + p.previewWidth - 70, timesY, 70, 8});
    c.push_back(InvalidMark(S::kIdEditStartMark, 10));
    c.push_back(InvalidMark(S::kIdPeriodMark, p.periodY + 2));
    c.insert(c.end(), marks.begin(), marks.end());
    return layout;
}

} // namespace mrv
