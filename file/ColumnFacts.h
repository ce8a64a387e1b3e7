#pragma once
#include <cstddef>

#include "core/TimeValue.h"

namespace mrv {

// The least and greatest of n values taken every stride entries, keeping the first of equal
// ones ("0 -0" has the maximum 0), as the external data dialog shows them. n must be > 0.
void DataRange(const double* values, size_t n, size_t stride, double& minimum, double& maximum);

// True when the values are a time axis: at least two, strictly increasing, and each within
// 1e-6 of the whole span from its evenly spaced place, so that the few digits a file gives
// its times do not hide the spacing. spacing is then (last - first) / (n - 1).
bool FindTimeSpacing(const double* values, size_t n, size_t stride, double& spacing);

// A spacing in seconds as whole nanoseconds, to the nearest; false when that is not a positive
// 64-bit count.
bool SpacingToInterval(double seconds, TimeValue& interval);

} // namespace mrv
