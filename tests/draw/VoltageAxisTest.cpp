/*
 * Checks the voltage scale beside and behind a plot for an arbitrary span of volts. A grid step is
 * chosen from the span and the plot's height, the grid values follow from the step, and a scale
 * turns them into rows shared by labels, grid lines and the sample envelope. The tests take the
 * same path, then compare drawings with the fixed axis or with rows computed from the scale.
 */
#include "draw/VoltageAxis.h"

#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrv {
namespace {

constexpr Rect kArea{60, 20, 459, 520}; // 500 rows from top to bottom

TEST(VoltageAxis, StepsAndLabelsFollowTheSpan) {
    struct Case {
        VoltageSpan span;
        double step;
        int32_t decimals;
        std::string top;    // label of the highest grid value
        std::string bottom; // and of the lowest
    };
    const std::vector<Case> cases = {
        {{-11.0, 11.0}, 1.0, 1, "+11.0V", "-11.0V"},
        {{-5.0, 5.0}, 0.5, 1, "+5.0V", "-5.0V"},
        {{4.98, 5.02}, 0.002, 3, "+5.020V", "+4.980V"},
        {{2.340, 2.350}, 0.0005, 4, "+2.3500V", "+2.3400V"},
        {{2.330, 2.360}, 0.002, 3, "+2.360V", "+2.330V"},
        {{-0.0005, 0.0015}, 0.0001, 4, "+0.0015V", "-0.0005V"},
        {{-0.03, -0.01}, 0.001, 3, "-0.010V", "-0.030V"},
        {{-1e-4 / 2, 1e-4 / 2}, 5e-6, 6, "+0.000050V", "-0.000050V"},
    };
    for (const Case& c : cases) {
        const VoltageGridStep step = ChooseVoltageGridStep(c.span, kArea.bottom - kArea.top);
        // The step is computed in floating point, so a difference of a few units in the last place
        // is accepted.
        EXPECT_DOUBLE_EQ(step.volts, c.step) << c.span.low << ".." << c.span.high;
        EXPECT_EQ(step.decimals, c.decimals) << c.span.low << ".." << c.span.high;
        const std::vector<double> values = VoltageGridValues(c.span, step);
        ASSERT_GE(values.size(), 2u);
        // Values run from high to low, so the front one belongs to the topmost line and rows grow
        // with the index.
        EXPECT_EQ(VoltageAxisLabel(values.front(), step.decimals), c.top);
        EXPECT_EQ(VoltageAxisLabel(values.back(), step.decimals), c.bottom);
        // Lines never crowd closer than the labels need.
        const VoltageScale scale = VoltageScale::Of(kArea, c.span);
        for (size_t i = 1; i < values.size(); ++i) {
            // The one row of slack allows for each line being rounded to a pixel row separately.
            EXPECT_GE(scale.Row(values[i]) - scale.Row(values[i - 1]), kMinVoltageLabelRows - 1);
        }
    }
}

TEST(VoltageAxis, LabelsReadAsTheStepNeeds) {
    EXPECT_EQ(VoltageAxisLabel(2.345, 3), "+2.345V");
    EXPECT_EQ(VoltageAxisLabel(-1.5, 1), "-1.5V");
    EXPECT_EQ(VoltageAxisLabel(0.0, 3), "0.000V");
    // Rounding noise around zero carries no sign.
    EXPECT_EQ(VoltageAxisLabel(-1e-12, 3), "0.000V");
    // The sign depends on the rounded number: plain signed formatting would print +0.0V here.
    EXPECT_EQ(VoltageAxisLabel(1e-12, 1), "0.0V");
}

TEST(VoltageAxis, TheStandardSpanDrawsExactlyTheFixedAxis) {
    RasterCanvas fixed(500, 560);
    DrawVoltageLabels(fixed, kArea);
    DrawVoltageGrid(fixed, kArea, kArea.left, kArea.right);
    RasterCanvas axis(500, 560);
    // A default VoltageSpan stands for the standard range, so both ways of drawing must agree
    // pixel for pixel. The label strings and their rows are compared as well.
    DrawVoltageAxisLabels(axis, kArea, VoltageSpan{});
    DrawVoltageAxisGrid(axis, kArea, VoltageSpan{}, kArea.left, kArea.right);
    EXPECT_EQ(axis.ToPpm(), fixed.ToPpm());
    ASSERT_EQ(axis.TextCalls().size(), fixed.TextCalls().size());
    for (size_t i = 0; i < fixed.TextCalls().size(); ++i) {
        EXPECT_EQ(axis.TextCalls()[i].text, fixed.TextCalls()[i].text);
        EXPECT_EQ(axis.TextCalls()[i].y, fixed.TextCalls()[i].y);
    }
}

TEST(VoltageAxis, AZoomedSpanPutsItsEdgesOnTheAreasEdgesAndLabelsEveryLine) {
    const VoltageSpan span{2.340, 2.350};
    const VoltageScale scale = VoltageScale::Of(kArea, span);
    EXPECT_EQ(scale.Row(span.high), kArea.top);
    EXPECT_EQ(scale.Row(span.low), kArea.bottom);
    // The middle, 2.345 V, lies on row 270, halfway between 20 and 520.
    EXPECT_EQ(scale.Row(span.Middle()), (kArea.top + kArea.bottom) / 2);

    RasterCanvas canvas(500, 560);
    DrawVoltageAxisLabels(canvas, kArea, span);
    DrawVoltageAxisGrid(canvas, kArea, span, kArea.left, kArea.right);
    const std::vector<double> values =
        VoltageGridValues(span, ChooseVoltageGridStep(span, kArea.bottom - kArea.top));
    // The 0.0005 V step divides this 0.01 V span into 20 parts, giving 21 lines with both edges
    // counted.
    ASSERT_EQ(canvas.TextCalls().size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t row = scale.Row(values[i]);
        // Labels come in the order of the grid values. Half a text cell is added to the row to
        // centre the label on its line.
        EXPECT_EQ(canvas.TextCalls()[i].y, row + kFontCellHeight / 2);
        EXPECT_EQ(canvas.Pixel(kArea.left + 7, row), kGridGray) << values[i];
    }
    // 0 V and +-10 V lie outside: no black line crosses the plot.
    EXPECT_EQ(canvas.CountPixels(kBlack, kArea), 0u);
}

TEST(VoltageAxis, TheEnvelopeOverAZoomedSpanMatchesItsRows) {
    const VoltageSpan span{-0.001, 0.001};
    // Six samples over six columns, one in each. Last is checked because the smallest and largest
    // rows also include the join to the column before.
    const double samples[] = {0.0, 0.001, -0.001, 0.0005, 0.5, -20.0};
    SpanEnvelope env;
    env.Compute(samples, 6, {0, 0, 5, 100}, span);
    const VoltageScale scale = VoltageScale::Of({0, 0, 5, 100}, span);
    EXPECT_EQ(env.Last(0), 50);
    EXPECT_EQ(env.Last(1), 0);
    EXPECT_EQ(env.Last(2), 100);
    // 0.0005 V is half of the upper half, so it lies on row 25.
    EXPECT_EQ(env.Last(3), scale.Row(0.0005));
    // Beyond the span a sample lies on the edge row; the flag still means
    // beyond +-11 V.
    EXPECT_EQ(env.Last(4), 0);
    EXPECT_EQ(env.Flag(4), SpanEnvelope::kNotClipped);
    EXPECT_EQ(env.Last(5), 100);
    EXPECT_EQ(env.Flag(5), SpanEnvelope::kClippedBelow);

    // The summary pass gives the same rows.
    EnvelopeSummary summary;
    // The summary has to be built from the same samples before Compute can use it.
    summary.Rebuild(samples, 6);
    SpanEnvelope fromSummary;
    fromSummary.Compute(summary, samples, 0, 6, {0, 0, 5, 100}, span);
    for (int32_t c = 0; c < 6; ++c) {
        EXPECT_EQ(fromSummary.Smallest(c), env.Smallest(c)) << c;
        EXPECT_EQ(fromSummary.Largest(c), env.Largest(c)) << c;
        EXPECT_EQ(fromSummary.Last(c), env.Last(c)) << c;
        EXPECT_EQ(fromSummary.Flag(c), env.Flag(c)) << c;
    }
}

} // namespace
} // namespace mrv
