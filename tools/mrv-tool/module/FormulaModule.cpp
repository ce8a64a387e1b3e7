// mrv-formula.so: the formula library with its parser, loaded by mrv-tool on
// the first formula it evaluates.
#include "tools/mrv-tool/module/FormulaModule.h"

extern "C" __attribute__((visibility("default"))) const mrv::tool::FormulaEntryPoints*
MrvFormulaEntryPoints() {
    static const mrv::tool::FormulaEntryPoints points = {mrv::CheckFormula, mrv::EvaluateFormula,
                                                         mrv::EvaluateFormulaInBulkMode};
    return &points;
}
