// A recipe step's modification dialog: the copy, then the operations in order.
#include "dialogs/ModifyDialog.h"
#include "recipe/RecipeShapeRunner.h"

namespace mrv {

// Operations run in the order they stand on the line, each on the result of the one before. A
// failure can leave earlier ones made; the editor restores the samples then.
bool RecipeShapeRunner::CopyAndModify(ShapeDialog& dialog, RecipeHost& host) {
    if (!dialog.State(ModifyDialog::kIdCopy).enabled) {
        return Fail("copy= and period= do not give a span to copy");
    }
    dialog.Clicked(ModifyDialog::kIdCopy);
    if (!Drain(host)) {
        return false;
    }
    if (!dialog.PreviewCurrent()) {
        return Fail("the copy could not be made");
    }
    for (const RecipeWord& word : line_->words) {
        const ShapeOperation* operation = FindShapeOperation(*step_, word.key);
        // Words such as at, period and mode are not operations and were typed earlier.
        if (operation == nullptr) {
            continue;
        }
        // The dialog is told the state of each radio, so that just this operation's is checked
        // before its click.
        for (const ShapeOperation& other : step_->operations) {
            dialog.ReadChecked(other.radioId, other.radioId == operation->radioId);
        }
        dialog.Clicked(operation->radioId);
        if (operation->editId != 0) {
            dialog.TextChanged(operation->editId, word.value);
            // The mark is read right after typing, because the next operation may use the same
            // field.
            if (dialog.State(operation->markId).visible) {
                return Fail(word.key + "=" + word.value + " is not valid: " + operation->rule);
            }
        }
        if (!dialog.State(ModifyDialog::kIdExecute).enabled) {
            return Fail(word.key + " could not be applied");
        }
        dialog.Clicked(ModifyDialog::kIdExecute);
        if (!Drain(host)) {
            return false;
        }
    }
    return true;
}

} // namespace mrv
