/*
 * Exercises CSGEDoc, which holds a waveform with its timebase, dialog and output settings and one
 * undo step, against fakes for its dialogs, output window and clock. An empty document refuses
 * edits, so tests that edit first call NewWaveform or an import, then go through RunShapeDialog or
 * ChangeTimebase. EditCounter rises with an edit and falls with an undo, and the document counts
 * as modified while it differs from the saved counter. Identifiers come from the clock, which the
 * fixture sets by hand.
 */
#include "core/CSGEDoc.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mrv {
namespace {

// A dialog that does what the test tells it to: optionally change samples
// and settings, then end with OK or Cancel.
class FakeDialogRunner : public ShapeDialogRunner {
public:
    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override {
        ++runs;
        lastKind = kind;
        lastRequest = request;
        // Calling an empty std::function throws, so a test that sets no edit gets a dialog that
        // changes nothing.
        if (edit)
            edit(request, settings);
        // Settings and result are filled in even when ok is false, so a cancelled run still offers
        // changes that the document must drop.
        result = outcome;
        return ok;
    }

    bool ok = true;
    ShapeDialogResult outcome;
    std::function<void(const ShapeDialogRequest&, DialogSettings&)> edit;
    int runs = 0;
    ShapeDialogKind lastKind = ShapeDialogKind::Sine;
    ShapeDialogRequest lastRequest;
};

class FakeOutputWindow : public OutputWindowPort {
public:
    bool Open(const OutputWindowContext& context) override {
        ++opens;
        lastContext = context;
        return openSucceeds;
    }
    void Close() override { ++closes; }
    // Gives out what a test put in windowSettings, as if the user had set it in the window. The
    // document sees it only when it asks, through PullOutputSettings.
    void TakeSettings(OutputSettings& settings) override {
        ++takes;
        settings = windowSettings;
    }
    void Raise() override { ++raises; }
    void SetDocumentTitle(const std::string& title) override { titles.push_back(title); }

    bool openSucceeds = true;
    OutputSettings windowSettings;
    OutputWindowContext lastContext;
    int opens = 0, closes = 0, takes = 0, raises = 0;
    std::vector<std::string> titles;
};

// Fields of the packed records are unaligned: tests compare copies (unary +)
// rather than binding references to them.
class DocTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_NE(doc, nullptr);
        doc->SetShapeDialogRunner(&dialog);
        doc->SetOutputWindowPort(&window);
        // The clock reads the fixture's field on each call, so a test moves time by assigning to
        // seconds.
        doc->SetSecondsSource([this] { return seconds; });
    }

    // One edit through a dialog that adds `volts` to the first `count` samples.
    bool Edit(double volts, uint32_t count = 10) {
        dialog.ok = true;
        dialog.outcome = {0, TimeValue{count} * doc->SamplingTime()};
        // Adds instead of assigning, so calls build on each other: 10.0 followed by -20.0 leaves
        // -10.0 in the first sample.
        dialog.edit = [volts, count](const ShapeDialogRequest& r, DialogSettings&) {
            for (uint32_t i = 0; i < count; ++i)
                r.samples[i] += volts;
        };
        uint32_t start = 0, end = 0;
        return doc->RunShapeDialog(ShapeDialogKind::Dc, 0, start, end);
    }

    FakeDialogRunner dialog;
    FakeOutputWindow window;
    int64_t seconds = 1700000000;
    // Last, so it goes first: it closes its window through `window`.
    std::unique_ptr<CSGEDoc> doc;
};

