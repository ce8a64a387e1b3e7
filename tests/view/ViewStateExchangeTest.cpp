#include <gtest/gtest.h>

#include <cstring>

#include "tests/view/NavigationTestSupport.h"
#include "view/SavedView.h"

namespace mrv {
namespace {

using namespace viewcmd;

uint32_t U32At(const ViewState& s, size_t offset) {
    uint32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&s) + offset, 4);
    return v;
}

uint8_t ByteAt(const ViewState& s, size_t offset) {
    return reinterpret_cast<const uint8_t*>(&s)[offset];
}

// A view with history, zoom, standard level and time mark away from their
// reset values.
void Navigate(NavigationFixture& f) {
    f.nav.ApplyEditSpan(100, 200);
    f.nav.ApplyEditSpan(200, 300);
    f.nav.RunCommand(kZoomMax);
    f.nav.RunCommand(kZoomOut);
    f.nav.RunCommand(kZoomSetStandard);
    f.nav.RunCommand(kMarkAtCursor);
    f.nav.RunCommand(kCursorBack);
}

TEST(ViewStateExchangeTest, ExportedRecordHasTheFieldsAtTheirOffsets) {
    NavigationFixture f(1000, 800);
    Navigate(f);
    ViewState s;
    std::memset(static_cast<void*>(&s), 0xAB, sizeof s);
    f.nav.ExportViewState(s);
    EXPECT_EQ(U32At(s, 0), 200u);                 // C
    EXPECT_EQ(U32At(s, 4), f.nav.Window().first); // F
    EXPECT_EQ(ByteAt(s, 12), 1);                  // mark set
    EXPECT_EQ(U32At(s, 13), 300u);                // M
    EXPECT_EQ(U32At(s, 21), 100u);                // R[0]
    EXPECT_EQ(U32At(s, 21 + 8), 300u);            // R[2]
    EXPECT_EQ(U32At(s, 533), 0u);                 // O
    EXPECT_EQ(U32At(s, 537), 3u);                 // W
    EXPECT_EQ(U32At(s, 541), 1u);                 // Rd
    EXPECT_EQ(ByteAt(s, 545), 0);                 // E
    EXPECT_EQ(ByteAt(s, 546), 1);                 // B
    EXPECT_EQ(ByteAt(s, 547), 1);                 // Fw
    EXPECT_EQ(ByteAt(s, 548), 1);                 // A
    EXPECT_EQ(ByteAt(s, 549), 1);                 // zoom enabled
    EXPECT_EQ(ByteAt(s, 550), 0);                 // reserved
    EXPECT_EQ(U32At(s, 551), 1000u);              // table[0]
    EXPECT_EQ(U32At(s, 551 + 16), 62u);           // table[4]
    EXPECT_EQ(U32At(s, 679), 3u);                 // Zstd
    EXPECT_EQ(U32At(s, 683), 4u);                 // Zmax
    EXPECT_EQ(U32At(s, 687), 3u);                 // Z
    EXPECT_EQ(static_cast<int32_t>(U32At(s, 8)),  // cursor column as drawn
              IndexToX(f.surface.Layout().plotArea, f.nav.Window(), 200));
}

TEST(ViewStateExchangeTest, ImportRestoresTheStateByteForByte) {
    NavigationFixture a(1000, 800);
    Navigate(a);
    ViewState saved;
    a.nav.ExportViewState(saved);

    NavigationFixture b(1000, 800);
    b.surface.calls.clear();
    b.nav.ImportViewState(saved);
    EXPECT_EQ(b.surface.calls, std::vector<std::string>{"full"});
    EXPECT_EQ(b.surface.layoutCount, 2);
    ViewState again;
    b.nav.ExportViewState(again);
    EXPECT_TRUE(again == saved);
    EXPECT_EQ(b.nav.State().window, a.nav.State().window);
    EXPECT_EQ(b.nav.CursorIndex(), 200u);

    // The history goes on where it was: forward to 300, back twice to 100.
    ASSERT_TRUE(b.nav.IsCommandEnabled(kCursorForward));
    b.nav.RunCommand(kCursorForward);
    EXPECT_EQ(b.nav.CursorIndex(), 300u);
    // The pair flag is not stored: the running view's value stays.
    EXPECT_FALSE(a.nav.History().Pair());
    EXPECT_TRUE(b.nav.History().Pair());
}

