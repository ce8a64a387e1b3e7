#include <gtest/gtest.h>

#include "draw/Palette.h"
#include "tests/view/NavigationTestSupport.h"
#include "view/OverviewStrip.h"

namespace mrv {
namespace {

TEST(OverviewStrip, TheLayoutWithoutItIsTheSpecifiedOne) {
    for (const auto& [w, h] : {std::pair{1022, 600}, std::pair{640, 200}, std::pair{1920, 1080}}) {
        const PlotLayout plain = ComputePlotLayout(w, h);
        const PlotLayout off = ComputePlotLayout(w, h, false);
        EXPECT_EQ(off.plotArea, plain.plotArea);
        EXPECT_EQ(off.panelFrame, plain.panelFrame);
        EXPECT_EQ(off.clientHeight, plain.clientHeight);
        EXPECT_TRUE(off.overviewStrip.IsEmpty());

        const PlotLayout on = ComputePlotLayout(w, h, true);
        if (h - kOverviewStripHeight < 160) {
            EXPECT_TRUE(on.overviewStrip.IsEmpty()) << "no room below " << h;
            continue;
        }
        EXPECT_EQ(on.overviewStrip, (Rect{0, h - kOverviewStripHeight, w - 1, h - 1}));
        EXPECT_EQ(on.clientHeight, h - kOverviewStripHeight);
        EXPECT_LT(on.panelFrame.bottom, on.overviewStrip.top);
        EXPECT_EQ(on.plotArea.left, plain.plotArea.left);
        EXPECT_EQ(on.columns, plain.columns);
    }
}

TEST(OverviewStrip, MarksTheWindowAndMapsColumnsToSamples) {
    const Rect area{100, 10, 199, 30}; // 100 columns
    struct Case {
        uint32_t n;
        ViewWindow window;
        int32_t left;
        int32_t right;
    };
    for (const Case& c : {Case{1000, {0, 1000}, 100, 199}, Case{1000, {0, 100}, 100, 109},
                          Case{1000, {450, 100}, 145, 154}, Case{1000, {995, 5}, 199, 199},
                          Case{262144, {131072, 1}, 150, 150}}) {
        const OverviewColumns mark = OverviewWindowColumns(area, c.n, c.window);
        EXPECT_EQ(mark.left, c.left) << c.window.first << "+" << c.window.count;
        EXPECT_EQ(mark.right, c.right) << c.window.first << "+" << c.window.count;
    }
    EXPECT_EQ(OverviewIndexAt(area, 1000, 100), 0u);
    EXPECT_EQ(OverviewIndexAt(area, 1000, 150), 500u);
    EXPECT_EQ(OverviewIndexAt(area, 1000, 199), 990u);
    EXPECT_EQ(OverviewIndexAt(area, 1000, 5000), 990u);
    EXPECT_EQ(OverviewIndexAt(area, 1000, -5000), 0u);
    EXPECT_EQ(OverviewIndexAt(area, 0, 150), 0u);
}

struct OverviewFixture {
    OverviewFixture() : surface(4000, ComputePlotLayout(1000, 600, true)), nav(surface) {
        nav.ResetView();
        nav.RunCommand(viewcmd::kZoomIn);
        nav.RunCommand(viewcmd::kZoomIn);
    }
    Rect Area() const { return OverviewTraceArea(surface.Layout()); }
    int32_t Row() const { return (Area().top + Area().bottom) / 2; }
    RecordingSurface surface;
    ViewNavigator nav;
};

TEST(OverviewStrip, APressCentresTheViewAndADragMovesIt) {
    OverviewFixture f;
    const uint32_t count = f.nav.Window().count;
    ASSERT_LT(count, 4000u);
    const Rect area = f.Area();
    const uint32_t cursor = f.nav.CursorIndex();

    // Outside the marked window: the view centres on the sample there.
    const int32_t x = area.left + area.Width() * 3 / 4;
    EXPECT_FALSE(f.nav.LeftButtonDown(x, f.Row())); // no drag timer
    EXPECT_TRUE(f.nav.OverviewDragging());
    const uint32_t centre = OverviewIndexAt(area, 4000, x);
    EXPECT_EQ(f.nav.Window().first, centre - count / 2);
    EXPECT_EQ(f.surface.LastCall(), "full");

    // The window follows the pointer by as many samples as it moved over.
    const uint32_t before = f.nav.Window().first;
    f.nav.MouseMove(x - 20, f.Row(), true);
    EXPECT_EQ(f.nav.Window().first,
              before - (OverviewIndexAt(area, 4000, x) - OverviewIndexAt(area, 4000, x - 20)));
    // Dragged past the start it stops there, and past the end at the last window.
    f.nav.MouseMove(area.left - 500, f.Row(), true);
    EXPECT_EQ(f.nav.Window().first, 0u);
    f.nav.MouseMove(area.right + 500, f.Row(), true);
    EXPECT_EQ(f.nav.Window().first, 4000u - count);
    f.nav.LeftButtonUp();
    EXPECT_FALSE(f.nav.OverviewDragging());
    f.nav.MouseMove(area.left, f.Row(), true);
    EXPECT_EQ(f.nav.Window().first, 4000u - count);
    // The cursor keeps its sample, as with the wheel.
    EXPECT_EQ(f.nav.CursorIndex(), cursor);

    // Inside the marked window a press only takes hold of it.
    const OverviewColumns mark = OverviewWindowColumns(area, 4000, f.nav.Window());
    f.nav.LeftButtonDown((mark.left + mark.right) / 2, f.Row());
    EXPECT_EQ(f.nav.Window().first, 4000u - count);
    f.nav.LeftButtonUp();

    // A press on the plot is no overview press.
    const Rect plot = f.surface.Layout().plotArea;
    f.nav.LeftButtonDown(plot.left + 5, plot.top + 5);
    EXPECT_FALSE(f.nav.OverviewDragging());
}

TEST(OverviewStrip, TheRendererDrawsTheWholeWaveformWithTheWindowMarked) {
    OverviewFixture f;
    RasterCanvas canvas(1000, 600);
    f.surface.renderer.RebuildView(canvas, f.surface.Data(), f.nav.State());
    const Rect area = f.Area();
    const OverviewColumns mark = OverviewWindowColumns(area, 4000, f.nav.Window());
    // Every column of the strip shows some trace (but the window's edges
    // drawn over it): the whole waveform is there.
    for (int32_t x = area.left; x <= area.right; ++x) {
        if (x == mark.left || x == mark.right) {
            continue;
        }
        ASSERT_GT(canvas.CountPixels(kTraceColor, {x, area.top, x, area.bottom}), 0u) << x;
    }
    // The window's band lies within its columns and nowhere else.
    const Color band{214, 228, 255};
    EXPECT_GT(canvas.CountPixels(band, {mark.left, area.top, mark.right, area.bottom}), 0u);
    EXPECT_EQ(canvas.CountPixels(band, area),
              canvas.CountPixels(band, {mark.left, area.top, mark.right, area.bottom}));
}

} // namespace
} // namespace mrv
