#pragma once
#include <cstdint>

#include "draw/Canvas.h"
#include "draw/VoltageScale.h"

namespace mrv {

// The narrowest voltage axis: a tenth of a millivolt from bottom to top,
// finer than the unit's own step.
inline constexpr double kMinVoltageSpan = 1e-4;
// Each zoom step halves or doubles the span.
inline constexpr double kVoltageZoomFactor = 2.0;

// The voltage at row y of a plot area under span (y clamped to the area).
double VoltsAtRow(const Rect& area, const VoltageSpan& span, int32_t y);
// The span zoomed in by steps (out when negative) with level kept at the same
// height; never narrower than kMinVoltageSpan, never beyond +-11 V, and the
// standard span itself once it is as wide as that.
VoltageSpan ZoomVoltageSpan(const VoltageSpan& span, double level, int32_t steps);
// A span that fits samples[0 .. n) with a small margin: +-infinity counts as
// +-11 V and NaN is left out; the standard span when nothing is left.
VoltageSpan FitVoltageSpan(const double* samples, uint32_t n);

} // namespace mrv
