// Feeds arbitrary text to the formula evaluation and holds the block runner
// to the parser's own bulk mode: both must agree on whether the text parses,
// on where and why not, and, with the C library's functions, on every
// sample's bits (a NaN for a NaN). With the vector functions the expression
// must parse and evaluate alike, and every vector function must stay within
// 2 ulp of the C library's at the input's bytes read as doubles. The span
// crosses a block boundary, and the waveform ends inside it, so v reads both
// sides of its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formula/FormulaSyntax.h"
#include "formula/VectorMath.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

constexpr uint32_t kCount = 600;

const std::vector<double>& Present() {
    static const std::vector<double> present = [] {
        std::vector<double> values(kCount - 50);
        for (uint32_t k = 0; k < values.size(); ++k) {
            values[k] = k % 5 == 0 ? 0.0 : 4.0 * std::sin(0.05 * k) - 1.0;
        }
        values[17] = std::nan("");
        return values;
    }();
    return present;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1200) {
        return 0;
    }
    const std::string expression(reinterpret_cast<const char*>(data), size);
    mrv::FormulaInputs inputs;
    inputs.count = kCount;
    inputs.dt = 1'000;
    inputs.period = mrv::TimeValue{kCount} * 1'000;
    inputs.present = Present().data();
    inputs.presentCount = static_cast<uint32_t>(Present().size());

    std::vector<double> blocks(kCount + 1, -7.0);
    std::vector<double> bulk(kCount + 1, -7.0);
    mrv::FormulaSyntax blockSyntax;
    mrv::FormulaSyntax bulkSyntax;
    std::vector<double> vector(kCount + 1, -7.0);
    mrv::FormulaSyntax vectorSyntax;
    const bool vectorOk = mrv::EvaluateFormula(expression, inputs, vector.data(), vectorSyntax);
    inputs.scalarMaths = true;
    const bool blockOk = mrv::EvaluateFormula(expression, inputs, blocks.data(), blockSyntax);
    Check(vectorOk == blockOk && vector[kCount] == -7.0);
    Check(vectorSyntax.position == blockSyntax.position &&
          vectorSyntax.reason == blockSyntax.reason);
    const bool bulkOk = mrv::EvaluateFormulaInBulkMode(expression, inputs, bulk.data(), bulkSyntax);
    Check(blockOk == bulkOk);
    Check(blockSyntax.valid == bulkSyntax.valid);
    Check(blockSyntax.position == bulkSyntax.position);
    Check(blockSyntax.reason == bulkSyntax.reason);
    Check(blocks[kCount] == -7.0 && bulk[kCount] == -7.0);
    if (blockOk) {
        // Any NaN meets any NaN: its sign and payload are the compiler's choice.
        for (uint32_t k = 0; k < kCount; ++k) {
            Check(std::isnan(blocks[k]) ? std::isnan(bulk[k])
                                        : std::memcmp(&blocks[k], &bulk[k], sizeof(double)) == 0);
        }
    }
    const mrv::FormulaSyntax checked = mrv::CheckFormula(expression);
    Check(checked.valid == blockOk);

    std::vector<double> values(size / sizeof(double));
    std::memcpy(values.data(), data, values.size() * sizeof(double));
    std::vector<double> rows(values.size());
    int count = 0;
    const mrv::VectorFunction* functions = mrv::VectorFunctions(count);
    for (int f = 0; f < count; ++f) {
        functions[f].row(values.data(), rows.data(), static_cast<uint32_t>(values.size()));
        for (size_t k = 0; k < values.size(); ++k) {
            Check(mrv::UlpDistance(rows[k], functions[f].scalar(values[k])) <= 2);
        }
    }
    return 0;
}
