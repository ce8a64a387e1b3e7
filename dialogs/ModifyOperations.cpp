/*
 * Changes a block of samples by one arithmetic operation: scaling, shifting, taking out the mean
 * or clamping to a limit. A companion scan evaluates the same formulas without writing, to find a
 * result that would be infinite or not a number. The scan has to run first, because the change is
 * made in place and keeps no copy.
 */
#include "dialogs/ModifyOperations.h"

#include <cmath>

namespace mrv {

double SampleMean(const double* samples, uint32_t n) {
    // An empty span has mean 0, which also keeps the division below from running with n = 0.
    if (n == 0) {
        return 0.0;
    }
    long double sum = 0.0L;
    for (uint32_t i = 0; i < n; ++i) {
        sum += samples[i];
    }
    return static_cast<double>(sum / n);
}

void ApplyModifyOperation(ModifyOperation operation, double value, double* samples, uint32_t n) {
    switch (operation) {
    case ModifyOperation::Amplify:
        for (uint32_t i = 0; i < n; ++i) {
            samples[i] *= value;
        }
        break;
    case ModifyOperation::Shift:
        for (uint32_t i = 0; i < n; ++i) {
            samples[i] += value;
        }
        break;
    case ModifyOperation::RemoveDc: {
        // Taken over the unchanged samples, before the first is moved.
        const double mean = SampleMean(samples, n);
        for (uint32_t i = 0; i < n; ++i) {
            samples[i] -= mean;
        }
        break;
    }
    case ModifyOperation::UpperLimit:
        for (uint32_t i = 0; i < n; ++i) {
            if (samples[i] > value) {
                samples[i] = value;
            }
        }
        break;
    case ModifyOperation::LowerLimit:
        for (uint32_t i = 0; i < n; ++i) {
            if (samples[i] < value) {
                samples[i] = value;
            }
        }
        break;
    case ModifyOperation::None:
        break;
    }
}

namespace {

// The signed 64-bit result holds every uint32_t index and still leaves -1 free for "none".
template <typename Op> int64_t FirstNonFinite(const double* samples, uint32_t n, Op op) {
    for (uint32_t i = 0; i < n; ++i) {
        if (!std::isfinite(op(samples[i]))) {
            return i;
        }
    }
    return -1;
}

} // namespace

int64_t FirstNonFiniteModified(ModifyOperation operation, double value, const double* samples,
                               uint32_t n) {
    // Each as ApplyModifyOperation computes it.
    switch (operation) {
    case ModifyOperation::Amplify:
        return FirstNonFinite(samples, n, [value](double x) { return x * value; });
    case ModifyOperation::Shift:
        return FirstNonFinite(samples, n, [value](double x) { return x + value; });
    // The mean covers the whole span, so a single NaN at index 5 spoils it and the answer is 0,
    // not 5.
    case ModifyOperation::RemoveDc: {
        const double mean = SampleMean(samples, n);
        return FirstNonFinite(samples, n, [mean](double x) { return x - mean; });
    }
    // The limit is applied before the test: under a finite limit a sample of +infinity passes,
    // while -infinity is reported.
    case ModifyOperation::UpperLimit:
        return FirstNonFinite(samples, n, [value](double x) { return x > value ? value : x; });
    case ModifyOperation::LowerLimit:
        return FirstNonFinite(samples, n, [value](double x) { return x < value ? value : x; });
    case ModifyOperation::None:
        break;
    }
    return -1;
}

} // namespace mrv
