/*
 * Merges a source span into a destination sample by sample, and can tell beforehand whether the
 * result would hold an infinity or NaN. Both functions switch over the same modes with the same
 * arithmetic, so a change to one must be made in the other.
 */
#include "synth/CombineSpan.h"

#include <cmath>

namespace mrv {

void CombineSpan(double* destination, const double* source, int32_t count, CombineMode mode) {
    // A negative count would be a caller's clipping error; refusing it keeps
    // memory outside the waveform untouched.
    if (count <= 0) {
        return;
    }
    // There is no default: a value outside the four modes matches no case and leaves destination
    // as it was.
    switch (mode) {
    case CombineMode::Replace:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = source[i];
        }
        break;
    case CombineMode::Add:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] + source[i];
        }
        break;
    case CombineMode::Subtract:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] - source[i];
        }
        break;
    case CombineMode::Multiply:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] * source[i];
        }
        break;
    }
}

namespace {

// Tests the result of op, not its inputs: 1e308 + 1e308 is infinite although both are finite.
template <typename Op>
int32_t FirstNonFinite(const double* destination, const double* source, int32_t count, Op op) {
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(op(destination[i], source[i]))) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t FirstNonFiniteCombined(const double* destination, const double* source, int32_t count,
                               CombineMode mode) {
    switch (mode) {
    case CombineMode::Replace:
        // The old sample is ignored, so a NaN about to be replaced does not count.
        return FirstNonFinite(destination, source, count, [](double, double s) { return s; });
    case CombineMode::Add:
        return FirstNonFinite(destination, source, count, [](double d, double s) { return d + s; });
    case CombineMode::Subtract:
        return FirstNonFinite(destination, source, count, [](double d, double s) { return d - s; });
    case CombineMode::Multiply:
        return FirstNonFinite(destination, source, count, [](double d, double s) { return d * s; });
    }
    return -1;
}

} // namespace mrv
