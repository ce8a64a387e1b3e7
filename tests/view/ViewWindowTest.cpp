/*
 * Checks the mapping between sample indices and plot columns in both directions. IndexToX spreads
 * the window from the left edge to one column past the right edge and sends indices outside it to
 * right + 2. XToIndex rounds a column to the nearest sample and holds columns left of the plot at
 * the window's first one. IsVisibleX then decides whether a column may be drawn, which at the
 * edges depends on where the window lies in the waveform.
 */
#include <gtest/gtest.h>

#include "view/ViewWindow.h"

namespace mrv {
namespace {

constexpr Rect kArea{62, 55, 994, 571}; // 933 columns

TEST(ViewWindowTest, WindowEndsMapToTheEdgesOfThePlot) {
    const ViewWindow w{1000, 5000};
    EXPECT_EQ(IndexToX(kArea, w, 1000), kArea.left);
    // Index 6000 is the end of the window, 1000 + 5000, one past its last sample, and still has a
    // column of its own.
    EXPECT_EQ(IndexToX(kArea, w, 6000), kArea.right + 1);
    EXPECT_EQ(IndexToX(kArea, w, 6001), kArea.right + 2);
    // Left of the window: off the plot too, never a wrapped-around column.
    EXPECT_EQ(IndexToX(kArea, w, 999), kArea.right + 2);
    EXPECT_EQ(IndexToX(kArea, w, 0), kArea.right + 2);

    EXPECT_EQ(XToIndex(kArea, w, kArea.left - 1), 1000u);
    EXPECT_EQ(XToIndex(kArea, w, kArea.left), 1000u);
    EXPECT_EQ(XToIndex(kArea, w, kArea.right + 1), 6000u);
    // 5000 / 933 * 932 = 4994.64 -> 4995
    EXPECT_EQ(XToIndex(kArea, w, kArea.right), 5995u);
}

TEST(ViewWindowTest, HundredSamplesInThousandColumnsAreTenColumnsApart) {
    const Rect area{10, 10, 1009, 300};
    const ViewWindow w{0, 100};
    for (uint32_t i = 0; i <= 100; ++i) {
        // The area has 1009 - 10 + 1 = 1000 columns for 100 samples; i = 100 lands on right + 1.
        ASSERT_EQ(IndexToX(area, w, i), area.left + 10 * static_cast<int32_t>(i));
        ASSERT_EQ(XToIndex(area, w, IndexToX(area, w, i)), i);
    }
    // Columns between two samples round to the nearer one.
    EXPECT_EQ(XToIndex(area, w, area.left + 14), 1u);
    // 15 / 10 = 1.5, and a half rounds up.
    EXPECT_EQ(XToIndex(area, w, area.left + 15), 2u);
}

// The way back is exact only because 700 samples share 933 columns, about 1.33 each; with more
// samples than columns, several would fall on one column.
TEST(ViewWindowTest, EveryIndexOfAZoomedWindowMapsBackToItself) {
    const ViewWindow w{12345, 700};
    for (uint32_t i = w.first; i <= w.first + w.count; ++i) {
        const int32_t x = IndexToX(kArea, w, i);
        ASSERT_GE(x, kArea.left);
        ASSERT_LE(x, kArea.right + 1);
        ASSERT_EQ(XToIndex(kArea, w, x), i);
    }
}

TEST(ViewWindowTest, EdgeColumnsAreVisibleOnlyAtTheEndsOfTheWaveform) {
    struct Case {
        ViewWindow window;
        uint32_t n;
        int32_t x;
        bool visible;
    };
    const Case cases[] = {
        {{0, 100}, 1000, kArea.left, true},        // window at the start
        {{10, 100}, 1000, kArea.left, false},      // scrolled: left column hidden
        {{10, 100}, 1000, kArea.left + 1, true},   //
        {{10, 100}, 1000, kArea.right, true},      //
        {{10, 100}, 1000, kArea.right + 1, false}, // not at the end
        {{900, 100}, 1000, kArea.right + 1, true}, // window reaches the end
        {{900, 100}, 1000, kArea.right + 2, false}, {{0, 1000}, 1000, kArea.left - 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsVisibleX(kArea, c.window, c.n, c.x), c.visible)
            << c.window.first << "+" << c.window.count << " of " << c.n << " at " << c.x;
    }
}

TEST(ViewWindowTest, EmptyWindowDoesNotDivideByZero) {
    const ViewWindow w{5, 0};
    // The window's first index is still placed at the left edge, and the next one is already off
    // the plot.
    EXPECT_EQ(IndexToX(kArea, w, 5), kArea.left);
    EXPECT_EQ(IndexToX(kArea, w, 6), kArea.right + 2);
    EXPECT_EQ(XToIndex(kArea, w, kArea.left + 100), 5u);
}

} // namespace
} // namespace mrv
