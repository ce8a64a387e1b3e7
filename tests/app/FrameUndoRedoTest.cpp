// Undo and redo through the main window's commands, with the real document
// and the real view navigation, against a reference that keeps a whole copy
// of every state; and the commands' enabling and what clears the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/SanitizerScale.h"
#include "tests/app/FrameTestSupport.h"
#include "view/DocumentPlotData.h"
#include "view/PlotLayout.h"
#include "view/ViewNavigator.h"

namespace mrv::test {
namespace {

// Navigation over the document's waveform; nothing is drawn.
class DocumentSurface : public PlotSurface {
public:
    // The layout is computed once for a fixed size and never changes; RecomputeLayout is empty to
    // match.
    explicit DocumentSurface(const CSGEDoc& doc)
        : doc_(doc), layout_(ComputePlotLayout(1000, 600)) {}
    // Built from the document on every call, so the navigator sees a new length or timebase after
    // an undo without being handed new data.
    PlotData Data() const override { return PlotDataOf(doc_); }
    const PlotLayout& Layout() const override { return layout_; }
    void RecomputeLayout() override {}
    void RebuildView(const PlotState&) override {}
    void RedrawCursorMove(const PlotState&, int32_t) override {}
    void DrawTimeMarkAndCursor(const PlotState&) override {}
    void EraseTimeMark(const PlotState&, int32_t) override {}
    void WriteMouseReadout(const PlotState&, int32_t) override {}
    void ClearMouseReadout() override {}

private:
    const CSGEDoc& doc_;
    PlotLayout layout_;
};

class NavigatorPort : public FrameViewPort {
public:
    explicit NavigatorPort(const CSGEDoc& doc) : surface(doc), nav(surface) {}
    void ResetView() override { nav.ResetView(); }
    void ApplyEditSpan(uint32_t a, uint32_t b) override { nav.ApplyEditSpan(a, b); }
    void RefreshAfterUndo() override { nav.RefreshAfterUndo(); }
    uint32_t LastEditIndex() const override { return nav.LastEditIndex(); }
    void ExportViewState(ViewStateBlock& state) const override { nav.ExportViewState(state); }
    void ImportViewState(const ViewStateBlock& state) override { nav.ImportViewState(state); }
    bool IsViewCommandEnabled(CommandId id) const override { return nav.IsCommandEnabled(id); }
    void RunViewCommand(CommandId id) override { nav.RunCommand(id); }

    // Must stay declared before nav, which is constructed over it; members are built in the order
    // of their declaration.
    DocumentSurface surface;
    // mutable lets the const methods of the port call the navigator whether or not its own methods
    // are const.
    mutable ViewNavigator nav;
};

class FrameUndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_NE(doc_, nullptr);
        doc_->SetShapeDialogRunner(&runner_);
        view_ = std::make_unique<NavigatorPort>(*doc_);
        frame_ = std::make_unique<FrameController>(*doc_, ui_, *view_);
        char pattern[] = "/tmp/mrv-undo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void MakeWaveform(uint32_t count) {
        ui_.waveTimeAnswers.push_back(TimebaseChoice{TimeValue{100} * count, 100, count});
        frame_->Execute(cmd::kFileNew);
        ASSERT_TRUE(doc_->HasWaveform());
    }
    // The start is not a parameter: the edit begins at the navigator's cursor, which then moves to
    // the end of the edit. A length of 0 still counts as an edit.
    void Edit(double value, uint32_t length) {
        runner_.value = value;
        runner_.length = length;
        frame_->Execute(cmd::kShapeSine);
    }
    void SaveAs(const std::string& name) {
        ui_.saveAnswers.push_back(dir_ + "/" + name);
        frame_->Execute(cmd::kFileSaveAs);
    }
    bool Enabled(CommandId id) const { return frame_->IsCommandEnabled(id); }

    // Declared first because view_ and frame_ are built over it; destruction runs in reverse, so
    // the document goes last.
    std::unique_ptr<CSGEDoc> doc_;
    ScriptedUi ui_;
    FakeShapeRunner runner_;
    std::unique_ptr<NavigatorPort> view_;
    std::unique_ptr<FrameController> frame_;
    std::string dir_;
};

// One state of the waveform as the reference keeps it, and how it was reached.
struct RefState {
    std::vector<double> samples;
    uint32_t samplingTime = 100;
    // Identifies the state for the modified check. Ids are not reused, so a state cut off by a new
    // edit can never be mistaken for a later one with equal samples.
    int id = 0;
    bool timebase = false;
    uint32_t a = 0, b = 0; // the edit's span as the view records it
};

