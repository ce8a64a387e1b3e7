/*
 * Picks round voltages for a plot's voltage axis and draws their labels and lines. The span and
 * the area's height in rows give a step, the step gives the list of voltages, and the scale turns
 * each voltage into a row. Labels and grid work this out separately, so they line up only when
 * both are given the same area and span. The standard span goes to the fixed drawing routines
 * instead.
 */
#include "draw/VoltageAxis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mrv {

namespace {

constexpr int32_t kLabelGap = 4;
constexpr int32_t kMaxDecimals = 9;
// Finer than anything a 12-bit unit can put out, coarser than rounding noise.
constexpr double kFinestStep = 1e-6;

} // namespace

// Tries 1, 2 and 5 times each power of ten, smallest first, and takes the first step that is wide
// enough. With 300 rows over 2 V there are 150 rows per volt: 0.1 V gives 15 rows, too few, and
// 0.2 V gives 30, so the result is 0.2 V with one decimal.
VoltageGridStep ChooseVoltageGridStep(const VoltageSpan& span, int32_t rows) {
    const double width = span.Width();
    // Written as a negation so that a NaN width is turned away too.
    if (!(width > 0.0) || rows <= 0) {
        return {};
    }
    const double rowsPerVolt = static_cast<double>(rows) / width;
    int32_t exponent = -6;
    for (; exponent <= 2; ++exponent) {
        const double decade = std::pow(10.0, exponent);
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = std::max(mantissa * decade, kFinestStep);
            if (step * rowsPerVolt >= kMinVoltageLabelRows) {
                return {step, std::clamp<int32_t>(-exponent, 1, kMaxDecimals)};
            }
        }
    }
    return {100.0, 1};
}

std::vector<double> VoltageGridValues(const VoltageSpan& span, const VoltageGridStep& step) {
    std::vector<double> values;
    if (!(step.volts > 0.0) || !(span.Width() > 0.0)) {
        return values;
    }
    // A little slack so that an edge the span was fitted to keeps its line.
    const double slack = step.volts * 1e-6;
    // In doubles 0.6 / 0.2 falls just below 3, so without the slack floor would give 2 and lose
    // the top line.
    const auto top = static_cast<int64_t>(std::floor((span.high + slack) / step.volts));
    const auto bottom = static_cast<int64_t>(std::ceil((span.low - slack) / step.volts));
    // Multiplying k by the step, rather than adding up steps, keeps rounding errors from piling
    // up.
    for (int64_t k = top; k >= bottom; --k) {
        values.push_back(static_cast<double>(k) * step.volts);
    }
    return values;
}

// At three decimals -0.0004 is under the 0.0005 limit and becomes "0.000V", where to_chars would
// give "-0.000V".
std::string VoltageAxisLabel(double volts, int32_t decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    char digits[64];
    // Whatever rounds to zero at these decimals is zero, without a sign.
    const double rounded = std::abs(volts) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : volts;
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, decimals);
    std::string text = rounded > 0.0 ? "+" : "";
    text.append(digits, error == std::errc() ? end : digits);
    text += 'V';
    return text;
}

void DrawVoltageAxisLabels(Canvas& canvas, const Rect& area, const VoltageSpan& span) {
    if (span.IsStandard()) {
        DrawVoltageLabels(canvas, area);
        return;
    }
    const VoltageScale scale = VoltageScale::Of(area, span);
    const VoltageGridStep step = ChooseVoltageGridStep(span, area.bottom - area.top);
    const TextStyle style{TextAlign::Right, TextVAlign::Bottom, kBlack, canvas.FaceColor()};
    for (const double v : VoltageGridValues(span, step)) {
        canvas.Text(area.left - kLabelGap, scale.Row(v) + kFontCellHeight / 2,
                    VoltageAxisLabel(v, step.decimals), style);
    }
}

void DrawVoltageAxisGrid(Canvas& canvas, const Rect& area, const VoltageSpan& span, int32_t fromX,
                         int32_t toX) {
    if (span.IsStandard()) {
        DrawVoltageGrid(canvas, area, fromX, toX);
        return;
    }
    const VoltageScale scale = VoltageScale::Of(area, span);
    const VoltageGridStep step = ChooseVoltageGridStep(span, area.bottom - area.top);
    for (const double v : VoltageGridValues(span, step)) {
        const int32_t y = scale.Row(v);
        canvas.Line(fromX, y, toX + 1, y, kGridGray);
    }
    // Drawn after the grey lines so that black covers grey on a shared row.
    for (const double v : {10.0, 0.0, -10.0}) {
        if (v >= span.low && v <= span.high) {
            const int32_t y = scale.Row(v);
            canvas.Line(fromX, y, toX + 1, y, kBlack);
        }
    }
}

} // namespace mrv
