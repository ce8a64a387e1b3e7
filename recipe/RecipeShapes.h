#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ShapeDialogRunner.h"

namespace mrv {

enum class ShapeFieldKind {
    Time,       // an edit with a time unit list
    Real,       // an edit of a real value (volts, degrees)
    Count,      // an edit of a whole count
    ListedReal, // an edit of a real value whose meaning the list beside it selects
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
};

// The words of one shape step and its dialog.
struct ShapeStep {
    const char* verb;
    ShapeDialogKind kind;
    std::vector<ShapeField> fields;
    const char* wholeRule; // what the fields must satisfy together, beyond each one's rule
};

// The shape step of a verb (sine, pulse, dc, ramp, exp, noise), or nullptr.
const ShapeStep* FindShapeStep(const std::string& verb);

// The field a word (or its alias) names, or nullptr.
const ShapeField* FindShapeField(const ShapeStep& step, const std::string& word);

} // namespace mrv
