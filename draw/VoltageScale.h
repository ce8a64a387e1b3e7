#pragma once
#include "draw/Canvas.h"

#include <cstdint>
#include <string>

namespace mrv {

// The volts from the bottom row of a plot to its top row: +-11 V unless the
// plot's voltage axis was zoomed.
struct VoltageSpan {
    static constexpr double kStandardVolts = 11.0;

    double low = -kStandardVolts;
    double high = kStandardVolts;

    bool IsStandard() const { return low == -kStandardVolts && high == kStandardVolts; }
    double Width() const { return high - low; }
    double Middle() const { return (high + low) * 0.5; }
    friend bool operator==(const VoltageSpan&, const VoltageSpan&) = default;
};

// The +-11 V scale over an area, shared by the shape dialogs' preview and the
// main plot: the same rows the SpanEnvelope uses. Over another span the top
// row is still span.high and the bottom row span.low.
struct VoltageScale {
    double yMid = 0.0;
    double kY = 0.0;

    static VoltageScale Of(const Rect& area);
    static VoltageScale Of(const Rect& area, const VoltageSpan& span);
    // The pixel row of a voltage (finite, within the scale).
    int32_t Row(double volts) const;
};

// "+10.0V" ... "+1.0V", "0.0V", "-1.0V" ... "-10.0V".
std::string VoltageLabelText(int32_t volts);

// Labels for +10 V ... -10 V, right- and bottom-aligned at area.left - 4,
// black on the canvas's face colour.
void DrawVoltageLabels(Canvas& canvas, const Rect& area);
// Light grey lines for +11 V ... -11 V, then +10 V, 0 V and -10 V in black,
// across the columns fromX..toX.
void DrawVoltageGrid(Canvas& canvas, const Rect& area, int32_t fromX, int32_t toX);

} // namespace mrv