TEST_F(DocTest, StartsEmptyAndRefusesWaveformOperations) {
    EXPECT_FALSE(doc->HasWaveform());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->EditCounter(), 0);
    EXPECT_EQ(doc->SavedEditCounter(), 0);
    EXPECT_TRUE(doc->NoteText().empty());
    EXPECT_FALSE(doc->IsOutputWindowOpen());
    int32_t kind = 0;
    EXPECT_FALSE(doc->Undo(kind));
    EXPECT_FALSE(doc->ChangeTimebase(100, 10));
    uint32_t start = 0, end = 0;
    // The refusal has to come before the dialog is run, which the count of 0 runs confirms.
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocTest, SetTimebaseLimits) {
    struct Case {
        uint32_t samplingTime, count;
        bool ok;
        uint32_t storedSampling;
        TimeValue total;
    };
    // Sampling times are kept in whole steps of 100: 150 is stored as 100, and 99 would be zero
    // steps and is refused. The upper end is 4194304 steps, so 419430499 is still cut to
    // 419430400, while 419430500 is one step too many. The largest total, 419430400 * 262144,
    // needs more than 32 bits.
    const Case cases[] = {
        {99, 1000, false, 0, 0},     {100, 262144, true, 100, 26214400},
        {100, 262145, false, 0, 0},  {419430499, 1, true, 419430400, 419430400},
        {419430500, 1, false, 0, 0}, {150, 10, true, 100, 1000},
        {100, 0, false, 0, 0},       {419430400, 262144, true, 419430400, 109951162777600},
        {0, 1, false, 0, 0},         {4294967295u, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a known timebase, so a refused call can be seen to leave 1000, 5
        // and their total of 5000 alone.
        ASSERT_TRUE(doc->SetTimebase(1000, 5));
        EXPECT_EQ(doc->SetTimebase(c.samplingTime, c.count), c.ok)
            << c.samplingTime << " " << c.count;
        if (c.ok) {
            EXPECT_EQ(doc->SamplingTime(), c.storedSampling);
            EXPECT_EQ(doc->TotalTime(), c.total);
            EXPECT_EQ(doc->SampleCount(), c.count);
        } else {
            EXPECT_EQ(doc->SamplingTime(), 1000u);
            EXPECT_EQ(doc->SampleCount(), 5u);
            EXPECT_EQ(doc->TotalTime(), 5000);
        }
    }
}

TEST_F(DocTest, NewWaveformResetsEverythingAndFailureChangesNothing) {
    ASSERT_TRUE(doc->NewWaveform(100, 1000));
    ASSERT_TRUE(Edit(3.0));
    // 99 is below the shortest sampling time. The check must come before anything is cleared, or
    // the edited samples would be lost.
    EXPECT_FALSE(doc->NewWaveform(99, 1000));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Samples()[0], 3.0);
    EXPECT_EQ(doc->SampleCount(), 1000u);

    ASSERT_TRUE(doc->NewWaveform(200, 50));
    EXPECT_TRUE(doc->HasWaveform());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->UndoAvailable());
    EXPECT_EQ(doc->EditCounter(), 0);
    EXPECT_EQ(doc->Samples()[0], 0.0);
    EXPECT_EQ(doc->TotalTime(), 10000);
    const DialogSettings initial = InitialDialogSettings();
    // Comparing the whole record byte by byte covers the settings of all the dialogs at once.
    EXPECT_EQ(std::memcmp(&doc->GetDialogSettings(), &initial, sizeof initial), 0);
    EXPECT_FALSE(doc->IsOutputSettingsChanged());
    // Both identifiers come from the clock; within one second they agree.
    EXPECT_EQ(doc->DocumentId(), doc->MakeRandomId());
    EXPECT_EQ(doc->DataId(), doc->DocumentId());
    int32_t kind = 0;
    EXPECT_FALSE(doc->Undo(kind));
}

TEST_F(DocTest, ShapeDialogCancelChangesNothing) {
    ASSERT_TRUE(doc->NewWaveform(100, 1000));
    dialog.ok = false;
    // The dialog writes 777 before it is cancelled, yet the stored period must stay 0: what the
    // runner is given may reach the stored settings only after OK.
    dialog.edit = [](const ShapeDialogRequest&, DialogSettings& s) { s.sine.period = 777; };
    uint32_t start = 5, end = 6;
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Sine, 3, start, end));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->UndoAvailable());
    EXPECT_EQ(+doc->GetDialogSettings().sine.period, 0);
}

