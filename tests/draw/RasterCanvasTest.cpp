/*
 * Checks the in-memory canvas pixel by pixel. Shapes are drawn in a colour that differs from the
 * background, and the tests then collect or count the pixels of that colour. Lines leave out their
 * end point while rectangles include all edges, and both are cut at the surface and at the clip.
 * Text leaves the pixels alone and is only recorded, so tests can read back the call.
 */
#include "draw/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace mrv {
namespace {

constexpr Color kRed{255, 0, 0};

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// Returns a set, so the comparison ignores the order in which a line was drawn and looks only at
// which pixels it covered.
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

struct LineCase {
    int32_t x1, y1, x2, y2;
    PixelSet expected;
};

// With the end point left out, a line from a point to itself draws nothing, and reversing a line
// moves the missing pixel to the other end: 2 to 6 covers 2..5, but 6 to 2 covers 6..3.
TEST(RasterCanvas, LineLeavesOutItsEndPointInEveryDirection) {
    const std::vector<LineCase> cases = {
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
        {4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
        {5, 5, 5, 5, {}},
        {3, 2, 4, 2, {{3, 2}}},
    };
    for (const LineCase& c : cases) {
        RasterCanvas canvas(10, 10);
        canvas.Line(c.x1, c.y1, c.x2, c.y2, kRed);
        EXPECT_EQ(PixelsOf(canvas, kRed), c.expected)
            << "line " << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(RasterCanvas, ShallowSlopeStepsOncePerColumnWithoutGaps) {
    RasterCanvas canvas(20, 10);
    canvas.Line(0, 0, 10, 3, kRed);
    const PixelSet pixels = PixelsOf(canvas, kRed);
    // Columns 0 to 9 get one pixel each; the end point in column 10 is not drawn.
    EXPECT_EQ(pixels.size(), 10u);
    for (int32_t x = 0; x < 10; ++x) {
        int32_t inColumn = 0;
        for (int32_t y = 0; y < 10; ++y) {
            inColumn += pixels.count({x, y}) ? 1 : 0;
        }
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
    EXPECT_FALSE(pixels.count({10, 3}));
}

TEST(RasterCanvas, RectanglesIncludeTheirEdgesAndStayOnTheSurface) {
    RasterCanvas canvas(10, 8);
    canvas.FillRect({2, 1, 4, 3}, kRed);
    // Right and bottom are inclusive: columns 2..4 and rows 1..3 make 3 * 3 pixels.
    EXPECT_EQ(canvas.CountPixels(kRed), 9u);
    EXPECT_EQ(canvas.Pixel(4, 3), kRed);
    EXPECT_EQ(canvas.Pixel(5, 3), kWhite);

    canvas.FillRect({-5, -5, 100, 100}, kBlack);
    EXPECT_EQ(canvas.CountPixels(kBlack), 80u);

    RasterCanvas framed(10, 8);
    framed.FrameRect({1, 1, 5, 4}, kRed);
    EXPECT_EQ(framed.CountPixels(kRed), 14u); // 5 + 5 + 2 + 2
    EXPECT_EQ(framed.Pixel(5, 4), kRed);
    EXPECT_EQ(framed.Pixel(3, 2), kWhite);
}

TEST(RasterCanvas, ClipRestrictsEveryPrimitiveUntilLifted) {
    RasterCanvas canvas(10, 10);
    canvas.SetClip(Rect{2, 2, 4, 4});
    canvas.FillRect({0, 0, 9, 9}, kRed);
    canvas.Line(0, 8, 9, 8, kRed);
    canvas.SetPixel(7, 7, kRed);
    // The clip is 3 by 3, so the fill first reddens nine pixels; the line and the single pixel
    // fall outside it. Of this picture only the corner at (3..4, 3..4) lies inside, which turns
    // four of the nine black and leaves five red.
    canvas.Blit(3, 3, Picture{3, 3, std::vector<Color>(9, kBlack)});
    EXPECT_EQ(canvas.CountPixels(kRed), 5u); // (2..4, 2) and (2, 3..4)
    EXPECT_EQ(canvas.CountPixels(kBlack), 4u);

    // An empty optional removes the clip, so the pixel refused at (7, 7) before can now be set.
    canvas.SetClip(std::nullopt);
    canvas.SetPixel(7, 7, kRed);
    EXPECT_EQ(canvas.Pixel(7, 7), kRed);
}

TEST(RasterCanvas, BlitCopiesRowsFromTheTopAndCutsAtTheEdges) {
    RasterCanvas canvas(4, 4);
    Picture picture{2, 2, {kRed, kBlack, kBlack, kBlack}};
    canvas.Blit(-1, 0, picture); // left column falls off
    EXPECT_EQ(canvas.Pixel(0, 0), kBlack);
    EXPECT_EQ(canvas.Pixel(0, 1), kBlack);
    // Only the picture's top left pixel is still on the surface, and that is its one red pixel.
    canvas.Blit(3, 3, picture);
    EXPECT_EQ(canvas.Pixel(3, 3), kRed);

    // A picture whose pixel list is short is ignored rather than over-read.
    canvas.Blit(0, 0, Picture{3, 3, {kRed}});
    EXPECT_EQ(canvas.Pixel(0, 0), kBlack);

    // Placed at the ends of the coordinate range, a picture neither wraps
    // round onto the surface nor overflows on the way (UBSan would say so).
    const Picture red{3, 3, std::vector<Color>(9, kRed)};
    canvas.Blit(INT32_MAX - 1, INT32_MAX - 1, red);
    canvas.Blit(INT32_MIN, INT32_MIN, red);
    EXPECT_EQ(canvas.CountPixels(kRed), 1u); // only the one blitted at (3, 3)
}

TEST(RasterCanvas, TextIsRecordedNotDrawn) {
    RasterCanvas canvas(20, 20);
    const TextStyle style{TextAlign::Right, TextVAlign::Bottom, kRed, kBlack};
    canvas.Text(15, 12, "+1.0V", style);
    ASSERT_EQ(canvas.TextCalls().size(), 1u);
    EXPECT_EQ(canvas.TextCalls()[0].text, "+1.0V");
    EXPECT_EQ(canvas.TextCalls()[0].x, 15);
    EXPECT_EQ(canvas.TextCalls()[0].y, 12);
    EXPECT_EQ(canvas.TextCalls()[0].style.background, kBlack);
    // All 20 * 20 pixels are still white, so neither the text nor its background was painted.
    EXPECT_EQ(canvas.CountPixels(kWhite), 400u);
}

TEST(RasterCanvas, PpmHasHeaderAndThreeBytesPerPixel) {
    RasterCanvas canvas(3, 2, kRed);
    const std::string ppm = canvas.ToPpm();
    const std::string header = "P6\n3 2\n255\n";
    // 3 * 2 pixels of three bytes each make the 18 bytes after the header.
    ASSERT_EQ(ppm.size(), header.size() + 18);
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    // char may be signed, in which case the byte 255 would read as -1; the cast is needed before
    // comparing.
    EXPECT_EQ(static_cast<unsigned char>(ppm[header.size()]), 255);
    EXPECT_EQ(ppm[header.size() + 1], 0);
}

} // namespace
} // namespace mrv
