// A new client size, the wheel, the keys, and stored zoom tables from other
// window sizes or other writers.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/view/NavigationTestSupport.h"

namespace mrv {
namespace {

using namespace viewcmd;

bool SameHistory(const ViewState& a, const ViewState& b) {
    return std::memcmp(a.history, b.history, sizeof a.history) == 0 &&
           a.historyOldest == b.historyOldest && a.historyNext == b.historyNext &&
           a.historyRead == b.historyRead && a.historyEmpty == b.historyEmpty;
}

TEST(NavigationRelayoutTest, ResizeKeepsCursorMarkFirstSampleSpanAndHistory) {
    NavigationFixture f(262144, 933); // c = 116, Zmax = 12
    f.nav.ApplyEditSpan(100000, 120000);
    for (int i = 0; i < 4; ++i) {
        f.nav.RunCommand(kZoomIn);
    }
    f.nav.RunCommand(kMarkAtCursor);
    ASSERT_EQ(f.nav.Window(), (ViewWindow{111808, 16384}));
    ViewState before;
    f.nav.ExportViewState(before);

    f.surface.Resize(1600, 900);
    f.nav.Relayout();
    const int32_t columns = ComputePlotLayout(1600, 900).columns;
    const ZoomTable wide = BuildZoomTable(262144, columns);
    EXPECT_EQ(f.nav.Zoom().maxLevel, wide.maxLevel);
    EXPECT_EQ(f.nav.Zoom().standardLevel, wide.DefaultStandardLevel()); // was the default
    EXPECT_EQ(f.nav.Window(), (ViewWindow{111808, 16384}));
    EXPECT_EQ(f.nav.CursorIndex(), 120000u);
    EXPECT_TRUE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.nav.TimeMarkIndex(), 120000u);
    ViewState after;
    f.nav.ExportViewState(after);
    EXPECT_TRUE(SameHistory(before, after));
    EXPECT_EQ(f.surface.LastCall(), "full");

    // Deepest level on a narrow plot (32 samples), then a wide one whose
    // deepest level shows 128: the nearest it allows.
    f.surface.Resize(500, 400);
    f.nav.Relayout();
    f.nav.RunCommand(kZoomMax);
    ASSERT_EQ(f.nav.Window().count, 32u);
    f.nav.RunCommand(kZoomSetStandard); // not possible at Zmax: stays default
    f.nav.RunCommand(kZoomOut);
    f.nav.RunCommand(kZoomSetStandard); // 64 samples is now the standard
    f.nav.RunCommand(kZoomMax);
    f.surface.Resize(1600, 900);
    f.nav.Relayout();
    EXPECT_EQ(f.nav.Zoom().level, f.nav.Zoom().maxLevel);
    EXPECT_EQ(f.nav.Window().count, 128u);
    EXPECT_EQ(f.nav.Zoom().counts[f.nav.Zoom().standardLevel], 128u);
    EXPECT_EQ(f.nav.CursorIndex(), 120000u);
    EXPECT_TRUE(f.nav.TimeMarkVisible());
}

TEST(NavigationRelayoutTest, WindowAtTheEndStaysInsideWhenTheSpanGrows) {
    NavigationFixture f(1000, 800); // 1000, 500, 250, 125, 62
    f.nav.MoveCursor(1000);
    f.nav.RunCommand(kZoomMax);
    ASSERT_EQ(f.nav.Window(), (ViewWindow{938, 62}));
    f.surface.Resize(1200, 600); // c = 137: the table ends at 125
    f.nav.Relayout();
    EXPECT_EQ(f.nav.Window(), (ViewWindow{875, 125}));
    EXPECT_EQ(f.nav.CursorIndex(), 1000u);
    EXPECT_TRUE(f.nav.IsCommandEnabled(kZoomOut));
}

TEST(NavigationRelayoutTest, WheelZoomsAboutThePointerUnderTheZoomRules) {
    NavigationFixture f(1000, 800); // plot columns 70 .. 869
    const Rect plot = f.surface.Layout().plotArea;
    f.nav.WheelZoom(plot.left + 400, 1);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{250, 500}));
    f.nav.WheelZoom(plot.left + 200, 1); // sample 375 stays under the pointer
    EXPECT_EQ(f.nav.Window(), (ViewWindow{312, 250}));
    EXPECT_EQ(XToIndex(plot, f.nav.Window(), plot.left + 200), 375u);
    f.nav.WheelZoom(plot.right, 9); // stops at the deepest level, at the end
    EXPECT_EQ(f.nav.Zoom().level, 4u);
    EXPECT_EQ(f.nav.Window().first + f.nav.Window().count, 562u);
    f.surface.calls.clear();
    f.nav.WheelZoom(plot.left, 1); // "拡大" is disabled: nothing happens
    EXPECT_TRUE(f.surface.calls.empty());
    f.nav.WheelZoom(plot.left, -9);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));

    NavigationFixture small(50, 800); // zoom disabled
    small.surface.calls.clear();
    small.nav.WheelZoom(plot.left + 10, 1);
    EXPECT_TRUE(small.surface.calls.empty());
    EXPECT_EQ(small.nav.Window(), (ViewWindow{0, 50}));
}

