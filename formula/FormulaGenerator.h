#pragma once
#include <cstdint>
#include <string>

#include "core/TimeValue.h"
#include "formula/FormulaSyntax.h"

namespace mrv {

struct FormulaParams {
    TimeValue editStart = 0; // where the span goes; not read by the generator
    TimeValue period = 0;    // length of the span
    std::string expression;
};

enum class FormulaFailure {
    None,
    Span,      // period < dt or totalTime < period
    Memory,    // the working arrays could not be had
    Syntax,    // the expression does not parse (outcome.syntax says where and why)
    NotFinite, // the value at outcome.sampleIndex is not a finite number
};

struct FormulaOutcome {
    FormulaFailure failure = FormulaFailure::None;
    FormulaSyntax syntax;
    uint32_t sampleIndex = 0;
};

// Writes period/dt samples of the expression into span. At sample k the
// expression sees t = k*dt/1e9 (seconds, from the exact k*dt ns), T =
// period/1e9, x = t/T, i = k, N = period/dt, dt in seconds, and v =
// present[k] (0 from presentCount on: past the waveform's end). Returns false
// with outcome.failure set, leaving span untouched, when the span does not
// fit, the expression does not parse, or any value is not finite.
bool GenerateFormula(double* span, TimeValue totalTime, uint32_t dt, const FormulaParams& params,
                     const double* present, uint32_t presentCount, FormulaOutcome& outcome);

} // namespace mrv
