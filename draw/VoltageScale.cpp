/*
 * Maps volts to pixel rows with one linear formula and draws the fixed +-11 V axis with it. An Of
 * call works out the offset and slope for an area, and Row applies them to each voltage. The slope
 * is negative because rows count downwards while volts go up.
 */
#include "draw/VoltageScale.h"

#include <cstdio>

namespace mrv {

namespace {

constexpr int32_t kLabelGap = 4;
constexpr int32_t kGridVolts = 11;
constexpr int32_t kLabelVolts = 10;

} // namespace

// For rows 0 to 440, yMid is 220.5 and kY is -20, so +10 V gives 20.5 and lands on row 20. The
// extra 0.5 makes the truncation in Row round to the nearest row.
VoltageScale VoltageScale::Of(const Rect& area) {
    const double h = static_cast<double>(area.bottom - area.top);
    return VoltageScale{h * 0.5 + area.top + 0.5, h * (-0.5) / 11.0};
}

VoltageScale VoltageScale::Of(const Rect& area, const VoltageSpan& span) {
    if (span.IsStandard()) {
        return Of(area);
    }
    const double h = static_cast<double>(area.bottom - area.top);
    // The width must not be zero here. yMid ends up as the row of 0 V, which may lie outside the
    // area: for 0 to 2 V over rows 0 to 400 it is 400.5.
    const double kY = h * (-0.5) / (span.Width() * 0.5);
    return VoltageScale{h * 0.5 + area.top + 0.5 - span.Middle() * kY, kY};
}

int32_t VoltageScale::Row(double volts) const {
    return static_cast<int32_t>(yMid + volts * kY);
}

std::string VoltageLabelText(int32_t volts) {
    // Room for the longest 32-bit value, "-2147483648.0V", and its terminator.
    char text[16];
    const double v = volts;
    std::snprintf(text, sizeof text, v > 0.1 ? "+%.1fV" : "%.1fV", v);
    return text;
}

void DrawVoltageLabels(Canvas& canvas, const Rect& area) {
    const VoltageScale scale = VoltageScale::Of(area);
    const TextStyle style{TextAlign::Right, TextVAlign::Bottom, kBlack, canvas.FaceColor()};
    for (int32_t v = kLabelVolts; v >= -kLabelVolts; --v) {
        // Bottom-aligned half a cell below the row, so the text is centred on it.
        canvas.Text(area.left - kLabelGap, scale.Row(v) + kFontCellHeight / 2, VoltageLabelText(v),
                    style);
    }
}

void DrawVoltageGrid(Canvas& canvas, const Rect& area, int32_t fromX, int32_t toX) {
    const VoltageScale scale = VoltageScale::Of(area);
    for (int32_t v = kGridVolts; v >= -kGridVolts; --v) {
        const int32_t y = scale.Row(v);
        canvas.Line(fromX, y, toX + 1, y, kGridGray);
    }
    for (int32_t v : {10, 0, -10}) {
        const int32_t y = scale.Row(v);
        canvas.Line(fromX, y, toX + 1, y, kBlack);
    }
}

} // namespace mrv