// The reference is a list of full states with at as the current position. Undo moves at down, redo
// moves it up, and an edit or timebase change cuts off what lies above it. After a step the
// document, the view and the commands' enabling must agree with that position.
TEST_F(FrameUndoRedoTest, RandomEditsUndosAndRedosMatchWholeCopies) {
    // The fixed seed makes a failing sequence come back on the next run.
    std::mt19937 rng(2026);
    const double values[] = {1.5, -2.25, 0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), 7.0};
    // Gives 0 to below - 1. below must be at least 1, since 0 - 1 would wrap round to the largest
    // value.
    auto pick = [&](uint32_t below) {
        return std::uniform_int_distribution<uint32_t>(0, below - 1)(rng);
    };

    for (int round = 0; round < RandomRounds(40); ++round) {
        const uint32_t startCount = 50 + pick(400);
        // Assigned rather than appended: a round that ended unmodified asks nothing, and its
        // unused No would otherwise stay in the queue.
        ui_.promptAnswers = {SaveAnswer::No}; // the last round's changes are dropped
        MakeWaveform(startCount);
        int nextId = 0;
        std::vector<RefState> states{{std::vector<double>(startCount, 0.0), 100, nextId++}};
        size_t at = 0;
        int savedId = states[0].id;
        // Can be shorter than the undo history, because a timebase change empties it while the
        // document can still undo the edits before it.
        std::vector<std::pair<uint32_t, uint32_t>> viewEdits; // recorded since the last reset
        uint32_t cursor = 0;
        std::string trail;

        for (int step = 0; step < 80; ++step) {
            const RefState& now = states[at];
            const auto n = static_cast<uint32_t>(now.samples.size());
            const uint32_t op = pick(100);
            // Out of 100 steps, on average 40 are edits, 6 timebase changes, 24 undos, 22 redos, 4
            // saves and 4 cursor moves.
            if (op < 40) { // an edit at the cursor
                const double value = values[pick(std::size(values))];
                const uint32_t length = pick(60);
                trail += " edit@" + std::to_string(cursor) + "+" + std::to_string(length);
                Edit(value, length);
                // Copied before resize and push_back below, which may move the vector's contents
                // and leave now dangling.
                RefState next = now;
                next.id = nextId++;
                next.timebase = false;
                for (uint32_t i = cursor; i < cursor + length && i < n; ++i)
                    next.samples[i] = value;
                next.a = cursor;
                // The span is clipped to the waveform: with 100 samples, cursor 90 and length 25
                // it is 90 to 100. At cursor n it is empty, yet it is still a step of the history.
                next.b = std::min(cursor + length, n);
                // Drops the undone states: with five states and at = 2, states 0 to 2 stay and the
                // new one becomes 3.
                states.resize(at + 1);
                states.push_back(next);
                ++at;
                viewEdits.emplace_back(next.a, next.b);
                cursor = next.b;
            } else if (op < 46) { // a timebase change
                const uint32_t count = 20 + pick(500);
                const uint32_t samplingTime = 100 * (1 + pick(3));
                trail += " timebase " + std::to_string(samplingTime) + "/" + std::to_string(count);
                ui_.waveTimeChangeAnswers.push_back(
                    TimebaseChoice{TimeValue{samplingTime} * count, samplingTime, count});
                frame_->Execute(cmd::kTotalTimeChange);
                // Also skips the checks of this step, as the reference did not move. A history
                // step added by mistake would show at the next one that is checked.
                if (count == n && samplingTime == now.samplingTime)
                    continue; // the same timebase: nothing happens
                RefState next = now;
                next.id = nextId++;
                next.timebase = true;
                // A shorter waveform loses its tail and a longer one is filled with 0.0. Samples
                // keep their index even when the sampling time changes.
                next.samples.resize(count, 0.0);
                next.samplingTime = samplingTime;
                states.resize(at + 1);
                states.push_back(next);
                ++at;
                viewEdits.clear();
                cursor = 0;
            } else if (op < 70) {
                trail += " undo";
                frame_->Execute(cmd::kEditUndo);
                if (at > 0) {
                    const RefState& undone = states[at];
                    --at;
                    // The state being left tells what is undone. Undoing a timebase change resets
                    // the view. Undoing an edit goes back to its start, or to 0 if the view lost
                    // its record in a reset, as after edit, timebase change, undo, undo.
                    if (undone.timebase) {
                        viewEdits.clear();
                        cursor = 0;
                    } else if (viewEdits.empty()) {
                        cursor = 0;
                    } else {
                        cursor = viewEdits.back().first;
                        viewEdits.pop_back();
                    }
                }
            } else if (op < 92) {
                trail += " redo";
                frame_->Execute(cmd::kEditRedo);
                if (at + 1 < states.size()) {
                    ++at;
                    const RefState& redone = states[at];
                    if (redone.timebase) {
                        viewEdits.clear();
                        cursor = 0;
                    } else {
                        // Redo records the span again and puts the cursor at its end: for an edit
                        // of 40 to 55, undo leads to 40 and redo to 55.
                        viewEdits.emplace_back(redone.a, redone.b);
                        cursor = redone.b;
                    }
                }
            } else if (op < 96) {
                trail += " save";
                SaveAs("w.mrv");
                savedId = states[at].id;
            } else {
                // n itself is allowed, one past the last sample, so edits that begin at the very
                // end are tried too.
                cursor = pick(n + 1);
                trail += " cursor " + std::to_string(cursor);
                view_->nav.MoveCursor(cursor);
            }

            // Stays active for the rest of this step, so a failing check prints every operation of
            // the round up to that point.
            SCOPED_TRACE("round " + std::to_string(round) + ":" + trail);
            const RefState& want = states[at];
            const auto count = static_cast<uint32_t>(want.samples.size());
            ASSERT_EQ(doc_->SampleCount(), count);
            ASSERT_EQ(doc_->SamplingTime(), want.samplingTime);
            // Compares bytes because == would take -0.0 for 0.0 and would never find NaN equal to
            // itself; both are among the values written.
            ASSERT_EQ(std::memcmp(doc_->Samples(), want.samples.data(), count * sizeof(double)), 0);
            ASSERT_EQ(doc_->EditCounter(), static_cast<int32_t>(at));
            // Compares states, not samples: undo and redo back to the saved state make the
            // document unmodified, while a new edit that writes the same values does not.
            ASSERT_EQ(doc_->IsModified(), want.id != savedId);
            ASSERT_EQ(view_->nav.CursorIndex(), cursor);
            ASSERT_EQ(Enabled(cmd::kEditUndo), at > 0);
            ASSERT_EQ(Enabled(cmd::kEditRedo), at + 1 < states.size());
            // "最終編集後へ移動" goes where the latest edit still in the view ended.
            ViewState vs{};
            view_->nav.ExportViewState(vs);
            ASSERT_EQ(vs.historyEmpty != 0, viewEdits.empty());
            if (!viewEdits.empty()) {
                // history is a ring and historyNext is the slot to be written next, so the latest
                // entry is the one before it. Adding kHistorySlots first keeps the unsigned index
                // from wrapping below zero when historyNext is 0.
                const uint32_t latest =
                    vs.history[(vs.historyNext + kHistorySlots - 1) % kHistorySlots];
                ASSERT_EQ(latest, viewEdits.back().second);
            }
        }
    }
}

