/*
 * Draws the levels round the seam as a staircase in a framed plot, with the voltage range on its
 * left. One pass finds the range of the finite levels, which fixes the vertical scale; a second
 * draws a level line and a riser for each value. The dashed seam line and the labels come last.
 */
#include "output/SeamPlot.h"

#include "draw/Palette.h"
#include "output/OutputCheckText.h"

#include <algorithm>
#include <cmath>

namespace mrv {
namespace {

constexpr int32_t kMargin = 6;
constexpr int32_t kLabelWidth = 84;
constexpr double kMinimumSpanVolts = 0.1;

} // namespace

void DrawSeamPlot(Canvas& canvas, const SeamLevels& seam) {
    const Rect all{0, 0, canvas.Width() - 1, canvas.Height() - 1};
    canvas.FillRect(all, kWhite);
    const Rect plot{kLabelWidth, kMargin, all.right - kMargin, all.bottom - kMargin};
    canvas.FrameRect(plot, kGridGray);
    const std::vector<double>& v = seam.levels;
    double low = INFINITY;
    double high = -INFINITY;
    for (double level : v) {
        if (std::isfinite(level)) {
            low = std::min(low, level);
            high = std::max(high, level);
        }
    }
    // With no finite level, low is still +infinity and high -infinity, so the comparison fails and
    // only the empty frame is left.
    if (v.empty() || !(low <= high) || plot.Width() < 4 || plot.Height() < 4) {
        return;
    }
    // At least 0.1 V tall, so that a level toggling between two codes is not
    // drawn as a full-height square wave.
    if (high - low < kMinimumSpanVolts) {
        // Widened about the middle: levels of 1 V and 1.005 V give a range from 0.9525 V to 1.0525
        // V.
        const double mid = 0.5 * (high + low);
        low = mid - 0.5 * kMinimumSpanVolts;
        high = mid + 0.5 * kMinimumSpanVolts;
    }
    const int32_t inner = plot.Height() - 3;
    auto yOf = [&](double level) {
        return plot.bottom - 1 -
               static_cast<int32_t>(std::lround((level - low) / (high - low) * inner));
    };
    const double step = static_cast<double>(plot.Width() - 2) / static_cast<double>(v.size());
    auto xOf = [&](size_t i) {
        // Rounded from the index, not summed up, so errors do not grow and each level ends where
        // the next begins. At 1.5625 pixels a level, the first edges lie at offsets 0, 2, 3 and 5.
        return plot.left + 1 + static_cast<int32_t>(std::lround(i * step));
    };
    canvas.SetClip(plot.Inset(1));
    int32_t lastY = yOf(v[0]);
    for (size_t i = 0; i < v.size(); ++i) {
        const int32_t y = std::isfinite(v[i]) ? yOf(v[i]) : lastY;
        const int32_t x0 = xOf(i);
        const int32_t x1 = xOf(i + 1);
        if (i > 0) {
            // The riser goes one pixel past the new height in its own direction, so that it meets
            // the level line at the corner.
            canvas.Line(x0, lastY, x0, y + (y >= lastY ? 1 : -1), kTraceColor);
        }
        canvas.Line(x0, y, x1 + 1, y, kTraceColor);
        lastY = y;
    }
    // Over the trace, dashed, so that a step at the seam shows through.
    const int32_t seamX = xOf(seam.seamAt);
    for (int32_t y = plot.top + 1; y < plot.bottom; y += 6) {
        canvas.Line(seamX, y, seamX, std::min(y + 3, plot.bottom), kSeamLineColor);
    }
    // The labels lie left of the plot, so the clip must go first. They show the range drawn,
    // widened or not.
    canvas.SetClip(std::nullopt);
    TextStyle label;
    label.align = TextAlign::Right;
    label.vAlign = TextVAlign::Top;
    canvas.Text(kLabelWidth - 4, plot.top, CheckNumberText(high) + " V", label);
    label.vAlign = TextVAlign::Bottom;
    canvas.Text(kLabelWidth - 4, plot.bottom, CheckNumberText(low) + " V", label);
}

} // namespace mrv
