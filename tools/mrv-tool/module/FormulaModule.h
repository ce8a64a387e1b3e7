#pragma once
// What the formula module (mrv-formula.so) hands mrv-tool: the formula
// library's entry points, so that the parser and its libraries are loaded
// only by a command that evaluates a formula.
#include <string>

#include "formula/FormulaSyntax.h"

namespace mrv::tool {

struct FormulaEntryPoints {
    FormulaSyntax (*check)(const std::string& expression);
    bool (*evaluate)(const std::string& expression, const FormulaInputs& inputs, double* results,
                     FormulaSyntax& syntax);
    bool (*evaluateInBulkMode)(const std::string& expression, const FormulaInputs& inputs,
                               double* results, FormulaSyntax& syntax);
};

// The module's one exported symbol.
inline constexpr const char* kFormulaEntryPointsSymbol = "MrvFormulaEntryPoints";
using FormulaEntryPointsFunction = const FormulaEntryPoints* (*)();

} // namespace mrv::tool
