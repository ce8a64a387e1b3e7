/*
 * Checks how a sketch given in logical coordinates from 0 to 1000 turns into pixels inside an
 * area. A test sets the area first, because points are mapped against it and setting it again
 * empties the sketch. It then adds lines, labels or a curve and draws them onto an in-memory
 * canvas. Where the exact shape matters, the pixels are read back as sets of (x, y) pairs and
 * compared with sets built by hand, so a stray pixel fails as surely as a missing one. Text is
 * checked through the calls the canvas records.
 */
#include "draw/SketchCanvas.h"

#include "draw/Palette.h"
#include "draw/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mrv {
namespace {

// 0.2 pixels per logical unit across, 0.1 down.
constexpr Rect kArea{0, 0, 200, 100};
constexpr Color kFace{212, 208, 200};

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// Matches the colour exactly, so a pixel later painted over in another colour drops out of the
// set.
PixelSet PixelsOf(const RasterCanvas& canvas, Color color) {
    PixelSet out;
    for (int32_t y = 0; y < canvas.Height(); ++y) {
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) == color) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

// Both corners are included: Block(30, 20, 50, 20) holds 21 pixels. A reversed range gives an
// empty set.
PixelSet Block(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PixelSet out;
    for (int32_t x = x1; x <= x2; ++x) {
        for (int32_t y = y1; y <= y2; ++y) {
            out.insert({x, y});
        }
    }
    return out;
}

// Offsets count from the tip of the arrow, so one shape can be written down without regard to
// where the line lies.
PixelSet Head(int32_t x, int32_t y, const std::vector<std::pair<int32_t, int32_t>>& offsets) {
    PixelSet out;
    for (const auto& [dx, dy] : offsets) {
        out.insert({x + dx, y + dy});
    }
    return out;
}

// A pixel present in several sets is kept once, so a line and its arrow head may share pixels.
PixelSet Join(std::initializer_list<PixelSet> sets) {
    PixelSet out;
    for (const PixelSet& s : sets) {
        out.insert(s.begin(), s.end());
    }
    return out;
}

TEST(SketchCanvas, MapsLogicalPointsRoundingAndClamping) {
    SketchCanvas sketch;
    sketch.SetArea({10, 20, 210, 120});
    // The area is 200 by 100 pixels, so (625, 140) lands at 10 + 125 and 20 + 14. Halves round up:
    // 5 down is 0.5 pixel and gives row 21, while 1 down is 0.1 and stays on row 20. Coordinates
    // outside 0..1000 end on the nearest edge, as -50 does on column 10.
    const std::vector<std::pair<std::pair<int32_t, int32_t>, SketchPoint>> cases = {
        {{0, 0}, {10, 20}},       {{1000, 1000}, {210, 120}}, {{150, 200}, {40, 40}},
        {{625, 140}, {135, 34}},  {{3, 5}, {11, 21}},         {{1, 1}, {10, 20}},
        {{-50, 1200}, {10, 120}}, {{5000, -5000}, {210, 20}},
    };
    for (const auto& [logical, pixel] : cases) {
        EXPECT_EQ(sketch.Map(logical.first, logical.second), pixel)
            << logical.first << "," << logical.second;
    }
}

struct ArrowCase {
    ArrowStyle style;
    bool vertical;
    PixelSet heads;
};

TEST(SketchCanvas, LinesIncludeTheirEndPixelAndCarryArrowHeads) {
    // Horizontal: (30, 20)..(50, 20). Vertical: (24, 30)..(24, 58).
    const PixelSet left =
        Head(30, 20, {{2, -1}, {2, 1}, {3, -1}, {3, 1}, {4, -2}, {4, 2}, {5, -2}, {5, 2}});
    // The head is open: one pixel to either side at distances 2 and 3 from the tip, two pixels at
    // distances 4 and 5. Offsets on the line itself are left out because the line's own block
    // supplies them.
    const PixelSet right =
        Head(50, 20, {{-2, -1}, {-2, 1}, {-3, -1}, {-3, 1}, {-4, -2}, {-4, 2}, {-5, -2}, {-5, 2}});
    // The vertical heads are the horizontal ones with dx and dy swapped.
    const PixelSet up =
        Head(24, 30, {{-1, 2}, {1, 2}, {-1, 3}, {1, 3}, {-2, 4}, {2, 4}, {-2, 5}, {2, 5}});
    const PixelSet down =
        Head(24, 58, {{-1, -2}, {1, -2}, {-1, -3}, {1, -3}, {-2, -4}, {2, -4}, {-2, -5}, {2, -5}});
    const std::vector<ArrowCase> cases = {
        {ArrowStyle::None, false, {}},
        {ArrowStyle::LeftAtStart, false, left},
        {ArrowStyle::RightAtEnd, false, right},
        {ArrowStyle::LeftAndRight, false, Join({left, right})},
        {ArrowStyle::UpAtStart, true, up},
        {ArrowStyle::DownAtEnd, true, down},
        {ArrowStyle::UpAndDown, true, Join({up, down})},
    };
    for (const ArrowCase& c : cases) {
        SketchCanvas sketch;
        sketch.SetArea(kArea);
        if (c.vertical) {
            // Row 575 maps to 57.5 and rounds to 58, which is why the vertical block below ends
            // there.
            ASSERT_TRUE(sketch.AddLine(120, 300, 120, 575, c.style, kSketchGuideColor));
        } else {
            ASSERT_TRUE(sketch.AddLine(150, 200, 250, 200, c.style, kSketchGuideColor));
        }
        // One pixel larger than the area's extent each way, because column 200 and row 100 are
        // themselves drawable.
        RasterCanvas canvas(201, 101);
        sketch.Draw(canvas);
        const PixelSet line = c.vertical ? Block(24, 30, 24, 58) : Block(30, 20, 50, 20);
        // Compares the whole canvas, so a head at the wrong end or a line one pixel too long also
        // fails.
        EXPECT_EQ(PixelsOf(canvas, kSketchGuideColor), Join({line, c.heads}))
            << "style " << static_cast<int>(c.style);
    }
}

TEST(SketchCanvas, LinesDrawnBackwardsAlsoReachTheirEnd) {
    SketchCanvas sketch;
    sketch.SetArea(kArea);
    sketch.AddLine(250, 200, 150, 200, ArrowStyle::None, kBlack);
    sketch.AddLine(120, 575, 120, 300, ArrowStyle::None, kBlack);
    sketch.AddLine(0, 0, 100, 100, ArrowStyle::None, kBlack);
    RasterCanvas canvas(201, 101);
    sketch.Draw(canvas);
    // The stored end lies one pixel past the mapped end, in the direction of travel. Going left,
    // 150 maps to column 30 and is stored as 29; the diagonal's end (20, 10) is stored as (21,
    // 11), while an axis without movement keeps its value. The pixel checks below confirm that the
    // mapped end itself gets painted.
    EXPECT_EQ(sketch.Lines()[0].to, (SketchPoint{29, 20}));
    EXPECT_EQ(sketch.Lines()[1].to, (SketchPoint{24, 29}));
    EXPECT_EQ(sketch.Lines()[2].to, (SketchPoint{21, 11}));
    EXPECT_EQ(PixelsOf(canvas, kBlack).count({30, 20}), 1u);
    EXPECT_EQ(PixelsOf(canvas, kBlack).count({24, 30}), 1u);
    EXPECT_EQ(PixelsOf(canvas, kBlack).count({20, 10}), 1u);
}

TEST(SketchCanvas, KeepsAtMostFiftyLinesAndTwentyLabels) {
    SketchCanvas sketch;
    sketch.SetArea(kArea);
    int accepted = 0;
    for (int i = 0; i < 60; ++i) {
        // Once the sketch is full, AddLine returns false and leaves the stored lines as they are.
        accepted += sketch.AddLine(0, i, 1000, i, ArrowStyle::None, kBlack) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 50);
    EXPECT_EQ(sketch.Lines().size(), 50u);
    accepted = 0;
    for (int i = 0; i < 25; ++i) {
        accepted += sketch.AddLabel(0, 0, "x" + std::to_string(i), TextAlign::Left) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 20);
    // The first twenty labels are the ones kept: the last is x19, not x24.
    EXPECT_EQ(sketch.Labels().back().text, "x19");

    // Setting the area starts a new sketch, even when the area is the same as before.
    sketch.SetArea(kArea);
    EXPECT_TRUE(sketch.Lines().empty());
    EXPECT_TRUE(sketch.Labels().empty());
}

// The sine dialog's sketch: guides, frame, four labels and the example curve.
void BuildSineSketch(SketchCanvas& sketch, const std::vector<double>& curve) {
    struct L {
        int32_t x1, y1, x2, y2;
        ArrowStyle style;
        Color color;
    };
    // The black frame comes after the guides. Guides cross its left side, for example at (30, 58),
    // and the pixel test expects the frame to be black along its full length there.
    const L lines[] = {
        {150, 200, 250, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {250, 200, 1000, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {120, 300, 120, 575, ArrowStyle::UpAndDown, kSketchGuideColor},
        {100, 300, 417, 300, ArrowStyle::None, kSketchGuideColor},
        {90, 575, 1000, 575, ArrowStyle::None, kSketchGuideColor},
        {250, 170, 250, 555, ArrowStyle::None, kSketchGuideColor},
        {150, 50, 1000, 50, ArrowStyle::None, kBlack},
        {150, 950, 1000, 950, ArrowStyle::None, kBlack},
        {150, 50, 150, 950, ArrowStyle::None, kBlack},
        {1000, 50, 1000, 950, ArrowStyle::None, kBlack},
    };
    sketch.SetArea(kArea);
    for (const L& l : lines) {
        sketch.AddLine(l.x1, l.y1, l.x2, l.y2, l.style, l.color);
    }
    sketch.AddLabel(85, 575, "v0", TextAlign::Right);
    sketch.AddLabel(115, 437, "v1", TextAlign::Right);
    sketch.AddLabel(205, 140, "t0", TextAlign::Center);
    sketch.AddLabel(625, 140, "t1", TextAlign::Center);
    // The curve goes in as a pointer and a count, with its rectangle in logical units: 150..1000
    // across and 300..850 down become columns 30..200 and rows 30..85. The caller's vector
    // outlives the drawing.
    sketch.SetExampleCurve(curve.data(), static_cast<uint32_t>(curve.size()), 150, 300, 1000, 850);
}

TEST(SketchCanvas, SineSketchPixels) {
    // 8500 samples: zero for 1 ms, then 2.5 V + 8.5 V sine of 7.5 ms period.
    std::vector<double> curve(8500, 0.0);
    for (size_t i = 1000; i < curve.size(); ++i) {
        // The sine swings between -6 V and 11 V, so its crest touches the limit of the range
        // without passing it. Subtracting 1000.0 keeps the phase in floating point and starts it
        // at zero.
        curve[i] = 2.5 + 8.5 * std::sin(2.0 * M_PI * (i - 1000.0) / 7500.0);
    }
    SketchCanvas sketch;
    BuildSineSketch(sketch, curve);
    // Filling with the face colour makes untouched pixels recognisable, as the check of (17, 58)
    // needs.
    RasterCanvas canvas(201, 101, kFace);
    canvas.SetFaceColor(kFace);
    sketch.Draw(canvas);

    // Curve rectangle (30, 30)-(200, 85) narrowed to columns 31..199.
    EXPECT_EQ(sketch.Curve().Area(), (Rect{31, 30, 199, 85}));
    const PixelSet blue = PixelsOf(canvas, kTraceColor);
    std::set<int32_t> columns;
    // Starts below any row of the canvas, so the first curve pixel replaces it.
    int32_t topRow = 1000;
    for (const auto& [x, y] : blue) {
        columns.insert(x);
        topRow = std::min(topRow, y);
        EXPECT_GE(y, 30);
        EXPECT_LE(y, 85);
    }
    // Columns 31 to 199 number 169, so together with the first and last column this shows a curve
    // without gaps.
    EXPECT_EQ(columns.size(), 169u);
    EXPECT_EQ(*columns.begin(), 31);
    EXPECT_EQ(*columns.rbegin(), 199);
    EXPECT_LE(topRow, 31); // the crest at 11 V reaches the rectangle's top
    // Exactly 11 V counts as within range, so the crest must not produce a marker.
    EXPECT_EQ(canvas.CountPixels(kClipMarkerColor), 0u);
    // The first 1 ms is flat at 0 V: row trunc(57.5 + 0.5) = 58.
    EXPECT_EQ(canvas.Pixel(35, 58), kTraceColor);

    // The frame: rows 5 and 95, columns 30 and 200, corners included.
    EXPECT_EQ(canvas.CountPixels(kBlack, {30, 5, 200, 5}), 171u);
    EXPECT_EQ(canvas.CountPixels(kBlack, {30, 95, 200, 95}), 171u);
    // Rows 5 to 95 make 91 pixels. The curve leaves this side intact because its area was narrowed
    // to start at column 31.
    EXPECT_EQ(canvas.CountPixels(kBlack, {30, 5, 30, 95}), 91u);
    EXPECT_EQ(canvas.CountPixels(kBlack, {200, 5, 200, 95}), 91u);
    // Guides left of the frame: the v0 line from column 18, the v1 arrow on column 24.
    EXPECT_EQ(canvas.CountPixels(kSketchGuideColor, {18, 58, 29, 58}), 12u);
    // The v0 guide starts at logical 90, which is column 18, so the pixel before it keeps the
    // background.
    EXPECT_EQ(canvas.Pixel(17, 58), kFace);
    // Rows 31 to 57 lie between the two horizontal guides on rows 30 and 58, which leaves 27
    // pixels of the arrow's shaft.
    EXPECT_EQ(canvas.CountPixels(kSketchGuideColor, {24, 31, 24, 57}), 27u);

    const auto& texts = canvas.TextCalls();
    // Stops here on a wrong count, since the loop below indexes the recorded calls.
    ASSERT_EQ(texts.size(), 4u);
    // Each y is the mapped row plus 6, paired with bottom alignment: 575 maps to row 58 and gives
    // 64, 437 maps to 44 and gives 50, and 140 maps to 14 and gives 20.
    const std::vector<std::tuple<std::string, int32_t, int32_t, TextAlign>> labels = {
        {"v0", 17, 64, TextAlign::Right},
        {"v1", 23, 50, TextAlign::Right},
        {"t0", 41, 20, TextAlign::Center},
        {"t1", 125, 20, TextAlign::Center},
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& [text, x, y, align] = labels[i];
        EXPECT_EQ(texts[i].text, text);
        EXPECT_EQ(texts[i].x, x) << text;
        EXPECT_EQ(texts[i].y, y) << text;
        EXPECT_EQ(texts[i].style.align, align) << text;
        EXPECT_EQ(texts[i].style.vAlign, TextVAlign::Bottom) << text;
        EXPECT_EQ(texts[i].style.color, kBlack) << text;
        EXPECT_EQ(texts[i].style.background, kFace) << text;
    }
}

} // namespace
} // namespace mrv
