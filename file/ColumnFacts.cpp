/*
 * Examines a column of doubles, possibly interleaved with others, for its range and for even time
 * spacing. A spacing that FindTimeSpacing reports in seconds can then go to SpacingToInterval to
 * become whole nanoseconds. Both of these leave their output untouched when they return false.
 */
#include "file/ColumnFacts.h"

#include <cmath>

namespace mrv {

namespace {
constexpr double kTimeTolerance = 1e-6;
constexpr double kNsPerSecond = 1e9;
// 2^63 ns: the first count beyond a signed 64-bit time.
constexpr double kTimeLimit = 9223372036854775808.0;
} // namespace

void DataRange(const double* values, size_t n, size_t stride, double& minimum, double& maximum) {
    minimum = values[0];
    maximum = values[0];
    for (size_t i = 1; i < n; ++i) {
        // A NaN fails both comparisons and is skipped, unless it is the first value, which then
        // stays.
        const double v = values[i * stride];
        maximum = v > maximum ? v : maximum;
        minimum = v < minimum ? v : minimum;
    }
}

bool FindTimeSpacing(const double* values, size_t n, size_t stride, double& spacing) {
    if (n < 2) {
        return false;
    }
    const double first = values[0];
    const double span = values[(n - 1) * stride] - first;
    if (!(span > 0.0) || !std::isfinite(span)) {
        return false;
    }
    const double step = span / static_cast<double>(n - 1);
    const double tolerance = kTimeTolerance * span;
    double previous = first;
    for (size_t i = 1; i < n; ++i) {
        const double v = values[i * stride];
        // Comparing with first + step * i keeps errors from adding up. The times 0, 0.333333,
        // 0.666667, 1 pass, being about 3.3e-7 off against a tolerance of 1e-6; with 0.333 the
        // second would fail.
        if (!(v > previous) || std::fabs(v - (first + step * static_cast<double>(i))) > tolerance) {
            return false;
        }
        previous = v;
    }
    spacing = step;
    return true;
}

bool SpacingToInterval(double seconds, TimeValue& interval) {
    const double ns = std::nearbyint(seconds * kNsPerSecond);
    // The upper limit keeps the cast below within 64 bits, and the negations also reject NaN.
    if (!(ns >= 1.0) || !(ns < kTimeLimit)) {
        return false;
    }
    interval = static_cast<TimeValue>(ns);
    return true;
}

} // namespace mrv
