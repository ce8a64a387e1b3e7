#include "dialogs/ModifyOperations.h"

namespace mrv {

double SampleMean(const double* samples, uint32_t n) {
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

} // namespace mrv