TEST_F(DocTest, ShapeDialogOkCommitsTakesBackOnlyItsBlockAndReportsTheSpan) {
    ASSERT_TRUE(doc->NewWaveform(419430400, 262144));
    const int32_t firstDataId = doc->DataId();
    // DataId is drawn from the clock. Without this step the edit would draw the same identifier
    // again and the check for a new one would fail.
    seconds += 7;
    // Times are turned into sample indices: 2 * 419430400 + 5 is cut down to 2 for the start,
    // while 3 * 419430400 + 99 gives 5 for the end, two above its whole quotient of 3.
    dialog.outcome = {TimeValue{2} * 419430400 + 5, TimeValue{3} * 419430400 + 99};
    dialog.edit = [](const ShapeDialogRequest& r, DialogSettings& s) {
        r.samples[2] = 1.25;
        s.ramp.period = 123;
        s.ramp.finalValue = 4.5;
        s.sine.period = 999; // not the ramp's block: must not stick
    };
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Ramp, 262143, start, end));
    EXPECT_EQ(dialog.lastKind, ShapeDialogKind::Ramp);
    // The dialog works directly on the document's samples, so what Undo restores has to be put
    // aside before the dialog runs.
    EXPECT_EQ(dialog.lastRequest.samples, doc->Samples());
    EXPECT_EQ(dialog.lastRequest.totalTime, doc->TotalTime());
    EXPECT_EQ(dialog.lastRequest.samplingTime, 419430400u);
    EXPECT_EQ(dialog.lastRequest.proposedStart, TimeValue{262143} * 419430400); // beyond 32 bits
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(+doc->GetDialogSettings().ramp.period, 123);
    EXPECT_EQ(+doc->GetDialogSettings().ramp.finalValue, 4.5);
    EXPECT_EQ(+doc->GetDialogSettings().sine.period, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->UndoAvailable());
    EXPECT_EQ(doc->EditCounter(), 1);
    EXPECT_NE(doc->DataId(), firstDataId);

    const int32_t editedDataId = doc->DataId();
    int32_t kind = 0;
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(kind, kUndoSamples);
    EXPECT_EQ(doc->Samples()[2], 0.0);
    // Undo brings back the samples but not the earlier identifier. Only one step is kept, so a
    // second Undo fails.
    EXPECT_EQ(doc->DataId(), editedDataId);
    EXPECT_FALSE(doc->Undo(kind));
}

TEST_F(DocTest, ShapeDialogIndicesNeverWrap) {
    ASSERT_TRUE(doc->NewWaveform(100, 1000));
    // As an unsigned index -250 would wrap to a huge number, so it is held at 0. 2^50 / 100 is
    // about 1.1e13, beyond 32 bits, and is held at 4294967295. The end is not cut to the 1000
    // samples, so a caller cannot take it as a valid index.
    dialog.outcome = {-250, TimeValue{1} << 50};
    uint32_t start = 9, end = 9;
    ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Noise, 0, start, end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4294967295u);
}

TEST_F(DocTest, TimebaseChangeGrowsWithZerosAndUndoRestoresIt) {
    ASSERT_TRUE(doc->NewWaveform(100, 4));
    ASSERT_TRUE(Edit(2.0, 4));
    // Samples keep their index, not their time: the four values stay at 0 to 3 although their
    // spacing goes from 100 to 300.
    ASSERT_TRUE(doc->ChangeTimebase(300, 8));
    EXPECT_EQ(doc->SamplingTime(), 300u);
    EXPECT_EQ(doc->TotalTime(), 2400);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc->Samples()[i], 2.0);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(doc->Samples()[i], 0.0);
    EXPECT_EQ(doc->EditCounter(), 2);

    int32_t kind = 0;
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(kind, kUndoTimebase);
    EXPECT_EQ(doc->SamplingTime(), 100u);
    EXPECT_EQ(doc->SampleCount(), 4u);
    EXPECT_EQ(doc->TotalTime(), 400);
    EXPECT_EQ(doc->Samples()[3], 2.0);
    EXPECT_TRUE(doc->IsModified()); // counter 1, saved 0
}

TEST_F(DocTest, UndoOfAShrinkBringsBackTheCutSamples) {
    ASSERT_TRUE(doc->NewWaveform(100, 10));
    ASSERT_TRUE(Edit(1.5, 10));
    ASSERT_TRUE(doc->ChangeTimebase(100, 3));
    int32_t kind = 0;
    // The undo step must hold the samples that were cut off as well as the old count, or sample 9
    // would not come back as 1.5.
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(doc->SampleCount(), 10u);
    EXPECT_EQ(doc->Samples()[9], 1.5);

    // Growing after a shrink adds zeros; the cut values do not come back.
    ASSERT_TRUE(doc->ChangeTimebase(100, 3));
    ASSERT_TRUE(doc->ChangeTimebase(100, 10));
    EXPECT_EQ(doc->Samples()[2], 1.5);
    EXPECT_EQ(doc->Samples()[3], 0.0);
    EXPECT_EQ(doc->Samples()[9], 0.0);
}

