#pragma once
#include "draw/Canvas.h"
#include "draw/VoltageScale.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mrv {

// The grid of a voltage axis over a span: a step of 1, 2 or 5 times a power
// of ten, and as many decimals as the step needs (never fewer than one, as
// on the standard axis).
struct VoltageGridStep {
    double volts = 1.0;
    int32_t decimals = 1;
};

// Labels stand at least this many rows apart: two text cells less a little.
inline constexpr int32_t kMinVoltageLabelRows = 20;

// The finest step whose lines lie kMinVoltageLabelRows apart over rows.
VoltageGridStep ChooseVoltageGridStep(const VoltageSpan& span, int32_t rows);
// The multiples of the step within the span, from the top down.
std::vector<double> VoltageGridValues(const VoltageSpan& span, const VoltageGridStep& step);
// "+2.345V", "0.000V", "-0.002V": a sign on either side of zero, none on it.
std::string VoltageAxisLabel(double volts, int32_t decimals);

// The labels and grid of a plot's voltage axis. Over the standard span they
// are exactly DrawVoltageLabels and DrawVoltageGrid; over another, a label
// and a light grey line at every grid value, and 0 V and +-10 V in black
// where they lie within the span.
void DrawVoltageAxisLabels(Canvas& canvas, const Rect& area, const VoltageSpan& span);
void DrawVoltageAxisGrid(Canvas& canvas, const Rect& area, const VoltageSpan& span, int32_t fromX,
                         int32_t toX);

} // namespace mrv
