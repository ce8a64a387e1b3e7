// The formula library's entry points for mrv-tool, which load the formula
// module (and with it the parser, its threads and the vector maths) at the
// first call: the commands that evaluate no formula never load them.
#include <mutex>
#include <string>

#include "formula/FormulaSyntax.h"
#include "tools/mrv-tool/ToolModule.h"
#include "tools/mrv-tool/module/FormulaModule.h"

namespace mrv {

namespace {

constexpr const char* kModuleName = "mrv-formula.so";

struct Module {
    const tool::FormulaEntryPoints* points = nullptr;
    std::string failure;
};

const Module& Loaded() {
    static const Module module = [] {
        Module found;
#ifdef MRV_FORMULA_MODULE
        const char* built = MRV_FORMULA_MODULE;
#else
        const char* built = nullptr;
#endif
        const auto entry =
            reinterpret_cast<tool::FormulaEntryPointsFunction>(tool::LoadToolModuleSymbol(
                kModuleName, built, tool::kFormulaEntryPointsSymbol, found.failure));
        if (entry != nullptr) {
            found.points = entry();
            if (found.points == nullptr) {
                found.failure = std::string(kModuleName) + ": " + tool::kFormulaEntryPointsSymbol +
                                " がありません";
            }
        }
        return found;
    }();
    return module;
}

// Without the module no formula parses; the reason says what is missing.
FormulaSyntax Missing() {
    FormulaSyntax syntax;
    syntax.reason =
        std::string("数式の部品 ") + kModuleName + " を読み込めません（" + Loaded().failure + "）";
    return syntax;
}

} // namespace

FormulaSyntax CheckFormula(const std::string& expression) {
    const Module& module = Loaded();
    return module.points != nullptr ? module.points->check(expression) : Missing();
}

bool EvaluateFormula(const std::string& expression, const FormulaInputs& inputs, double* results,
                     FormulaSyntax& syntax) {
    const Module& module = Loaded();
    if (module.points == nullptr) {
        syntax = Missing();
        return false;
    }
    return module.points->evaluate(expression, inputs, results, syntax);
}

bool EvaluateFormulaInBulkMode(const std::string& expression, const FormulaInputs& inputs,
                               double* results, FormulaSyntax& syntax) {
    const Module& module = Loaded();
    if (module.points == nullptr) {
        syntax = Missing();
        return false;
    }
    return module.points->evaluateInBulkMode(expression, inputs, results, syntax);
}

} // namespace mrv
