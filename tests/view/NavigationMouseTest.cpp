#include <gtest/gtest.h>

#include "tests/view/NavigationTestSupport.h"

namespace mrv {
namespace {

int32_t CursorColumn(const NavigationFixture& f) {
    return IndexToX(f.surface.Layout().plotArea, f.nav.Window(), f.nav.CursorIndex());
}

int32_t MiddleOf(const Rect& r) {
    return (r.top + r.bottom) / 2;
}

TEST(NavigationMouseTest, DragBeyondTheRightEdgeScrollsFiftySamplesPerTick) {
    NavigationFixture f(4000, 500); // levels 4000, 2000, 1000, ...
    f.nav.RunCommand(viewcmd::kZoomIn);
    f.nav.RunCommand(viewcmd::kZoomIn);
    ASSERT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
    const Rect plot = f.surface.Layout().plotArea;
    const int32_t y = MiddleOf(plot);

    ASSERT_TRUE(f.nav.LeftButtonDown(CursorColumn(f) + 2, y));
    EXPECT_TRUE(f.nav.Dragging());
    f.nav.MouseMove(plot.right + 20, y, true);
    for (uint32_t tick = 1; tick <= 60; ++tick) {
        f.nav.DragTimerTick();
        ASSERT_EQ(f.nav.Window().first, 50 * tick);
        ASSERT_EQ(f.nav.CursorIndex(), 50 * tick + 1000); // the cursor rides the right edge
    }
    // The window has reached the end: the next tick puts the cursor on n only.
    f.nav.DragTimerTick();
    f.nav.DragTimerTick();
    EXPECT_EQ(f.nav.Window(), (ViewWindow{3000, 1000}));
    EXPECT_EQ(f.nav.CursorIndex(), 4000u);

    // Beyond the left edge it scrolls back the same way, never before 0.
    f.nav.MouseMove(plot.left - 3, y, true);
    f.nav.DragTimerTick();
    EXPECT_EQ(f.nav.Window().first, 2950u);
    EXPECT_EQ(f.nav.CursorIndex(), 2950u);

    // Inside the plot the cursor follows the mouse with partial redraws.
    f.nav.MouseMove(plot.left + 250, y, true);
    f.nav.DragTimerTick();
    EXPECT_EQ(f.surface.LastCall(), "cursor");
    EXPECT_EQ(f.nav.CursorIndex(), 2950u + 500u); // two samples per column
    EXPECT_EQ(f.surface.readoutColumns.back(), plot.left + 250);

    f.nav.LeftButtonUp();
    EXPECT_FALSE(f.nav.Dragging());
    const uint32_t before = f.nav.CursorIndex();
    f.nav.DragTimerTick(); // a late tick does nothing
    EXPECT_EQ(f.nav.CursorIndex(), before);
}

TEST(NavigationMouseTest, DragStartsOnlyAtTheCursor) {
    NavigationFixture f(1000, 800);
    f.nav.MoveCursor(500);
    const Rect plot = f.surface.Layout().plotArea;
    const Rect strip = f.surface.Layout().cursorStrip;
    const int32_t cx = CursorColumn(f);
    EXPECT_FALSE(f.nav.LeftButtonDown(cx + 3, MiddleOf(plot)));
    EXPECT_FALSE(f.nav.Dragging());
    EXPECT_TRUE(f.nav.LeftButtonDown(cx + 5, MiddleOf(strip))); // on the marker picture
    f.nav.LeftButtonUp();
    EXPECT_TRUE(f.nav.LeftButtonDown(cx - 2, MiddleOf(plot)));
    EXPECT_FALSE(f.nav.History().OnEntry());

    // Moving without the button ends a drag whose release was lost.
    f.nav.MouseMove(plot.left + 10, MiddleOf(plot), false);
    EXPECT_FALSE(f.nav.Dragging());
    EXPECT_EQ(f.surface.readoutColumns.back(), plot.left + 10);
    const size_t readouts = f.surface.readoutColumns.size();
    f.nav.MouseMove(plot.right + 1, MiddleOf(plot), false); // off the plot: no read-out
    EXPECT_EQ(f.surface.readoutColumns.size(), readouts);
}

TEST(NavigationMouseTest, DoubleClicks) {
    NavigationFixture f(1000, 800);
    const PlotLayout& l = f.surface.Layout();

    // The time axis toggles between the standard zoom and the whole waveform.
    f.nav.DoubleClick(300, MiddleOf(l.labelStrip));
    EXPECT_EQ(f.nav.Zoom().level, 2u);
    f.nav.DoubleClick(300, MiddleOf(l.tickBand));
    EXPECT_EQ(f.nav.Zoom().level, 0u);

    // In the plot the cursor jumps to the column.
    f.nav.DoubleClick(l.plotArea.left + 400, MiddleOf(l.plotArea));
    EXPECT_EQ(f.nav.CursorIndex(), 500u);
    EXPECT_EQ(f.surface.LastCall(), "cursor");

    // The cursor's marker sets the time mark there; the mark's marker removes it.
    const int32_t cx = CursorColumn(f);
    f.nav.DoubleClick(cx, MiddleOf(l.cursorStrip));
    ASSERT_TRUE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.nav.TimeMarkIndex(), 500u);
    f.nav.DoubleClick(cx + 4, MiddleOf(l.timeMarkStrip));
    EXPECT_FALSE(f.nav.TimeMarkSet());
}

TEST(NavigationMouseTest, ShortWaveformTimeAxisDoubleClickDoesNothing) {
    NavigationFixture f(50, 800);
    f.surface.calls.clear();
    f.nav.DoubleClick(300, MiddleOf(f.surface.Layout().labelStrip));
    EXPECT_TRUE(f.surface.calls.empty());
}

TEST(NavigationMouseTest, ContextMenuAreas) {
    NavigationFixture f(1000, 800);
    const PlotLayout& l = f.surface.Layout();
    f.nav.MoveCursor(500);
    const int32_t cx = CursorColumn(f);
    EXPECT_EQ(f.nav.ContextMenuHit(cx, MiddleOf(l.plotArea)), ViewHit::Plot);
    EXPECT_EQ(f.nav.ContextMenuHit(cx + 5, MiddleOf(l.cursorStrip)), ViewHit::CursorMarker);
    EXPECT_EQ(f.nav.ContextMenuHit(cx + 6, MiddleOf(l.cursorStrip)), ViewHit::None);
    EXPECT_EQ(f.nav.ContextMenuHit(cx, MiddleOf(l.timeMarkStrip)), ViewHit::None); // no mark
    EXPECT_EQ(f.nav.ContextMenuHit(10, MiddleOf(l.tickBand)), ViewHit::TimeAxis);
    EXPECT_EQ(f.nav.ContextMenuHit(10, MiddleOf(l.labelStrip)), ViewHit::TimeAxis);
    EXPECT_EQ(f.nav.ContextMenuHit(10, l.clientHeight - 1), ViewHit::None);

    f.nav.RunCommand(viewcmd::kMarkAtCursor);
    EXPECT_EQ(f.nav.ContextMenuHit(cx, MiddleOf(l.timeMarkStrip)), ViewHit::TimeMarkMarker);
    f.nav.MoveCursor(0);
    f.nav.RunCommand(viewcmd::kZoomMax); // the mark leaves the window
    EXPECT_EQ(f.nav.ContextMenuHit(cx, MiddleOf(l.timeMarkStrip)), ViewHit::None);

    RecordingSurface empty(0, LayoutWithColumns(800));
    ViewNavigator nav(empty);
    nav.ResetView();
    EXPECT_EQ(nav.ContextMenuHit(cx, MiddleOf(l.plotArea)), ViewHit::None);
    EXPECT_FALSE(nav.LeftButtonDown(l.plotArea.left, MiddleOf(l.plotArea)));
}

} // namespace
} // namespace mrv