TEST(NavigationRelayoutTest, WheelScrollsByTenthsAndStopsAtTheEnds) {
    NavigationFixture f(1000, 800);
    f.nav.MoveCursor(500);
    f.nav.RunCommand(kZoomIn);
    f.nav.RunCommand(kZoomIn); // 250 samples around 500
    ASSERT_EQ(f.nav.Window(), (ViewWindow{375, 250}));
    f.nav.WheelScroll(1);
    EXPECT_EQ(f.nav.Window().first, 400u);
    f.nav.WheelScroll(-3);
    EXPECT_EQ(f.nav.Window().first, 325u);
    f.nav.WheelScroll(100);
    EXPECT_EQ(f.nav.Window().first, 750u);
    // The cursor left the window: it is neither drawn nor grabbed off the plot.
    const PlotLayout& l = f.surface.Layout();
    const int32_t off = l.plotArea.right + 2;
    const int32_t midRow = (l.plotArea.top + l.plotArea.bottom) / 2;
    EXPECT_FALSE(f.surface.canvas.Pixel(off, midRow) == (Color{255, 0, 0}));
    EXPECT_FALSE(f.nav.LeftButtonDown(off, midRow));
    EXPECT_NE(f.nav.ContextMenuHit(off, l.cursorStrip.top + 3), ViewHit::CursorMarker);
    f.nav.WheelScroll(-100);
    EXPECT_EQ(f.nav.Window().first, 0u);
    EXPECT_EQ(f.nav.CursorIndex(), 500u); // the cursor keeps its sample
}

