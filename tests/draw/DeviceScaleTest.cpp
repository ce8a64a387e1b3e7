/*
 * Checks how logical coordinates become device pixels. Edges are scaled first and cells span from
 * one edge to just before the next, so neighbours tile at fractional ratios, while lines keep one
 * fixed thickness. Unusable ratios and extreme coordinates must still give defined results.
 */
#include "draw/DeviceScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace mrv {
namespace {

TEST(DeviceScale, IsTheIdentityAtARatioOfOne) {
    const DeviceScale one{1.0};
    for (const int32_t x : {-3, 0, 1, 7, 4000}) {
        EXPECT_EQ(one.Edge(x), x);
    }
    EXPECT_EQ(one.LineWidth(), 1);
    EXPECT_EQ(one.Cells({2, 3, 9, 4}), (Rect{2, 3, 9, 4}));
    EXPECT_EQ(one.LineCells({2, 5, 9, 5}, true), (Rect{2, 5, 9, 5}));
    EXPECT_EQ(one.LineCells({4, 1, 4, 8}, false), (Rect{4, 1, 4, 8}));
}

TEST(DeviceScale, CellsTileAndLinesKeepOneWidthAtFractionalRatios) {
    struct Case {
        double ratio;
        int32_t lineWidth;
        int32_t size100; // device pixels of 100 logical ones
    };
    for (const Case c : {Case{1.25, 1, 125}, Case{1.5, 1, 150}, Case{1.75, 1, 175},
                         Case{2.0, 2, 200}, Case{2.5, 2, 250}, Case{3.0, 3, 300}}) {
        const DeviceScale s{c.ratio};
        EXPECT_EQ(s.LineWidth(), c.lineWidth) << c.ratio;
        EXPECT_EQ(s.Size(100), c.size100) << c.ratio;
        // Scaling a size up and converting it back must return the same logical size, even where
        // the scaled value was rounded.
        EXPECT_EQ(s.LogicalSize(s.Size(101)), 101) << c.ratio;
        for (int32_t x = -20; x < 200; ++x) {
            // Cells may differ in size at a fractional ratio: at 1.25, four logical pixels share
            // five device pixels, so one of them is wider.
            const int32_t cell = s.Edge(x + 1) - s.Edge(x);
            // Every cell holds a line, and neighbouring cells leave no gap.
            ASSERT_GE(cell, s.LineWidth()) << c.ratio << " at " << x;
            ASSERT_EQ(s.Cells({x, 0, x, 0}).right + 1, s.Cells({x + 1, 0, x + 1, 0}).left);
            const Rect h = s.LineCells({x, 5, x + 9, 5}, true);
            const Rect v = s.LineCells({5, x, 5, x + 9}, false);
            ASSERT_EQ(h.Height(), s.LineWidth());
            ASSERT_EQ(v.Width(), s.LineWidth());
            ASSERT_EQ(h.left, s.Edge(x));
            // Rectangles include their right edge: logical x to x + 9 covers ten cells and ends
            // one pixel before the edge of x + 10.
            ASSERT_EQ(h.right, s.Edge(x + 10) - 1);
        }
    }
}

TEST(DeviceScale, UnusableRatiosAndFarCoordinatesStayDefined) {
    EXPECT_EQ(DeviceScale::Usable(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(DeviceScale::Usable(0.5), 1.0);
    EXPECT_EQ(DeviceScale::Usable(100.0), DeviceScale::kMaxRatio);
    EXPECT_EQ(DeviceScale::Usable(1.5), 1.5);
    const DeviceScale s{DeviceScale::kMaxRatio};
    const int32_t far = std::numeric_limits<int32_t>::max();
    // The largest coordinate times the ratio does not fit in 32 bits; a result that wrapped could
    // change sign, which these checks would catch.
    EXPECT_GT(s.Edge(far), 0);
    EXPECT_LT(s.Edge(-far), 0);
    const Rect r = s.Cells({-far, -far, far, far});
    EXPECT_FALSE(r.IsEmpty());
}

} // namespace
} // namespace mrv
