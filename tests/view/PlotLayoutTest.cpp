/*
 * Checks the margins and nested rectangles that ComputePlotLayout derives from a client width and
 * height. One size is pinned value by value, a narrow one and several very wide ones cover the
 * limits on scaling, and a sweep checks bounds over many sizes. The tests share no state, and the
 * Rect edges are inclusive.
 */
#include <gtest/gtest.h>

#include "view/PlotLayout.h"

namespace mrv {
namespace {

TEST(PlotLayoutTest, ReferenceSizeGivesTheUnscaledMargins) {
    // 553 pixels below the marker strips (y0 = 47).
    const PlotLayout l = ComputePlotLayout(1022, 600);
    EXPECT_EQ(l.y0, 47);
    EXPECT_EQ(l.gap, 20);
    EXPECT_EQ(l.labelWidth, 40);
    EXPECT_EQ(l.rightInset, 6);
    EXPECT_EQ(l.verticalGap, 6);
    EXPECT_EQ(l.rightMargin, 20);
    EXPECT_EQ(l.cursorStrip, (Rect{0, 24, 1022, 35}));
    EXPECT_EQ(l.timeMarkStrip, (Rect{0, 36, 1022, 47}));
    // The panel height is odd there, so its bottom moves up by one.
    EXPECT_EQ(l.panelFrame, (Rect{20, 47, 1002, 579}));
    EXPECT_EQ(l.panel, (Rect{21, 48, 1001, 578}));
    EXPECT_EQ(l.plotBorder, (Rect{61, 54, 995, 572}));
    EXPECT_EQ(l.plotArea, (Rect{62, 55, 994, 571}));
    EXPECT_EQ(l.columns, 933);
    // The height is the distance between the edge rows, 571 - 55 = 516, not the 517 rows; being
    // even, it leaves a true middle row, 313.
    EXPECT_EQ(l.plotHeight, 516);
}

TEST(PlotLayoutTest, NarrowClientKeepsTheMinimumLabelWidth) {
    const PlotLayout l = ComputePlotLayout(600, 400);
    // In proportion to 1022 pixels the label width would shrink to about 23.
    EXPECT_EQ(l.labelWidth, 40);
    EXPECT_EQ(l.gap, 12);
    EXPECT_EQ(l.rightInset, 4);
    EXPECT_EQ(l.rightMargin, 12);
}

TEST(PlotLayoutTest, VeryWideClientsGiveTheExtraWidthToTheRightMargin) {
    // The margins scale too, so the cap takes over from about 4340 pixels.
    for (int32_t w : {4400, 5000, 8000, 16000}) {
        SCOPED_TRACE(w);
        const PlotLayout l = ComputePlotLayout(w, 700);
        EXPECT_EQ(l.rightMargin, w - l.labelWidth - l.gap - kMaxPlotColumns);
        // The area runs from gap + labelWidth + 2 to gap + labelWidth + kMaxPlotColumns -
        // rightInset - 2, both included, hence the 3.
        EXPECT_EQ(l.columns, kMaxPlotColumns - l.rightInset - 3);
    }
    const PlotLayout below = ComputePlotLayout(4300, 700);
    EXPECT_EQ(below.rightMargin, below.gap);
}

TEST(PlotLayoutTest, EveryClientGetsAnEvenPlotHeightAndFewerThan4000Columns) {
    // Both steps are odd, so even and odd sizes alternate in each direction.
    for (int32_t w = 200; w <= 12000; w += 37) {
        for (int32_t h = 200; h <= 1300; h += 53) {
            const PlotLayout l = ComputePlotLayout(w, h);
            ASSERT_EQ(l.plotHeight % 2, 0) << w << "x" << h;
            ASSERT_LT(l.columns, kMaxPlotColumns) << w << "x" << h;
            ASSERT_GT(l.columns, 0) << w << "x" << h;
            ASSERT_LE(l.panelFrame.right, w - 1) << w << "x" << h;
            ASSERT_LE(l.panelFrame.bottom, h - 20) << w << "x" << h;
        }
    }
}

} // namespace
} // namespace mrv
