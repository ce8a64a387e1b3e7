#include "synth/NoiseTable.h"

#include <cmath>

namespace mrv {

double NoiseTableStep(double sigma) {
    return sigma * 6 / static_cast<double>(kNoiseTableSize);
}

void BuildNoiseTable(double* table, double sigma) {
    const double step = NoiseTableStep(sigma);
    const double scale = step / (std::sqrt(6.283185307179586) * sigma);
    // Each density value is shared by two neighbouring trapezoids; computing
    // it once halves the exponentials without changing a bit of the sum.
    double previous = 1.0; // exp(-x(0)^2 / 2) with x(0) = 0
    table[0] = 0.0;
    for (uint32_t k = 1; k < kNoiseTableSize; ++k) {
        const double x = (static_cast<double>(k) * step) / sigma;
        const double current = std::exp(-(x * x) / 2);
        table[k] = table[k - 1] + ((previous + current) * scale) * 0.5;
        previous = current;
    }
}

double LookupNoiseTable(const double* table, double step, double a) {
    uint32_t lo = 0;
    uint32_t hi = kNoiseTableSize - 1;
    while (hi - lo >= 2) {
        const uint32_t mid = (lo + hi) / 2;
        if (a <= table[mid]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return InterpolateNoiseTable(table, step, lo, hi, a);
}

double InterpolateNoiseTable(const double* table, double step, uint32_t lo, uint32_t hi, double a) {
    double y = static_cast<double>(lo) * step;
    if (lo != hi) {
        const double f = (a - table[lo]) / (table[hi] - table[lo]);
        if (f < 1) {
            y = static_cast<double>(lo) * step + f * step;
        }
    }
    return y;
}

} // namespace mrv