TEST(ViewStateExchangeTest, DamagedRecordIsClampedIntoTheWaveform) {
    ViewState s;
    std::memset(static_cast<void*>(&s), 0xFF,
                sizeof s); // every index far out of range, every flag set
    // ... but a zoom table that fits the waveform, so the record is taken.
    const uint32_t table[] = {1000, 500, 250, 125, 62};
    std::memcpy(s.zoomTable, table, sizeof table);
    s.zoomMax = 4;
    NavigationFixture f(1000, 800);
    f.nav.ImportViewState(s);
    const ViewWindow w = f.nav.Window();
    EXPECT_LE(uint64_t{w.first} + w.count, 1000u);
    EXPECT_EQ(f.nav.CursorIndex(), 1000u);
    EXPECT_EQ(f.nav.TimeMarkIndex(), 1000u);
    EXPECT_LE(f.nav.Zoom().level, f.nav.Zoom().maxLevel);
    EXPECT_LT(f.nav.Zoom().maxLevel, kZoomLevels);
    // Every command still runs without leaving the waveform.
    f.timeEntry.answer = 500;
    for (const int32_t id : kViewCommandIds) {
        f.nav.RunCommand(id);
        const ViewWindow after = f.nav.Window();
        ASSERT_LE(uint64_t{after.first} + after.count, 1000u) << id;
        ASSERT_LE(f.nav.CursorIndex(), 1000u) << id;
    }
    f.nav.ApplyEditSpan(10, 20);
    f.nav.RefreshAfterUndo();
    EXPECT_LE(f.nav.CursorIndex(), 1000u);
}

TEST(ViewStateExchangeTest, ResetAfterImportStartsOver) {
    NavigationFixture f(1000, 800);
    Navigate(f);
    f.nav.ResetView();
    ViewState s;
    f.nav.ExportViewState(s);
    EXPECT_EQ(s.historyEmpty, 1);
    EXPECT_EQ(s.timeMarkSet, 0);
    const uint32_t read = s.historyRead;
    EXPECT_EQ(read, 127u);
    EXPECT_EQ(f.nav.Window(), (ViewWindow{0, 1000}));
}

TEST(ViewStateExchangeTest, SavedPlotStateIsWhatAWindowOfThatSizeShowsOnOpening) {
    // Saved by a window of 1000 x 600, zoomed in, scrolled, with a cursor and a time mark.
    RecordingSurface saver(20000, ComputePlotLayout(1000, 600));
    ViewNavigator a(saver);
    a.ResetView();
    a.MoveCursor(12345);
    a.RunCommand(kZoomIn);
    a.RunCommand(kZoomIn);
    a.RunCommand(kMarkAtCursor);
    a.MoveCursor(12400);
    ViewState saved;
    a.ExportViewState(saved);
    ASSERT_LT(a.State().window.count, 20000u);

    const PlotData data = saver.Data();
    struct Case {
        int32_t width;
        int32_t height;
    };
    for (const Case c : {Case{1000, 600}, Case{1500, 400}, Case{640, 480}}) {
        RecordingSurface opener(20000, ComputePlotLayout(c.width, c.height));
        ViewNavigator b(opener);
        b.ResetView();
        b.ImportViewState(saved);
        const PlotState got = SavedPlotState(data, saved, c.width, c.height);
        EXPECT_EQ(got.window, b.State().window) << c.width;
        EXPECT_EQ(got.cursor, 12400u) << c.width;
        EXPECT_TRUE(got.timeMarkSet) << c.width;
        EXPECT_EQ(got.timeMark, 12345u) << c.width;
    }
    EXPECT_EQ(SavedPlotState(data, saved, 1000, 600).window, a.State().window);

    // A saved view that cannot belong to this waveform shows the whole of it, cursor at 0.
    ViewState foreign{};
    const PlotState whole = SavedPlotState(data, foreign, 1000, 600);
    EXPECT_EQ(whole.window, (ViewWindow{0, 20000}));
    EXPECT_EQ(whole.cursor, 0u);
    EXPECT_FALSE(whole.timeMarkSet);
}

} // namespace
} // namespace mrv
