#pragma once
#include <cstdint>
#include <vector>

#include <muParserBytecode.h>

#include "formula/FormulaSyntax.h"
#include "formula/SpanVariables.h"
#include "formula/VectorMath.h"

namespace mrv {

// Runs the parser's compiled bytecode a block of samples at a time: each
// instruction is decoded once per block and then applied to every sample in
// it, instead of once per sample. The arithmetic and the order are the
// parser's own. With vector maths, pow and the functions that have a row form
// (VectorMath.h) run over the whole row with vector code, within 2 ulp of the
// C library's values; without, the parser's callbacks are called and the
// values are its bulk mode's bit for bit (a NaN may carry the other operand's
// sign). Both arms of a conditional are computed and one is chosen: the
// callbacks are pure, so only the time differs.
class BytecodeBlocks {
public:
    // Takes a copy of code, whose variables were bound to bound[] (one
    // address per sample variable). False when code holds an instruction this
    // runner does not know (strings, assignment) or reads another address;
    // the parser's bulk mode must evaluate it then. May throw std::bad_alloc.
    bool Load(const mu::ParserByteCode& code, const double* const bound[kSampleVariables],
              bool vectorMaths = true);

    // How many doubles RunRange needs as working space.
    std::size_t WorkSize() const;

    // Writes samples [first, end) of the span into results[first .. end). A
    // variable's row is made for each block from inputs, and a bulk callback
    // gets the sample's index, as in the parser's bulk mode. work holds
    // WorkSize() doubles of the calling thread's own.
    void RunRange(uint32_t first, uint32_t end, const FormulaInputs& inputs, double* results,
                  double* work) const;

private:
    struct Step {
        mu::ECmdCode cmd = mu::cmUNKNOWN;
        int32_t variable = 0; // which sample variable a variable instruction reads
        double factor = 0.0;  // a*variable + b: a, and a constant's value in b
        double offset = 0.0;
        mu::generic_callable_type callback{};
        int32_t argc = 0;
        RowFunction row = nullptr; // the callback's row form
        bool chirp = false;        // the callback is the chirp, which has a row form
        bool negate = false;       // the callback is the unary minus
    };

    std::vector<Step> steps;
    int32_t depth = 0;      // the most block rows on the stack at once
    int32_t widestCall = 0; // the most arguments of a variadic callback
    bool vector = true;
};

} // namespace mrv
