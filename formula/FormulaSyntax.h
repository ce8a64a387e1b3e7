#pragma once
#include <cstdint>
#include <string>

#include "core/TimeValue.h"

namespace mrv {

// The longest expression a formula may have, in characters.
inline constexpr int32_t kMaxFormulaLength = 1024;

// What a look at an expression found: whether it parses, where and why not,
// and which of the span's sample variables it reads.
struct FormulaSyntax {
    bool valid = false;
    int32_t position = 0; // the character the problem is at, from 1; 0 when it has no place
    std::string reason;   // one line, in Japanese
    bool usesT = false;
    bool usesX = false;
    bool usesI = false;
    bool usesV = false; // the expression reads the waveform's present samples
};

// The span an expression is evaluated over. At sample k it sees t = k*dt/1e9
// (seconds, from the exact k*dt ns), T = period/1e9, x = t/T, i = k,
// N = count, dt in seconds, and v = present[k] (0 from presentCount on: past
// the waveform's end).
struct FormulaInputs {
    uint32_t count = 0;
    uint32_t dt = 0;      // ns
    TimeValue period = 0; // ns
    const double* present = nullptr;
    uint32_t presentCount = 0;
    // 0: the calling thread and one more for each idle core; else this many
    // threads at most, busy cores or not.
    int32_t mostThreads = 0;
    // The C library's functions value for value, as in the parser's bulk
    // mode, instead of their vector forms (within 2 ulp of them).
    bool scalarMaths = false;
};

// Parses the expression without a span: the "×" check while it is typed.
FormulaSyntax CheckFormula(const std::string& expression);

// Evaluates the expression at every sample into results (count values): the
// parser compiles it, and its bytecode runs a block of samples at a time on
// the idle cores, the sample variables made block by block, its functions
// with vector code. The values are the same however the span is shared out,
// and within 2 ulp of the parser's bulk mode function by function (its very
// bits with inputs.scalarMaths). False, with the problem in syntax, when it
// does not parse; nothing is written then.
bool EvaluateFormula(const std::string& expression, const FormulaInputs& inputs, double* results,
                     FormulaSyntax& syntax);

// The same through the parser's own bulk mode, which reads the sample
// variables from whole arrays and interprets the bytecode sample by sample:
// the reference EvaluateFormula is held to, and what it falls back on for
// bytecode it does not run itself.
bool EvaluateFormulaInBulkMode(const std::string& expression, const FormulaInputs& inputs,
                               double* results, FormulaSyntax& syntax);

} // namespace mrv
