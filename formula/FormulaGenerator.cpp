#include "formula/FormulaGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "synth/SpanCount.h"

namespace mrv {

namespace {

std::unique_ptr<double[]> Buffer(uint32_t count) {
    return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

} // namespace

bool GenerateFormula(double* span, TimeValue totalTime, uint32_t dt, const FormulaParams& params,
                     const double* present, uint32_t presentCount, FormulaOutcome& outcome) {
    outcome = FormulaOutcome{};
    if (!SpanFits(totalTime, dt, params.period)) {
        outcome.failure = FormulaFailure::Span;
        return false;
    }
    const FormulaSyntax syntax = CheckFormula(params.expression);
    if (!syntax.valid) {
        outcome.failure = FormulaFailure::Syntax;
        outcome.syntax = syntax;
        return false;
    }

    const uint32_t count = SpanCount(params.period, dt);
    const double spanSeconds = static_cast<double>(params.period) / 1e9;
    // Only the arrays the expression reads are made; t also when x is read.
    std::unique_ptr<double[]> t;
    std::unique_ptr<double[]> x;
    std::unique_ptr<double[]> index;
    std::unique_ptr<double[]> v;
    std::unique_ptr<double[]> results = Buffer(count);
    bool haveMemory = results != nullptr;
    if (syntax.usesT || syntax.usesX) {
        t = Buffer(count);
        haveMemory = haveMemory && t;
    }
    if (syntax.usesX) {
        x = Buffer(count);
        haveMemory = haveMemory && x;
    }
    if (syntax.usesI) {
        index = Buffer(count);
        haveMemory = haveMemory && index;
    }
    if (syntax.usesV) {
        v = Buffer(count);
        haveMemory = haveMemory && v;
    }
    if (!haveMemory) {
        outcome.failure = FormulaFailure::Memory;
        return false;
    }

    for (uint32_t k = 0; t && k < count; ++k) {
        t[k] = static_cast<double>(uint64_t{k} * dt) / 1e9;
    }
    for (uint32_t k = 0; x && k < count; ++k) {
        x[k] = t[k] / spanSeconds;
    }
    for (uint32_t k = 0; index && k < count; ++k) {
        index[k] = static_cast<double>(k);
    }
    if (v) {
        const uint32_t known = present == nullptr ? 0 : std::min(presentCount, count);
        std::copy_n(present, known, v.get());
        std::fill(v.get() + known, v.get() + count, 0.0);
    }

    FormulaInputs inputs;
    inputs.t = t.get();
    inputs.x = x.get();
    inputs.i = index.get();
    inputs.v = v.get();
    inputs.count = count;
    inputs.spanSeconds = spanSeconds;
    inputs.stepSeconds = static_cast<double>(dt) / 1e9;
    if (!EvaluateFormula(params.expression, inputs, results.get(), outcome.syntax)) {
        outcome.failure = FormulaFailure::Syntax;
        return false;
    }
    const double* first = results.get();
    const double* end = first + count;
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
