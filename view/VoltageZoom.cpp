/*
 * Computes voltage spans for zooming and fitting, and the level at a plot row. The results stay
 * within the standard limits and are not narrower than kMinVoltageSpan; a width reaching the full
 * range gives the standard span.
 */
#include "view/VoltageZoom.h"

#include <algorithm>
#include <cmath>

namespace mrv {

namespace {

constexpr double kFull = VoltageSpan::kStandardVolts;
// Room above and below a fitted signal, as a share of its height.
constexpr double kFitMargin = 0.05;

// A span of the given width about middle, moved inside +-11 V.
VoltageSpan Placed(double middle, double width) {
    if (width >= 2 * kFull) {
        return {};
    }
    width = std::max(width, kMinVoltageSpan);
    double low = middle - width * 0.5;
    // Shifts the span rather than shrinking it: middle 10 and width 4 would be 8 to 12 and become
    // 7 to 11.
    low = std::clamp(low, -kFull, kFull - width);
    return {low, low + width};
}

} // namespace

double VoltsAtRow(const Rect& area, const VoltageSpan& span, int32_t y) {
    const int32_t rows = area.bottom - area.top;
    if (rows <= 0) {
        return span.Middle();
    }
    // Rows grow downwards, so the bottom row gives the low end and the top row the high end.
    const double share = static_cast<double>(area.bottom - std::clamp(y, area.top, area.bottom)) /
                         static_cast<double>(rows);
    return span.low + share * span.Width();
}

VoltageSpan ZoomVoltageSpan(const VoltageSpan& span, double level, int32_t steps) {
    // Written as a negated comparison so that a NaN width is caught too.
    if (steps == 0 || !(span.Width() > 0.0)) {
        return span;
    }
    level = std::isfinite(level) ? std::clamp(level, span.low, span.high) : span.Middle();
    // Positive steps divide the width and negative ones widen it.
    const double width =
        std::max(span.Width() / std::pow(kVoltageZoomFactor, steps), kMinVoltageSpan);
    if (width >= 2 * kFull) {
        return {};
    }
    // The level stays at the same share of the height.
    const double share = (level - span.low) / span.Width();
    // For -4 to 4 and level 2 the share is 0.75; at width 4 the span becomes -1 to 3, with 2 still
    // at 0.75.
    double low = level - share * width;
    low = std::clamp(low, -kFull, kFull - width);
    return {low, low + width};
}

VoltageSpan FitVoltageSpan(const double* samples, uint32_t n) {
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (uint32_t i = 0; samples != nullptr && i < n; ++i) {
        const double v = samples[i];
        if (std::isnan(v)) {
            continue;
        }
        const double c = std::clamp(v, -kFull, kFull);
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
    }
    // Still true when there were no samples or only NaN ones.
    if (lowest > highest) {
        return {};
    }
    const double height = highest - lowest;
    // A flat signal has height 0, which Placed widens to the minimum span around it.
    return Placed((highest + lowest) * 0.5, height * (1.0 + 2.0 * kFitMargin));
}

} // namespace mrv