TEST(NavigationRelayoutTest, KeysMoveByColumnsScreensAndToTheEnds) {
    NavigationFixture f(262144, 933); // 281 samples per column at level 0
    f.nav.KeyPress(ViewKey::Left);    // disabled at 0
    EXPECT_EQ(f.nav.CursorIndex(), 0u);
    f.nav.KeyPress(ViewKey::Right);
    EXPECT_EQ(f.nav.CursorIndex(), 281u);
    EXPECT_EQ(f.surface.LastCall(), "cursor");
    f.nav.KeyPress(ViewKey::End);
    EXPECT_EQ(f.nav.CursorIndex(), 262144u);
    f.nav.KeyPress(ViewKey::Right);
    EXPECT_EQ(f.nav.CursorIndex(), 262144u);
    f.nav.KeyPress(ViewKey::Home);
    EXPECT_EQ(f.nav.CursorIndex(), 0u);

    f.nav.MoveCursor(1000);
    f.nav.KeyPress(ViewKey::ZoomIn);
    EXPECT_EQ(f.nav.Zoom().level, 1u);
    f.nav.RunCommand(kZoomMax); // 64 samples in 933 columns: one sample a key
    f.nav.KeyPress(ViewKey::Left);
    EXPECT_EQ(f.nav.CursorIndex(), 999u);
    f.nav.KeyPress(ViewKey::ZoomOut);
    EXPECT_EQ(f.nav.Zoom().level, f.nav.Zoom().maxLevel - 1);

    // A screen on: window and cursor move by the visible count.
    const ViewWindow w = f.nav.Window();
    f.nav.KeyPress(ViewKey::PageDown);
    EXPECT_EQ(f.nav.Window().first, w.first + w.count);
    EXPECT_EQ(f.nav.CursorIndex(), 999u + w.count);
    const uint32_t column = f.nav.CursorIndex() - f.nav.Window().first;
    for (int i = 0; i < 20 && f.nav.Window().first != 0; ++i) {
        f.nav.KeyPress(ViewKey::PageUp);
    }
    EXPECT_EQ(f.nav.Window().first, 0u);
    EXPECT_EQ(f.nav.CursorIndex(), column); // it kept its place in the window
    f.nav.KeyPress(ViewKey::PageUp);        // the window is at the start: the cursor goes there
    EXPECT_EQ(f.nav.CursorIndex(), 0u);
}

TEST(NavigationRelayoutTest, UnusableStoredZoomTableRebuildsAndResets) {
    NavigationFixture saved(1000, 800);
    saved.nav.ApplyEditSpan(100, 200);
    saved.nav.RunCommand(kZoomMax);
    ViewState good;
    saved.nav.ExportViewState(good);

    struct Case {
        const char* what;
        void (*spoil)(ViewState&);
    };
    const Case cases[] = {
        {"all zero", [](ViewState& s) { std::memset(s.zoomTable, 0, sizeof s.zoomTable); }},
        {"another count", [](ViewState& s) { s.zoomTable[0] = 999; }},
        {"not halved", [](ViewState& s) { s.zoomTable[2] = 260; }},
        {"empty level", [](ViewState& s) { s.zoomMax = 12; }},
        {"enabled without levels", [](ViewState& s) { s.zoomMax = 0; }},
        {"deepest past the table", [](ViewState& s) { s.zoomMax = kZoomLevels; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewState s = good;
        c.spoil(s);
        NavigationFixture f(1000, 800);
        f.nav.ImportViewState(s);
        EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
        EXPECT_EQ(f.nav.CursorIndex(), 0u);
        EXPECT_TRUE(f.nav.History().Empty());
        EXPECT_EQ(f.nav.Zoom().maxLevel, 4u);
        EXPECT_TRUE(f.nav.IsCommandEnabled(kZoomIn));
    }
    // The record itself is fine.
    NavigationFixture f(1000, 800);
    f.nav.ImportViewState(good);
    EXPECT_EQ(f.nav.Window(), saved.nav.Window());
}

TEST(NavigationRelayoutTest, StateSavedAtOneSizeOpensAtAnother) {
    NavigationFixture wide(262144, 1900); // c = 237: Zmax 11
    wide.nav.ApplyEditSpan(5000, 7000);
    wide.nav.RunCommand(kZoomMax);
    wide.nav.RunCommand(kMarkAtCursor);
    ViewState saved;
    wide.nav.ExportViewState(saved);

    NavigationFixture narrow(262144, 400); // c = 50: Zmax 13
    narrow.nav.ImportViewState(saved);
    EXPECT_EQ(narrow.nav.Zoom().maxLevel, 13u);
    EXPECT_EQ(narrow.nav.Window(), wide.nav.Window()); // 128 samples exist here too
    EXPECT_EQ(narrow.nav.CursorIndex(), 7000u);
    EXPECT_TRUE(narrow.nav.TimeMarkVisible());
    ViewState again;
    narrow.nav.ExportViewState(again);
    EXPECT_TRUE(SameHistory(saved, again));
}

} // namespace
} // namespace mrv
