#pragma once
#include <cstdint>

namespace mrv {

// The arithmetic of the modification dialog, in the order of its radio
// buttons; None is no selection.
enum class ModifyOperation : int32_t {
    None = -1,
    Amplify = 0,
    Shift = 1,
    RemoveDc = 2,
    UpperLimit = 3,
    LowerLimit = 4,
};

// Applies one operation to the first n samples in place. value is the
// factor, the shift or the limit (unused by RemoveDc and None).
void ApplyModifyOperation(ModifyOperation operation, double value, double* samples, uint32_t n);

// The first i in [0, n) that ApplyModifyOperation would make a sample that is no finite
// number, or -1 when there is none; nothing is changed.
int64_t FirstNonFiniteModified(ModifyOperation operation, double value, const double* samples,
                               uint32_t n);

// The mean of n samples, summed in index order in extended precision so that
// a long span of nearly equal values keeps its low digits.
double SampleMean(const double* samples, uint32_t n);

} // namespace mrv
