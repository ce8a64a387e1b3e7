#pragma once
// Python values as the words of a recipe step, so that an edit called from Python is the
// recipe's step line and runs through the recipe's own code.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "recipe/RecipeText.h"

namespace mrv::py {

namespace pb = pybind11;

// Whole nanoseconds as a recipe writes a time: the largest unit that keeps it whole
// (1500000 -> "1500us", 10000000 -> "10ms", 0 -> "0").
std::string NanosecondsText(int64_t ns);

// A time argument: a text as recipes write it ("10ms") passes as it stands, an integer is
// nanoseconds. Anything else raises TypeError naming the word.
std::string TimeWordText(const char* word, pb::handle value);

// Appends key=value for each keyword to line, keys with "_" written as "-" (high_level ->
// high-level). Texts pass as they stand, integers as decimals (nanoseconds for the step's
// time words), floats as their shortest exact text; True is a bare switch (remove_dc=True)
// and False or None leave the word out. Raises TypeError for other values.
void AppendWords(RecipeLine& line, const pb::kwargs& words);

} // namespace mrv::py
