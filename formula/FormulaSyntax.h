#pragma once
#include <cstdint>
#include <string>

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

// The values an expression sees at each sample of a span: one array per
// sample variable (count values each; an array the expression does not read
// may be null) and the span's constants, in seconds.
struct FormulaInputs {
    double* t = nullptr;
    double* x = nullptr;
    double* i = nullptr;
    double* v = nullptr;
    uint32_t count = 0;
    double spanSeconds = 0.0; // T
    double stepSeconds = 0.0; // dt
};

// Parses the expression without a span: the "×" check while it is typed.
FormulaSyntax CheckFormula(const std::string& expression);

// Evaluates the expression at every sample into results (count values): the
// parser compiles it, and its bytecode runs a block of samples at a time on
// every core, with the same values as the parser's bulk mode. False, with the
// problem in syntax, when it does not parse; nothing is written then.
bool EvaluateFormula(const std::string& expression, const FormulaInputs& inputs, double* results,
                     FormulaSyntax& syntax);

// The same through the parser's own bulk mode, which interprets the bytecode
// sample by sample: the reference EvaluateFormula is held to, and what it
// falls back on for bytecode it does not run itself.
bool EvaluateFormulaInBulkMode(const std::string& expression, const FormulaInputs& inputs,
                               double* results, FormulaSyntax& syntax);

} // namespace mrv
