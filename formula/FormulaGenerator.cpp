/*
 * Evaluates one expression over a whole span in a scratch array, and copies it to the caller's
 * samples only once every value has proved finite. Each stage that fails returns early with its
 * own failure code.
 */
#include "formula/FormulaGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "synth/SpanCount.h"

namespace mrv {

bool GenerateFormula(double* span, TimeValue totalTime, uint32_t dt, const FormulaParams& params,
                     const double* present, uint32_t presentCount, FormulaOutcome& outcome) {
    outcome = FormulaOutcome{};
    if (!SpanFits(totalTime, dt, params.period)) {
        outcome.failure = FormulaFailure::Span;
        return false;
    }
    const uint32_t count = SpanCount(params.period, dt);
    std::unique_ptr<double[]> results(new (std::nothrow) double[count]);
    if (!results) {
        outcome.failure = FormulaFailure::Memory;
        return false;
    }
    FormulaInputs inputs;
    inputs.count = count;
    inputs.dt = dt;
    inputs.period = params.period;
    inputs.present = present;
    inputs.presentCount = presentCount;
    // Syntax is filled on success too, with the variables the expression reads. Running out of
    // memory inside the evaluation also comes back as Syntax, at position 0.
    if (!EvaluateFormula(params.expression, inputs, results.get(), outcome.syntax)) {
        outcome.failure = FormulaFailure::Syntax;
        return false;
    }
    const double* first = results.get();
    const double* end = first + count;
    // Only the first bad sample is reported: 1/(i-3) is infinite at i = 3, so sampleIndex becomes
    // 3.
    const double* bad =
        std::find_if(first, end, [](double value) { return !std::isfinite(value); });
    if (bad != end) {
        outcome.failure = FormulaFailure::NotFinite;
        outcome.sampleIndex = static_cast<uint32_t>(bad - first);
        return false;
    }
    std::copy_n(results.get(), count, span);
    return true;
}

} // namespace mrv
