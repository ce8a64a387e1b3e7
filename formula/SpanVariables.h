#pragma once
#include <cstdint>

#include "formula/FormulaSyntax.h"

namespace mrv {

// The variables that change from sample to sample, in the order the parser
// is given them.
enum SampleVariable : int32_t { kVariableT, kVariableX, kVariableI, kVariableV, kSampleVariables };

// The names the expression reads them by, in that order.
inline constexpr const char* kSampleVariableNames[kSampleVariables] = {"t", "x", "i", "v"};

// Writes the variable's values at samples [start, start + n) of the span into
// row. The same values whether a whole span or one block is asked for.
void FillSampleVariable(const FormulaInputs& inputs, int32_t which, uint32_t start, uint32_t n,
                        double* row);

} // namespace mrv
