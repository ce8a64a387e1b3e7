#include "formula/SpanVariables.h"

#include <algorithm>

namespace mrv {

namespace {

double Seconds(uint32_t k, uint32_t dt) {
    return static_cast<double>(uint64_t{k} * dt) / 1e9;
}

// Seconds, then divided by divisor (none when it is 0), for k = start ..
// start+n-1, in a form the compiler can spread over vector lanes: while every
// k*dt is below 2^53, the product of the two doubles is that integer exactly,
// so the quotients are the same.
void FillSeconds(uint32_t start, uint32_t n, uint32_t dt, double divisor, double* row) {
    constexpr uint64_t kExact = uint64_t{1} << 53;
    if ((uint64_t{start} + n) * dt >= kExact) {
        for (uint32_t j = 0; j < n; ++j) {
            row[j] = Seconds(start + j, dt);
        }
    } else {
        const double step = static_cast<double>(dt);
        const double first = static_cast<double>(start);
        for (uint32_t j = 0; j < n; ++j) {
            row[j] = (first + static_cast<double>(j)) * step / 1e9;
        }
    }
    if (divisor != 0.0) {
        for (uint32_t j = 0; j < n; ++j) {
            row[j] /= divisor;
        }
    }
}

} // namespace

void FillSampleVariable(const FormulaInputs& inputs, int32_t which, uint32_t start, uint32_t n,
                        double* row) {
    switch (which) {
    case kVariableT:
        FillSeconds(start, n, inputs.dt, 0.0, row);
        break;
    case kVariableX:
        FillSeconds(start, n, inputs.dt, static_cast<double>(inputs.period) / 1e9, row);
        break;
    case kVariableI:
        for (uint32_t j = 0; j < n; ++j) {
            row[j] = static_cast<double>(start + j);
        }
        break;
    case kVariableV: {
        const uint32_t known = inputs.present == nullptr ? 0 : inputs.presentCount;
        const uint32_t copied = start < known ? std::min(n, known - start) : 0;
        std::copy_n(inputs.present + (copied > 0 ? start : 0), copied, row);
        std::fill(row + copied, row + n, 0.0);
        break;
    }
    default:
        std::fill_n(row, n, 0.0);
        break;
    }
}

} // namespace mrv
