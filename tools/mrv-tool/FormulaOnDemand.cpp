// The formula library's entry points for mrv-tool, which load the formula
// module (and with it the parser, its threads and the vector maths) at the
// first call: the commands that evaluate no formula never load them.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "formula/FormulaSyntax.h"
#include "tools/mrv-tool/module/FormulaModule.h"

namespace mrv {

namespace {

constexpr const char* kModuleName = "mrv-formula.so";

// The folder of the running program, with its final "/".
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

struct Module {
    const tool::FormulaEntryPoints* points = nullptr;
    std::string failure;
};

// Beside the program first, then where the build put it.
const Module& Loaded() {
    static const Module module = [] {
        Module found;
        std::string tried = ProgramFolder() + kModuleName;
        void* handle = dlopen(tried.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef MRV_FORMULA_MODULE
        if (handle == nullptr) {
            handle = dlopen(MRV_FORMULA_MODULE, RTLD_NOW | RTLD_LOCAL);
        }
#endif
        if (handle == nullptr) {
            const char* error = dlerror();
            found.failure = error != nullptr ? error : tried;
            return found;
        }
        const auto entry = reinterpret_cast<tool::FormulaEntryPointsFunction>(
            dlsym(handle, tool::kFormulaEntryPointsSymbol));
        if (entry == nullptr || entry() == nullptr) {
            found.failure = tried + ": " + tool::kFormulaEntryPointsSymbol + " がありません";
            return found;
        }
        found.points = entry();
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
