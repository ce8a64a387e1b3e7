#pragma once
// The output check as text: the "key = value" lines mrv-tool prints and the
// one-line summary a recipe's failed check gives. Numbers are written the
// same in every locale.
#include "output/OutputCheck.h"

#include <string>

namespace mrv {

// Six significant digits, '.' for the point, "nan" and "inf" as they are.
std::string CheckNumberText(double value);

// Every figure, one "key = value" line each, in a fixed order.
std::string OutputCheckLines(const OutputCheckResult& result);

// What makes the check fail ("12 samples clamped high from 1.5mS, loop seam:
// step 5 V against 0.0781 V inside"); empty when it passes.
std::string OutputCheckFindings(const OutputCheckResult& result);

} // namespace mrv
