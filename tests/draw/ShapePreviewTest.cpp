/*
 * Paints the preview onto an in-memory canvas and checks its pixels and recorded labels against
 * positions worked out from one fixed rectangle. The frame, grid and voltage labels come first; an
 * optional sketch and an optional span envelope are added by the full paint. The span is computed
 * for the inner rectangle beforehand, so both must be based on the same outer rectangle for the
 * trace to land on the grid.
 */
#include "draw/ShapePreview.h"

#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "draw/SketchCanvas.h"
#include "draw/SpanEnvelope.h"
#include "draw/VoltageScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrv {
namespace {

// Inner rectangle {51, 11, 148, 55}: 44 rows, two per volt, 0 V on row 33.
constexpr Rect kOuter{50, 10, 149, 56};
constexpr Color kFace{212, 208, 200};

RasterCanvas MakeCanvas() {
    RasterCanvas canvas(200, 80, kFace);
    // The canvas is filled with the face colour and also told about it; the label test expects
    // that colour as the text background.
    canvas.SetFaceColor(kFace);
    return canvas;
}

TEST(VoltageLabelText, SignsAndOneDecimal) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {10, "+10.0V"}, {1, "+1.0V"}, {0, "0.0V"}, {-1, "-1.0V"}, {-10, "-10.0V"}};
    for (const auto& [volts, text] : cases) {
        EXPECT_EQ(VoltageLabelText(volts), text);
    }
}

TEST(ShapePreview, FrameGridAndFillFollowTheScale) {
    RasterCanvas canvas = MakeCanvas();
    PaintPreviewFrame(canvas, kOuter);

    const Rect inner = PreviewInnerRect(kOuter);
    const int32_t width = inner.Width();
    // Grey lines at +11 V ... -11 V; +10 V, 0 V and -10 V black.
    for (int32_t v = 11; v >= -11; --v) {
        // The cast drops the half: +11 V gives 11.5 and row 11, 0 V gives row 33, and -11 V gives
        // 55.5 and row 55, the first and last rows of the inner area.
        const int32_t row = static_cast<int32_t>(33.5 - 2.0 * v);
        const bool black = v == 10 || v == 0 || v == -10;
        EXPECT_EQ(
            canvas.CountPixels(black ? kBlack : kGridGray, {inner.left, row, inner.right, row}),
            size_t(width))
            << v << " V on row " << row;
    }
    // 23 lines run from +11 V to -11 V; three of them are black, which leaves 20 grey.
    EXPECT_EQ(canvas.CountPixels(kGridGray), size_t(20 * width));
    // Between grid rows the inner area is white.
    EXPECT_EQ(canvas.CountPixels(kWhite, {inner.left, 14, inner.right, 14}), size_t(width));
    // The frame sits on the outer rectangle, corners included.
    EXPECT_EQ(canvas.CountPixels(kBlack, {50, 10, 149, 10}), 100u);
    EXPECT_EQ(canvas.CountPixels(kBlack, {50, 56, 149, 56}), 100u);
    EXPECT_EQ(canvas.CountPixels(kBlack, {50, 10, 50, 56}), 47u);
    EXPECT_EQ(canvas.CountPixels(kBlack, {149, 10, 149, 56}), 47u);
    // Nothing outside it.
    EXPECT_EQ(canvas.CountPixels(kFace, {0, 0, 49, 79}), 50u * 80u);
    EXPECT_EQ(canvas.CountPixels(kFace, {150, 0, 199, 79}), 50u * 80u);
}

TEST(ShapePreview, VoltageLabelsSitLeftOfTheAreaCentredOnTheirRows) {
    RasterCanvas canvas = MakeCanvas();
    PaintPreviewFrame(canvas, kOuter);
    const auto& texts = canvas.TextCalls();
    // Labels run from +10 V down to -10 V; the grid lines at +11 V and -11 V have none.
    ASSERT_EQ(texts.size(), 21u);
    for (size_t i = 0; i < texts.size(); ++i) {
        const int32_t v = 10 - static_cast<int32_t>(i);
        EXPECT_EQ(texts[i].text, VoltageLabelText(v));
        EXPECT_EQ(texts[i].x, 47);
        // The text is aligned by its bottom, so it is placed 6 pixels below the grid row to centre
        // it: +10 V is on row 13 and its label ends at 19.
        EXPECT_EQ(texts[i].y, static_cast<int32_t>(33.5 - 2.0 * v) + 6);
        EXPECT_EQ(texts[i].style.align, TextAlign::Right);
        EXPECT_EQ(texts[i].style.vAlign, TextVAlign::Bottom);
        EXPECT_EQ(texts[i].style.color, kBlack);
        EXPECT_EQ(texts[i].style.background, kFace);
    }
    EXPECT_EQ(texts[0].y, 19);
    EXPECT_EQ(texts[10].text, "0.0V");
    EXPECT_EQ(texts[20].y, 59);
}

struct SpanColours {
    bool shown;
    bool current;
    Color trace;
    Color marker;
};

TEST(ShapePreview, SpanIsDrawnInCurrentOrStaleColoursOnlyWhenShown) {
    std::vector<double> samples(200, 0.0);
    // 15 V is beyond the scale, so this one sample produces the single clip marker the cases
    // count.
    samples[100] = 15.0;
    SpanEnvelope span;
    span.Compute(samples.data(), 200, PreviewInnerRect(kOuter));

    const std::vector<SpanColours> cases = {
        {true, true, kTraceColor, kClipMarkerColor},
        {true, false, kStaleTraceColor, kStaleClipMarkerColor},
    };
    for (const SpanColours& c : cases) {
        RasterCanvas canvas = MakeCanvas();
        PaintShapePreview(canvas, {kOuter, nullptr, &span, c.shown, c.current});
        EXPECT_GT(canvas.CountPixels(c.trace), 0u);
        EXPECT_EQ(canvas.CountPixels(c.marker), 1u);
        // The inner area is 98 columns wide, so sample 100 of 200 falls in column 100 * 98 / 200 =
        // 49. The marker sits on the top row because the sample clips above.
        EXPECT_EQ(canvas.Pixel(span.Area().left + 49, span.Area().top), c.marker);
        // The 0 V black grid line is hidden under the trace where it runs.
        EXPECT_EQ(canvas.Pixel(60, 33), c.trace);
    }

    RasterCanvas hidden = MakeCanvas();
    PaintShapePreview(hidden, {kOuter, nullptr, &span, false, false});
    EXPECT_EQ(hidden.CountPixels(kTraceColor) + hidden.CountPixels(kStaleTraceColor), 0u);
}

TEST(ShapePreview, SketchIsPaintedBeforeTheSpan) {
    SketchCanvas sketch;
    // The sketch area lies below and to the left of the frame, so nothing the frame paints can
    // cover the line being counted.
    sketch.SetArea({0, 60, 40, 79});
    sketch.AddLine(0, 500, 1000, 500, ArrowStyle::None, kSketchGuideColor);
    RasterCanvas canvas = MakeCanvas();
    // The span is null although both its flags are true, so the paint has to check the pointer and
    // not rely on the flags.
    PaintShapePreview(canvas, {kOuter, &sketch, nullptr, true, true});
    // The line runs across the full sketch range and fills the whole width of the area, columns 0
    // to 40, with its last pixel included.
    EXPECT_EQ(canvas.CountPixels(kSketchGuideColor), 41u);
}

} // namespace
} // namespace mrv