TEST_F(FrameUndoRedoTest, RedoHasTheEnablingOfUndo) {
    EXPECT_FALSE(Enabled(cmd::kEditRedo)); // no waveform
    MakeWaveform(1000);
    Edit(1.0, 10);
    Edit(2.0, 10);
    EXPECT_FALSE(Enabled(cmd::kEditRedo));
    frame_->Execute(cmd::kEditUndo);
    frame_->Execute(cmd::kEditUndo);
    EXPECT_FALSE(Enabled(cmd::kEditUndo));
    EXPECT_TRUE(Enabled(cmd::kEditRedo));

    frame_->Execute(cmd::kEditLock);
    EXPECT_FALSE(Enabled(cmd::kEditRedo));
    // Executed although it is disabled, to show that the lock is respected by the command itself
    // and not just by its enabling.
    frame_->Execute(cmd::kEditRedo);
    EXPECT_EQ(doc_->EditCounter(), 0); // ignored while locked
    frame_->Execute(cmd::kEditLock);

    frame_->Execute(cmd::kEditRedo);
    EXPECT_EQ(doc_->EditCounter(), 1);
    // Two edits were undone and one was redone, so one is left to redo.
    EXPECT_TRUE(Enabled(cmd::kEditRedo));

    // A new edit drops what was undone.
    Edit(3.0, 10);
    EXPECT_FALSE(Enabled(cmd::kEditRedo));
    // The redo restored the first edit and left the cursor at 10, so the new edit wrote samples 10
    // to 19 and sample 0 keeps 1.0.
    EXPECT_EQ(doc_->Samples()[0], 1.0);
}

TEST_F(FrameUndoRedoTest, NewAndOpenClearTheHistoryAndSaveKeepsIt) {
    MakeWaveform(1000);
    Edit(1.0, 10);
    Edit(2.0, 10);
    frame_->Execute(cmd::kEditUndo);
    // Saved in the middle of the history, with one edit to undo and one to redo. Leaving this
    // point in either direction makes the document modified, and coming back clears that again.
    SaveAs("kept.mrv");
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_TRUE(Enabled(cmd::kEditUndo));
    EXPECT_TRUE(Enabled(cmd::kEditRedo));
    frame_->Execute(cmd::kEditRedo);
    EXPECT_TRUE(doc_->IsModified());
    frame_->Execute(cmd::kEditUndo);
    EXPECT_FALSE(doc_->IsModified());

    ASSERT_TRUE(frame_->OpenWaveformFile(dir_ + "/kept.mrv"));
    EXPECT_FALSE(Enabled(cmd::kEditUndo));
    EXPECT_FALSE(Enabled(cmd::kEditRedo));

    Edit(3.0, 10);
    frame_->Execute(cmd::kEditUndo);
    // Redo has to be available here, or finding it disabled after New would prove nothing. Should
    // New ask about changes, the empty prompt queue would answer Cancel and Redo would stay
    // enabled.
    ASSERT_TRUE(Enabled(cmd::kEditRedo));
    MakeWaveform(500); // back at the file's state: no prompt

    EXPECT_FALSE(Enabled(cmd::kEditUndo));
    EXPECT_FALSE(Enabled(cmd::kEditRedo));
}

} // namespace
} // namespace mrv::test