TEST_F(DocTest, FailedTimebaseChangeLeavesTheWaveform) {
    ASSERT_TRUE(doc->NewWaveform(100, 10));
    ASSERT_TRUE(Edit(1.0));
    // One sample over the limit. The check has to come before the undo step is replaced and the
    // counter moves.
    EXPECT_FALSE(doc->ChangeTimebase(100, 262145));
    EXPECT_EQ(doc->SampleCount(), 10u);
    EXPECT_EQ(doc->EditCounter(), 1);
    int32_t kind = 0;
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(kind, kUndoSamples); // the failed change did not replace the undo step
}

TEST_F(DocTest, EditCounterAgainstSavedCounter) {
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    ASSERT_TRUE(Edit(1.0));
    int32_t kind = 0;
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_FALSE(doc->IsModified());

    DocumentHeaderValues header;
    header.samplingTicks = 1;
    header.sampleCount = 100;
    header.totalTime = 10000;
    // The import takes 5 as both the current and the saved counter. Two edits and one undo then
    // give 5 + 2 - 1 = 6, which differs from 5.
    header.editCounter = 5;
    ASSERT_TRUE(doc->ImportState(header, OutputSettings{}, InitialDialogSettings()));
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(Edit(1.0));
    ASSERT_TRUE(Edit(1.0));
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(doc->EditCounter(), 6);
    EXPECT_TRUE(doc->IsModified());
}

// Undoing past a save leaves the waveform different from the file, so the
// save prompt must still see a modified document.
TEST_F(DocTest, UndoAfterSaveCountsAsModified) {
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    ASSERT_TRUE(Edit(1.0));
    doc->MarkSaved();
    EXPECT_FALSE(doc->IsModified());
    int32_t kind = 0;
    // The saved counter is 1 and the undo takes the current one to 0. IsModified must therefore
    // test for a difference; asking whether the current counter is greater would miss this.
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocTest, OutputSettingsChangeTracking) {
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    EXPECT_FALSE(doc->IsOutputSettingsChanged());
    doc->OpenOutputWindow("SN1", "MORAV-72", "title");
    ASSERT_TRUE(doc->IsOutputWindowOpen());

    // Each row differs from 0, 0, 0, 1 in one field, so a comparison that left a field out would
    // fail on its row. Pulling the initial settings again clears the change, so the answer must
    // come from comparing values, not from a flag that stays set.
    const OutputSettings differing[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 200}};
    for (const OutputSettings& s : differing) {
        window.windowSettings = s;
        doc->PullOutputSettings();
        EXPECT_TRUE(doc->IsOutputSettingsChanged());
        window.windowSettings = InitialOutputSettings();
        doc->PullOutputSettings();
        EXPECT_FALSE(doc->IsOutputSettingsChanged());
    }

    window.windowSettings = {1, 1, 1, 7};
    doc->PullOutputSettings();
    // Saving makes 1, 1, 1, 7 the settings that later ones are compared with.
    doc->MarkSaved();
    EXPECT_FALSE(doc->IsOutputSettingsChanged());

    DocumentHeaderValues header;
    OutputSettings output;
    DialogSettings dialogs;
    doc->ExportState(header, output, dialogs);
    EXPECT_EQ(+output.repeatCount, 7);
    ASSERT_TRUE(doc->NewWaveform(100, 10));
    EXPECT_FALSE(doc->IsOutputSettingsChanged());
    EXPECT_EQ(+doc->GetOutputSettings().repeatCount, 1);
    // NewWaveform has just put the repeat count back to 1. The import must replace both the
    // settings and the copy they are compared with, or a freshly read file would look changed.
    ASSERT_TRUE(doc->ImportState(header, output, dialogs));
    EXPECT_FALSE(doc->IsOutputSettingsChanged());
    EXPECT_EQ(+doc->GetOutputSettings().triggerEdge, 1);
}

