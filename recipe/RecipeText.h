#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "recipe/RecipeMessage.h"

namespace mrv {

// key=value, or a bare key (a switch such as remove-dc).
struct RecipeWord {
    std::string key;
    std::string value;
    bool hasValue = false;
};

// One step: its verb (with a value for "note=..."), its words, and where it stands.
struct RecipeLine {
    int32_t number = 0;
    std::string verb;
    std::string verbValue;
    bool verbHasValue = false;
    std::vector<RecipeWord> words;
};

// Splits a recipe into step lines: one step a line, blanks between words, "#" to the end of
// the line a comment, and a value in double quotes may hold blanks and "#" (\" and \\ inside
// stand for themselves). Blank and comment lines give no step. Fails at the first line that
// cannot be split (unterminated quote, a word without a key, a key given twice), with its
// number in error.
bool SplitRecipeText(const std::string& text, std::vector<RecipeLine>& lines, RecipeMessage& error);

// One line of a recipe (without its '\n'), numbered `number`: isStep tells whether it holds a
// step (blank and comment lines do not). False with the reason when it cannot be split.
bool SplitRecipeLine(const std::string& text, int32_t number, RecipeLine& line, bool& isStep,
                     RecipeMessage& error);

// 3 when text starts with a UTF-8 byte order mark, else 0.
size_t SkipByteOrderMark(const std::string& text);

} // namespace mrv
