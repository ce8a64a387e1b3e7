/*
 * Places the read-out texts in a panel of fixed width and gives the rest of the canvas to the
 * spectrum plot. The texts arrive formatted from AnalysisScopeText and AnalysisRows, so only
 * position, alignment and colour are settled here. Both halves meet at kPanelWidth, and the plot's
 * rectangle comes from AnalysisPlotArea, so the painter and a caller asking for it get the same
 * one.
 */
#include "analysis/AnalysisPicture.h"

#include <string>

#include "analysis/AnalysisText.h"

namespace mrv {
namespace {

constexpr int32_t kPanelWidth = 360;
constexpr int32_t kMargin = 8;
constexpr int32_t kRowHeight = kFontCellHeight + 5;
constexpr int32_t kLabelColumn = 112; // width of the label column
constexpr int32_t kValueColumn = 118;
constexpr Color kHeadingColor{0, 0, 128};

void PaintReadouts(Canvas& canvas, const Rect& panel, const WaveformAnalysis& a,
                   const AnalysisPictureOptions& options) {
    canvas.FillRect(panel, canvas.FaceColor());
    canvas.SetClip(panel);
    TextStyle left;
    left.vAlign = TextVAlign::Top;
    TextStyle right = left;
    right.align = TextAlign::Right;
    int32_t y = panel.top + kMargin;
    TextStyle heading = left;
    heading.color = kHeadingColor;
    canvas.Text(panel.left + kMargin, y, AnalysisScopeText(a, options.samplingSeconds), heading);
    y += kRowHeight + 4;
    // Values are set flush right, so these are right edges: 8 + 112 + 118 = 238 and 238 + 118 =
    // 356, just inside the panel's last column, 359.
    const int32_t samplesRight = panel.left + kMargin + kLabelColumn + kValueColumn;
    const int32_t emittedRight = samplesRight + kValueColumn;
    canvas.Text(samplesRight, y, "サンプル", right);
    canvas.Text(emittedRight, y, "出力レベル", right);
    y += kRowHeight;
    canvas.Line(panel.left + kMargin, y - 2, emittedRight + 1, y - 2, kGridGray);
    // The warning takes a row of its own and pushes the table down; Measure makes every level NaN
    // in this case, so the level rows below read "—".
    if (a.samples.levels.nonFinite > 0) {
        TextStyle warning = left;
        warning.color = {200, 0, 0};
        canvas.Text(panel.left + kMargin, y,
                    "数値でないサンプル " + std::to_string(a.samples.levels.nonFinite) + " 個",
                    warning);
        y += kRowHeight;
    }
    for (const AnalysisRow& row : AnalysisRows(a)) {
        canvas.Text(panel.left + kMargin, y, row.label, left);
        canvas.Text(samplesRight, y, row.samples, right);
        canvas.Text(emittedRight, y, row.emitted, right);
        y += kRowHeight;
    }
    // Without this the panel's clip would still hold when the plot is painted beside it.
    canvas.SetClip(std::nullopt);
}

} // namespace

// Edges are inclusive: a picture of 1000 × 600 gives columns 360 to 999 and rows 0 to 599. The
// width must exceed kPanelWidth, or the right edge falls left of the left one.
Rect AnalysisPlotArea(int32_t width, int32_t height) {
    return {kPanelWidth, 0, width - 1, height - 1};
}

void PaintAnalysisPicture(Canvas& canvas, const WaveformAnalysis& a,
                          const AnalysisPictureOptions& options) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    PaintReadouts(canvas, {0, 0, kPanelWidth - 1, h - 1}, a, options);
    const SignalAnalysis& shown = options.emittedSpectrum ? a.emitted : a.samples;
    PaintSpectrumPlot(canvas, AnalysisPlotArea(w, h), shown.spectrum, shown.readouts, options.view);
}

} // namespace mrv
