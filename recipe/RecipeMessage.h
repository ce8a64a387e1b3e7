#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mrv {

// One diagnostic of a recipe, tied to the line of the step that caused it.
struct RecipeMessage {
    int32_t line = 0;
    bool warning = false;
    std::string text;

    friend bool operator==(const RecipeMessage&, const RecipeMessage&) = default;
};

// "NAME:LINE: text" or "NAME:LINE: warning: text", as compilers print theirs.
std::string FormatRecipeMessage(const std::string& recipeName, const RecipeMessage& message);

} // namespace mrv
