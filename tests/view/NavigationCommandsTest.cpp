/*
 * Drives the view navigator through its commands and checks the window, cursor, time mark and edit
 * history it keeps. The fixture joins the navigator to a surface that logs each redraw by name and
 * to a time entry that returns a preset answer. A test runs commands, then reads the navigator's
 * state, the enabling of related commands and the last logged redraw. The state carries over from
 * one command to the next, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include "tests/view/NavigationTestSupport.h"

namespace mrv {
namespace {

using namespace viewcmd;

TEST(NavigationCommandsTest, ResetBuildsTheTableAndShowsTheWholeWaveform) {
    NavigationFixture f(1000, 800);
    const ZoomTable& z = f.nav.Zoom();
    EXPECT_TRUE(z.enabled);
    // Each level halves the count with truncation: 1000, 500, 250, 125, 62. Level 0 is the whole
    // waveform and the standard level 2 shows 250 samples.
    EXPECT_EQ(z.maxLevel, 4u);
    EXPECT_EQ(z.standardLevel, 2u);
    EXPECT_EQ(z.counts[4], 62u);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
    EXPECT_EQ(f.nav.CursorIndex(), 0u);
    EXPECT_FALSE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.surface.LastCall(), "full");
    EXPECT_EQ(f.surface.layoutCount, 1);
}

TEST(NavigationCommandsTest, ZoomCommandsRecentreOnTheCursor) {
    NavigationFixture f(1000, 800);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomAll));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomOut));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomSetStandard)); // Z = 0
    f.nav.RunCommand(kZoomIn);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 500})); // cursor 0: window at the start

    // Half a window before the cursor: 700 - 250 = 450. At the next two zooms the starts are 700 -
    // 31 = 669 and 700 - 62 = 638.
    f.nav.MoveCursor(700); // outside the window: recentred
    EXPECT_EQ(f.nav.Window(), (ViewWindow{450, 500}));
    EXPECT_EQ(f.surface.LastCall(), "full");

    f.nav.RunCommand(kZoomMax);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{669, 62}));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomIn));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomSetStandard)); // Z = Zmax

    f.nav.RunCommand(kZoomOut);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{638, 125}));
    ASSERT_TRUE(f.nav.IsCommandEnabled(kZoomSetStandard));
    // Emptied so that the check after the command sees only what this command drew.
    f.surface.calls.clear();
    f.nav.RunCommand(kZoomSetStandard);
    EXPECT_TRUE(f.surface.calls.empty()); // no redraw
    EXPECT_EQ(f.nav.Zoom().standardLevel, 3u);
    // The view already stands at level 3, which has just become the standard, so there is nowhere
    // to go.
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomStandard));
    ASSERT_TRUE(f.nav.IsCommandEnabled(kZoomDefaultStandard));
    f.nav.RunCommand(kZoomDefaultStandard);
    EXPECT_EQ(f.nav.Zoom().standardLevel, 2u);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kZoomDefaultStandard));

    f.nav.RunCommand(kZoomStandard);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{575, 250}));
    // The cursor leaves the window 575 .. 825. Centring would start at 990 - 125 = 865 and run to
    // 1115, so the start is pulled back to 1000 - 250 = 750.
    f.nav.MoveCursor(990);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{750, 250})); // never past the end
    f.nav.RunCommand(kZoomAll);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
}

TEST(NavigationCommandsTest, ShortWaveformCannotBeZoomed) {
    NavigationFixture f(50, 800);
    EXPECT_FALSE(f.nav.Zoom().enabled);
    for (const int32_t id : {kZoomAll, kZoomStandard, kZoomMax, kZoomIn, kZoomOut, kZoomSetStandard,
                             kZoomDefaultStandard}) {
        EXPECT_FALSE(f.nav.IsCommandEnabled(id)) << id;
    }
}

TEST(NavigationCommandsTest, CursorStepsStopAtBothEnds) {
    NavigationFixture f(800, 800); // levels 800, 400, 200, 100
    f.nav.RunCommand(kZoomMax);
    ASSERT_EQ(f.nav.Window().count, 100u);
    // The cursor is still at 0, so all ways back are closed.
    EXPECT_FALSE(f.nav.IsCommandEnabled(kStepBack));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kPageBack));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorToStart));

    struct Step {
        uint32_t from;
        int32_t command;
        uint32_t to;
    };
    // A page is half the window, here 50 samples: 700 goes to 750, while 797 would reach 847 and
    // stops at 800, and 30 stops at 0. The cursor may stand at 800, one past the last sample.
    const Step steps[] = {
        {797, kPageForward, 800}, // "≫" near the end lands on the end
        {700, kPageForward, 750}, {30, kPageBack, 0},       {400, kPageBack, 350},
        {10, kStepBack, 9},       {799, kStepForward, 800}, {500, kCursorToStart, 0},
    };
    for (const Step& s : steps) {
        f.nav.MoveCursor(s.from);
        f.nav.RunCommand(s.command);
        EXPECT_EQ(f.nav.CursorIndex(), s.to) << s.from << " via " << s.command;
    }
    f.nav.MoveCursor(800);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kStepForward));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kPageForward));
    EXPECT_TRUE(f.nav.IsCommandEnabled(kStepBack));
}

// Only a move that leaves the window costs a full redraw; this one is logged as "cursor" and the
// window stays.
TEST(NavigationCommandsTest, CursorMoveInsideTheWindowIsAPartialRedraw) {
    NavigationFixture f(1000, 800);
    f.nav.MoveCursor(400);
    EXPECT_EQ(f.surface.LastCall(), "cursor");
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
    f.nav.MoveCursor(5000); // clamped to the end
    EXPECT_EQ(f.nav.CursorIndex(), 1000u);
}

TEST(NavigationCommandsTest, TimeMarkOutsideTheWindowShowsTheWholeWaveform) {
    NavigationFixture f(1000, 800);
    f.nav.RunCommand(kZoomMax); // window 0 .. 62
    f.timeEntry.answer = 900;
    ASSERT_TRUE(f.nav.IsCommandEnabled(kMarkAtTime));
    // The view goes back to level 0 instead of centring on the mark, so cursor and mark are both
    // in sight.
    f.nav.RunCommand(kMarkAtTime);
    EXPECT_EQ(f.timeEntry.purposes.back(), TimeEntryPurpose::TimeMarkSet);
    EXPECT_TRUE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.nav.TimeMarkIndex(), 900u);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
    EXPECT_EQ(f.surface.LastCall(), "full");
    // These commands set a first mark and are closed once there is one; from then on the kMarkTo
    // commands move it.
    for (const int32_t id : {kMarkAtCursor, kMarkAtStart, kMarkAtTime, kMarkAtLastEdit}) {
        EXPECT_FALSE(f.nav.IsCommandEnabled(id)) << id;
    }

    // Inside the window the mark is drawn without a full redraw.
    f.nav.RunCommand(kMarkToStart);
    EXPECT_EQ(f.surface.calls.back(), "mark");
    // The old mark has to be erased before the new one is drawn, so the order of the two calls is
    // checked too.
    EXPECT_EQ(f.surface.calls[f.surface.calls.size() - 2], "erase");
    EXPECT_EQ(f.nav.TimeMarkIndex(), 0u);
}

TEST(NavigationCommandsTest, DeleteNeedsTheTimeMarkInView) {
    NavigationFixture f(1000, 800);
    f.nav.RunCommand(kMarkAtStart);
    EXPECT_TRUE(f.nav.IsCommandEnabled(kMarkDelete));
    EXPECT_FALSE(f.nav.IsCommandEnabled(kMarkToCursor)); // M = C
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorToTimeMark));
    f.nav.MoveCursor(900);
    f.nav.RunCommand(kZoomMax); // window 869 .. 931
    EXPECT_FALSE(f.nav.TimeMarkVisible());
    EXPECT_FALSE(f.nav.IsCommandEnabled(kMarkDelete));
    // Being out of view closes only the deletion; the mark can still be moved, even to the start
    // where it already is.
    EXPECT_TRUE(f.nav.IsCommandEnabled(kMarkToStart));
    ASSERT_TRUE(f.nav.IsCommandEnabled(kCursorToTimeMark));
    // The cursor jumps out of the window to 0 and the view follows it, which brings the mark back
    // into sight and opens the deletion again.
    f.nav.RunCommand(kCursorToTimeMark);
    EXPECT_EQ(f.nav.CursorIndex(), 0u);
    EXPECT_TRUE(f.nav.IsCommandEnabled(kMarkDelete));
    f.nav.RunCommand(kMarkDelete);
    EXPECT_FALSE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.surface.LastCall(), "erase");
}

TEST(NavigationCommandsTest, HistoryWalksBackThroughTheEdits) {
    NavigationFixture f(1000, 800);
    // The two edits share the end 200, which is kept once, so the history reads 100, 200, 300 and
    // the cursor ends on 300.
    f.nav.ApplyEditSpan(100, 200);
    f.nav.ApplyEditSpan(200, 300);
    EXPECT_EQ(f.nav.LastEditIndex(), 300u);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorToLastEdit)); // already there

    f.nav.RunCommand(kCursorToStart);
    // Back and forward work only while the cursor stands on a history entry; the jump to the last
    // edit puts it on one again.
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorBack)); // off the history
    ASSERT_TRUE(f.nav.IsCommandEnabled(kCursorToLastEdit));
    f.nav.RunCommand(kCursorToLastEdit);
    EXPECT_EQ(f.nav.CursorIndex(), 300u);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorForward));
    f.nav.RunCommand(kCursorBack);
    EXPECT_EQ(f.nav.CursorIndex(), 200u);
    f.nav.RunCommand(kCursorBack);
    EXPECT_EQ(f.nav.CursorIndex(), 100u);
    EXPECT_FALSE(f.nav.IsCommandEnabled(kCursorBack));
    ASSERT_TRUE(f.nav.IsCommandEnabled(kCursorForward));
    f.nav.RunCommand(kCursorForward);
    EXPECT_EQ(f.nav.CursorIndex(), 200u);

    // Reaching the latest position by other means puts the cursor on it again.
    f.nav.MoveCursor(300);
    EXPECT_TRUE(f.nav.IsCommandEnabled(kCursorBack));

    // RunCommand tests the enabling itself, so a disabled command changes nothing. Once the cursor
    // has moved to 0 the same command sets the mark.
    f.nav.RunCommand(kMarkAtLastEdit); // disabled: the cursor stands on it
    EXPECT_FALSE(f.nav.TimeMarkSet());
    f.nav.MoveCursor(0);
    f.nav.RunCommand(kMarkAtLastEdit);
    EXPECT_EQ(f.nav.TimeMarkIndex(), 300u);
}

TEST(NavigationCommandsTest, UndoPutsTheCursorAtTheStartOfTheUndoneEdit) {
    NavigationFixture f(1000, 800);
    f.nav.ApplyEditSpan(100, 200);
    f.nav.ApplyEditSpan(200, 300);
    // Drops the second edit and leaves 100, 200 in the history, so 200 is both the cursor and the
    // new last edit. The redraw is full although the cursor stays inside the window.
    f.nav.RefreshAfterUndo();
    EXPECT_EQ(f.nav.CursorIndex(), 200u);
    EXPECT_EQ(f.surface.LastCall(), "full");
    f.nav.MoveCursor(0);
    f.nav.RunCommand(kCursorToLastEdit);
    EXPECT_EQ(f.nav.CursorIndex(), 200u);
}

TEST(NavigationCommandsTest, EditPlacesTheWindowSoThatItsEndShows) {
    struct Case {
        uint32_t a, b;
        uint32_t cursor;
        ViewWindow window;
    };
    // All cases start from the window 0 .. 62. An edit of 50 samples at 950 fits that width, but a
    // window from 950 would pass the end, so it starts at 1000 - 62 = 938. The 100 samples from
    // 500 need the 125 level, and the 800 samples from 100 exceed even the 500 level.
    const Case cases[] = {
        {950, 1000, 1000, {938, 62}}, // near the end: the window ends at n
        {990, 1500, 1000, {938, 62}}, // an end past the waveform is clipped
        {500, 600, 600, {500, 125}},  // one level wider shows it from its start
        {100, 900, 900, {0, 1000}},   // only the whole waveform holds it
        {10, 40, 40, {0, 62}},        // already visible: the window stays
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since the window left by one edit would decide how the next
        // is placed.
        NavigationFixture f(1000, 800);
        f.nav.RunCommand(kZoomMax);
        f.nav.ApplyEditSpan(c.a, c.b);
        EXPECT_EQ(f.nav.CursorIndex(), c.cursor) << c.a << ".." << c.b;
        EXPECT_EQ(f.nav.Window(), c.window) << c.a << ".." << c.b;
    }
}

TEST(NavigationCommandsTest, TimeEntryCommandsUseTheReturnedIndex) {
    NavigationFixture f(1000, 800);
    // Sets a mark first, so that the position handed to the time entry can be seen to report it.
    f.nav.RunCommand(kMarkAtStart);
    f.timeEntry.answer = 450;
    f.nav.RunCommand(kCursorToTime);
    EXPECT_EQ(f.timeEntry.purposes.back(), TimeEntryPurpose::CursorMove);
    EXPECT_EQ(f.timeEntry.lastPosition.samplingTime, 100);
    EXPECT_EQ(f.timeEntry.lastPosition.sampleCount, 1000u);
    EXPECT_TRUE(f.timeEntry.lastPosition.timeMarkSet);
    EXPECT_EQ(f.nav.CursorIndex(), 450u);

    // The entry is still opened, as the recorded purpose shows, but its answer of 10 must not
    // reach the mark, which stays at 0.
    f.timeEntry.accept = false; // cancelled: nothing changes
    f.timeEntry.answer = 10;
    f.nav.RunCommand(kMarkToTime);
    EXPECT_EQ(f.timeEntry.purposes.back(), TimeEntryPurpose::TimeMarkMove);
    EXPECT_TRUE(f.nav.TimeMarkSet());
    EXPECT_EQ(f.nav.TimeMarkIndex(), 0u);

    f.timeEntry.accept = true;
    f.timeEntry.answer = 5000; // never beyond the end
    f.nav.RunCommand(kMarkToTime);
    // The position is handed over afresh at each entry: it now holds the cursor index set by the
    // earlier command.
    EXPECT_EQ(f.timeEntry.lastPosition.cursorIndex, 450u);
    EXPECT_EQ(f.nav.TimeMarkIndex(), 1000u);
}

TEST(NavigationCommandsTest, NothingIsEnabledWithoutAWaveform) {
    // Built without the fixture, on a surface with 0 samples. ResetView must cope with that and
    // leave each command in kViewCommandIds disabled.
    RecordingSurface surface(0, LayoutWithColumns(800));
    ViewNavigator nav(surface);
    nav.ResetView();
    for (const int32_t id : kViewCommandIds) {
        EXPECT_FALSE(nav.IsCommandEnabled(id)) << id;
    }
    // Telling whether an id belongs to the view needs no navigator and does not depend on the
    // command being enabled.
    EXPECT_FALSE(ViewNavigator::IsViewCommand(57600));
    EXPECT_TRUE(ViewNavigator::IsViewCommand(kPageForward));
}

} // namespace
} // namespace mrv
