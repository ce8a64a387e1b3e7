#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ShapeDialogRunner.h"

namespace mrv {

// "作成" of the shape dialogs (ShapeDialog::kIdCreate).
inline constexpr int32_t kShapeCreateButton = 1125;

enum class ShapeFieldKind {
    Time,       // an edit with a time unit list
    Real,       // an edit of a real value (volts, degrees)
    Count,      // an edit of a whole count
    ListedReal, // an edit of a real value whose meaning the list beside it selects
    Choice,     // a list without an edit: the word's value names its item (see choices)
    File,       // a file to load, dropped on the dialog as in the windows; always needed
    Text,       // an edit typed as it stands (the formula's expression)
};

// One word of a shape step and the controls of the dialog it fills.
struct ShapeField {
    const char* word;
    const char* alias; // the dialog's own symbol (t1, v0, ...), or nullptr
    ShapeFieldKind kind;
    int32_t editId;
    int32_t listId;    // unit list, or the list of a ListedReal; 0 for none
    int32_t listIndex; // ListedReal: the item the word selects
    int32_t markId;    // its "×" mark
    int32_t radioId;   // the radio that makes this field the one in use; 0 for none
    int32_t otherRadioId;
    const char* rule; // what a valid value is, for messages
    // Choice: the words for the list's items in order, separated by '|'.
    const char* choices = nullptr;
};

// An operation of the modification dialog: its radio, the edit of its value (0 for none),
// applied with "修正実行" in the order the words stand on the line.
struct ShapeOperation {
    const char* word;
    int32_t radioId;
    int32_t editId;
    int32_t markId;
    const char* rule;
};

// The words of one shape step and its dialog.
struct ShapeStep {
    const char* verb;
    ShapeDialogKind kind;
    std::vector<ShapeField> fields;
    const char* wholeRule; // what the fields must satisfy together, beyond each one's rule
    std::vector<ShapeOperation> operations = {};
    // The button that makes the span from the fields.
    int32_t createId = kShapeCreateButton;
};

// The shape step of a verb (sine, pulse, dc, ramp, exp, noise, modify, import, formula), or
// nullptr.
const ShapeStep* FindShapeStep(const std::string& verb);

// The field a word (or its alias) names, or nullptr.
const ShapeField* FindShapeField(const ShapeStep& step, const std::string& word);

// The list item a Choice field's value names, or -1.
int32_t ChoiceIndex(const ShapeField& field, const std::string& value);

// The operation a word names, or nullptr.
const ShapeOperation* FindShapeOperation(const ShapeStep& step, const std::string& word);

} // namespace mrv