TEST_F(DocTest, OutOfRangeEditRaisesTheOpenOutputWindow) {
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    ASSERT_TRUE(Edit(10.5, 1)); // window closed: nothing to raise
    EXPECT_EQ(window.raises, 0);
    // Edit adds to what is there, so the 10.5 has to be cleared first for the sums below to hold.
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    doc->OpenOutputWindow("SN1", "MORAV-72", "title");
    ASSERT_TRUE(Edit(10.0, 1));  // the limit itself is in range
    ASSERT_TRUE(Edit(-20.0, 1)); // now -10.0
    EXPECT_EQ(window.raises, 0);
    ASSERT_TRUE(Edit(-0.5, 1)); // -10.5
    EXPECT_EQ(window.raises, 1);
    // The -10.5 is still in the waveform, so a change of timebase raises the window again although
    // no sample was edited.
    ASSERT_TRUE(doc->ChangeTimebase(200, 100));
    EXPECT_EQ(window.raises, 2);
}

TEST_F(DocTest, OutOfRangeCheckLooksOnlyAtTheWaveform) {
    ASSERT_TRUE(doc->NewWaveform(100, 5));
    // Index 5 lies just past the five samples, so its 11.0 must not count; index 4 is the last one
    // that does. The limit itself, -10.0, is allowed.
    doc->Samples()[5] = 11.0;
    EXPECT_FALSE(doc->HasOutOfRangeSample());
    doc->Samples()[4] = -10.0;
    EXPECT_FALSE(doc->HasOutOfRangeSample());
    doc->Samples()[4] = -10.000001;
    EXPECT_TRUE(doc->HasOutOfRangeSample());
}

TEST_F(DocTest, OutputWindowLifecycle) {
    ASSERT_TRUE(doc->NewWaveform(300, 20));
    doc->SetOutputWindowTitle("ignored");
    doc->PullOutputSettings();
    doc->RaiseOutputWindow();
    // None of these counts can be negative, so a sum of zero means that no call reached the closed
    // window.
    EXPECT_EQ(window.titles.size() + window.takes + window.raises, 0u);

    doc->OpenOutputWindow("SN1", "MORAV-72", "wave.mrv");
    // The window is already open, so this call is dropped whole and the context below is still
    // that of SN1.
    doc->OpenOutputWindow("SN2", "other", "again");
    EXPECT_EQ(window.opens, 1);
    EXPECT_EQ(window.lastContext.serialNumber, "SN1");
    EXPECT_EQ(window.lastContext.documentTitle, "wave.mrv");
    EXPECT_EQ(window.lastContext.samples, doc->Samples());
    EXPECT_EQ(window.lastContext.sampleCount, 20u);
    EXPECT_EQ(window.lastContext.samplingTicks, 3u);
    EXPECT_TRUE(window.lastContext.hasWaveform);
    doc->SetOutputWindowTitle("new.mrv");
    EXPECT_EQ(window.titles, std::vector<std::string>{"new.mrv"});

    doc->CloseOutputWindow();
    // The second close finds no open window and must not reach the port again.
    doc->CloseOutputWindow();
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(doc->IsOutputWindowOpen());

    // A window that fails to open must not be recorded as open, or the document would close it
    // later. The final count of 2 is the explicit close above plus the one from the destructor,
    // with none for this attempt.
    window.openSucceeds = false;
    doc->OpenOutputWindow("SN1", "MORAV-72", "wave.mrv");
    EXPECT_FALSE(doc->IsOutputWindowOpen());

    window.openSucceeds = true;
    doc->OpenOutputWindow("SN1", "MORAV-72", "wave.mrv");
    doc.reset(); // the document closes its window on the way out
    EXPECT_EQ(window.closes, 2);
}

