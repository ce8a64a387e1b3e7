#pragma once
#include <cstdint>
#include <vector>

#include "dialogs/ShapeDialog.h"
#include "gui/DialogLayout.h"

namespace mrv {

// Where a shape dialog's common block sits; the defaults are the usual
// places, a dialog states only what differs.
struct ShapeLayoutPlacement {
    int32_t height = 283; // client height; the group frame ends 7 above it
    int32_t createY = 0;  // the create button, always at x 57
    bool create = true;   // the modification dialog copies instead
    // The period's label, right-aligned against its field.
    const char* periodLabel = "期間：";
    int32_t periodLabelWidth = 38;
    int32_t periodY = 38; // the period's field; its label and mark sit 2 lower
    // The preview; StartTime and the first combine button line up with it.
    int32_t previewX = 163;
    int32_t previewWidth = 303;
    int32_t previewHeight = 209; // StartTime and EndTime sit 5 below it
    // The button that computes the span.
    int32_t createId = ShapeDialog::kIdCreate;
    const char* createCaption = "作成";
    bool sketch = true; // the sketch area at the left
    // Heights of the opened unit lists.
    int32_t editStartListHeight = 51;
    int32_t periodListHeight = 51;
};

// A shape dialog's window: the block every shape dialog shares (edit start,
// the combine buttons, the group frame, period, preview and sketch areas,
// "作成", StartTime and EndTime, the two marks) around the dialog's own
// rows and marks. Tab order: edit start, combine buttons, the leading rows,
// period, the own rows, "作成".
DialogLayout MakeShapeDialogLayout(const ShapeLayoutPlacement& placement,
                                   std::vector<ControlLayout> rows,
                                   std::vector<ControlLayout> marks,
                                   std::vector<ControlLayout> leadingRows = {});

// The "×" shown left of a field at row y when it is invalid.
ControlLayout InvalidMark(int32_t id, int32_t y);

} // namespace mrv