TEST_F(DocTest, ExportImportRoundTripAndImportRejectsImpossibleTimebases) {
    ASSERT_TRUE(doc->NewWaveform(500, 40));
    ASSERT_TRUE(Edit(1.0));
    DocumentHeaderValues header;
    OutputSettings output;
    DialogSettings dialogs;
    doc->ExportState(header, output, dialogs);
    // 500 * 40 is 20000. The header holds the sampling time in steps of 100, so 500 becomes 5.
    EXPECT_EQ(header.totalTime, 20000);
    EXPECT_EQ(header.samplingTicks, 5u);
    EXPECT_EQ(header.sampleCount, 40u);
    EXPECT_EQ(header.constant100, 100u);
    EXPECT_EQ(header.constant0, 0u);
    EXPECT_EQ(header.editCounter, 1);
    EXPECT_EQ(header.dataId, doc->DataId());
    EXPECT_EQ(header.documentId, doc->DocumentId());

    header.noteText = "note1234";
    // After the import both identifiers must be these values from the header, not new ones drawn
    // from the clock.
    header.dataId = 11;
    header.documentId = 22;
    dialogs.modify.factor = 2.5;
    const auto before = CSGEDoc::Create();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->ImportState(header, output, dialogs));
    EXPECT_TRUE(before->HasWaveform());
    EXPECT_FALSE(before->IsModified());
    EXPECT_FALSE(before->UndoAvailable());
    EXPECT_EQ(before->NoteText(), "note1234");
    EXPECT_EQ(before->DataId(), 11);
    EXPECT_EQ(before->DocumentId(), 22);
    EXPECT_EQ(before->EditCounter(), 1);
    EXPECT_EQ(before->SavedEditCounter(), 1);
    EXPECT_EQ(+before->GetDialogSettings().modify.factor, 2.5);
    EXPECT_EQ(before->TotalTime(), 20000);

    struct Bad {
        uint32_t ticks, count;
    };
    // Each pair breaks one limit: 0 and 4194305 steps lie just outside 1 to 4194304, and 0 and
    // 262145 samples just outside 1 to 262144. The document keeps its 40 samples and its modified
    // state from the earlier edit, so a partly applied import would show.
    for (const Bad& bad : {Bad{0, 40}, Bad{4194305, 40}, Bad{5, 0}, Bad{5, 262145}}) {
        DocumentHeaderValues h = header;
        h.samplingTicks = bad.ticks;
        h.sampleCount = bad.count;
        EXPECT_FALSE(doc->ImportState(h, output, dialogs)) << bad.ticks << " " << bad.count;
        EXPECT_FALSE(doc->ImportPredecessorState(0, bad.ticks, bad.count, output));
        EXPECT_EQ(doc->SampleCount(), 40u);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(DocTest, PredecessorImportStartsFreshSettings) {
    ASSERT_TRUE(doc->NewWaveform(100, 10));
    dialog.edit = [](const ShapeDialogRequest&, DialogSettings& s) { s.dc.level = 3.0; };
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Dc, 0, start, end));
    ASSERT_EQ(+doc->GetDialogSettings().dc.level, 3.0);

    // Moving the clock first lets the DataId check below show an identifier drawn at the import,
    // not the one left by NewWaveform.
    seconds = 42;
    const OutputSettings output{1, 1, 0, 256};
    // One step of 100 times 250000 samples gives the total of 25000000. The call brings only the
    // timebase and output settings, so the dialog settings go back to their initial values, the
    // note is empty and the counter starts at 0.
    ASSERT_TRUE(doc->ImportPredecessorState(25000000, 1, 250000, output));
    EXPECT_EQ(doc->TotalTime(), 25000000);
    EXPECT_EQ(doc->SampleCount(), 250000u);
    EXPECT_EQ(doc->EditCounter(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->UndoAvailable());
    EXPECT_FALSE(doc->IsOutputSettingsChanged());
    EXPECT_EQ(+doc->GetOutputSettings().repeatCount, 256);
    EXPECT_EQ(+doc->GetDialogSettings().dc.level, 0.0);
    EXPECT_EQ(doc->DataId(), doc->MakeRandomId());
    EXPECT_TRUE(doc->NoteText().empty());
}

TEST_F(DocTest, RandomIdFollowsTheClock) {
    std::vector<int32_t> ids;
    // The last value no longer fits a signed 32-bit integer, and the identifier must still fall
    // within 0 to 32767.
    for (int64_t s : {0LL, 1LL, 2LL, 1700000000LL, 4102444800LL}) {
        seconds = s;
        const int32_t id = doc->MakeRandomId();
        EXPECT_GE(id, 0);
        EXPECT_LE(id, 32767);
        EXPECT_EQ(doc->MakeRandomId(), id) << "same second, same identifier";
        ids.push_back(id);
    }
    // std::unique finds only neighbouring repeats, so the identifiers have to be sorted first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace
} // namespace mrv
