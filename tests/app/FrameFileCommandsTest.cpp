// New, Open, Save, Save as, dropped files and the file round trip.
#include <gtest/gtest.h>

#include <fstream>

#include "app/FrameController.h"
#include "file/FileMessages.h"
#include "file/WaveformFileLayout.h"
#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

using FrameFileTest = FrameFixture;

// Lets one field show both directions of the note's trip: the frame reads it through AppNoteText
// when saving, and sets it through SetAppNoteText on New and Open.
struct NoteHolder : AppNoteHolder {
    std::string text;
    std::string AppNoteText() const override { return text; }
    void SetAppNoteText(const std::string& t) override { text = t; }
};

TEST_F(FrameFileTest, NewProposesTheDefaultTimebaseAndStartsAnUnlockedUntitledWaveform) {
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSaveAs));
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kEditLock));
    MakeWaveform(2000);

    ASSERT_EQ(ui_.waveTimeRequests.size(), 1u);
    // The proposal agrees with itself: a total of 25000000 ns at 100 ns per sample gives 25000000
    // / 100 = 250000 samples. The 2000 samples found below come from the scripted answer instead.
    EXPECT_EQ(ui_.waveTimeRequests[0].totalTime, 25000000);
    EXPECT_EQ(ui_.waveTimeRequests[0].samplingTime, 100);
    EXPECT_EQ(ui_.waveTimeRequests[0].count, 250000u);
    EXPECT_EQ(doc_->SampleCount(), 2000u);
    EXPECT_EQ(ui_.title, "無題");
    EXPECT_EQ(frame_->FilePath(), "");
    // The whole list is compared, so this also proves that New resets the view once and sends it
    // no edit span and no imported state.
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ResetView"});
    const FrameRecord record = frame_->GetFrameRecord();
    EXPECT_TRUE(record.spareAllowedA && record.editAllowed && record.spareAllowedB);
    EXPECT_EQ(record.spareByte, 0);
    EXPECT_TRUE(ui_.prompts.empty()); // nothing to lose before the first waveform
}

TEST_F(FrameFileTest, NewRefusedByTheDocumentKeepsTheWaveformAndSaysWhy) {
    MakeWaveform(1000);
    // The fields are total time, sampling time and count, as MakeWaveform fills them. The 50 in
    // the middle is what falls below the limit.
    ui_.waveTimeAnswers.push_back(TimebaseChoice{20, 50, 1000}); // below 100 ns
    frame_->Execute(cmd::kFileNew);

    EXPECT_EQ(ui_.messages, std::vector<std::string>{"不正なパラメータです。"});
    EXPECT_EQ(doc_->SampleCount(), 1000u);
    // The refused path has to end the command as fully as a successful one: the busy mark is gone
    // and New can be run again.
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileNew));
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileNew));
}

TEST_F(FrameFileTest, SaveAndReopenRestoresSamplesViewStateAndSettings) {
    MakeWaveform(1000);
    // The frame proposes the view's cursor as the start of a shape edit, so the fake dialog writes
    // samples 100 to 109 here. The check of sample 100 after reopening depends on it.
    view_.cursor = 100;
    EditWithSine();
    // The window has to be opened before its settings are changed, because the fake's Open
    // overwrites windowSettings with the document's own.
    frame_->Execute(cmd::kWaveformOutput);
    output_.windowSettings.outputMode = kOutputModeRepeat;
    output_.windowSettings.repeatCount = 42;
    view_.state.cursorIndex = 321;
    view_.state.timeMarkSet = 1;
    // Each slot gets its own value (0, 7, 14 and so on), so slots that are lost or swapped in the
    // file show up in the comparison.
    for (uint32_t i = 0; i < kHistorySlots; ++i)
        view_.state.history[i] = i * 7;
    view_.state.zoomLevel = 3;
    NoteHolder note;
    frame_->SetAppNoteHolder(&note);
    note.text = "memo";

    ui_.saveAnswers.push_back(PathOf("wave.mrv"));
    frame_->Execute(cmd::kFileSaveAs);

    ASSERT_EQ(ui_.saveRequests.size(), 1u);
    EXPECT_EQ(ui_.saveRequests[0].filter, "MRVファイル (*.mrv)|*.mrv||");
    EXPECT_EQ(ui_.saveRequests[0].defaultExtension, ".mrv");
    EXPECT_EQ(ui_.saveRequests[0].proposedName, "無題");
    EXPECT_TRUE(ui_.saveRequests[0].confirmOverwrite);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(frame_->FilePath(), PathOf("wave.mrv"));
    EXPECT_EQ(ui_.title, "wave.mrv");
    EXPECT_EQ(output_.titles, std::vector<std::string>{"wave.mrv"});
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_FALSE(doc_->IsOutputSettingsChanged());
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSave));

    // Copied out because New replaces the document's samples. The new count of 500 differs from
    // 1000, so the sizes checked after reopening can only come from the file.
    const std::vector<double> saved(doc_->Samples(), doc_->Samples() + 1000);
    MakeWaveform(500);
    EXPECT_EQ(note.text, "");     // New empties the note
    ASSERT_EQ(output_.closes, 1); // New closed the output window
    ui_.openAnswers.push_back(PathOf("wave.mrv"));
    frame_->Execute(cmd::kFileOpen);

    ASSERT_TRUE(ui_.messages.empty()) << ui_.messages.front();
    ASSERT_EQ(doc_->SampleCount(), 1000u);
    EXPECT_EQ(std::vector<double>(doc_->Samples(), doc_->Samples() + 1000), saved);
    EXPECT_EQ(doc_->Samples()[100], runner_.value);
    // Nothing has changed view_.state since the save, so it still equals what was exported into
    // the file.
    EXPECT_TRUE(view_.imported == view_.state);
    EXPECT_EQ(view_.calls.back(), "ImportViewState");
    EXPECT_EQ(doc_->GetOutputSettings().outputMode, kOutputModeRepeat);
    // EXPECT_EQ takes its arguments by reference, and a packed field may not be aligned for one;
    // the local copy is.
    const uint16_t repeatCount = doc_->GetOutputSettings().repeatCount; // packed: copy out
    EXPECT_EQ(repeatCount, 42);
    const double amplitude = doc_->GetDialogSettings().sine.amplitude; // packed: copy out
    // The fake dialog stored its value in the sine settings as well as in the samples, so this
    // shows that the dialog settings travel through the file too.
    EXPECT_EQ(amplitude, runner_.value);
    EXPECT_EQ(ui_.title, "wave.mrv");
    EXPECT_EQ(note.text, "memo");
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_FALSE(doc_->UndoAvailable());
}

TEST_F(FrameFileTest, FailedWriteLeavesPathTitleAndModifiedStateAlone) {
    MakeWaveform();
    EditWithSine();
    // The folder is never created, so the file cannot be opened for writing and the save fails
    // after the user has already chosen a name.
    ui_.saveAnswers.push_back(PathOf("missing-folder/wave.mrv"));
    frame_->Execute(cmd::kFileSaveAs);

    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0], filemsg::kOk);
    EXPECT_EQ(frame_->FilePath(), "");
    EXPECT_EQ(ui_.title, "無題");
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSave));
}

TEST_F(FrameFileTest, FailedReadShowsTheReadersMessageAndKeepsTheDocument) {
    MakeWaveform(1000);
    EditWithSine();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(PathOf("broken.mrv"), std::ios::binary) << "not a waveform file";
    const std::vector<double> before(doc_->Samples(), doc_->Samples() + 1000);

    EXPECT_FALSE(frame_->OpenWaveformFile(PathOf("broken.mrv")));
    EXPECT_FALSE(frame_->OpenWaveformFile(PathOf("absent.mrv")));

    // In the order of the two calls: the first file exists but has the wrong content, the second
    // cannot be opened. The document is modified at this point, yet both calls get as far as the
    // reader.
    EXPECT_EQ(ui_.messages, (std::vector<std::string>{filemsg::kFormatError, filemsg::kOpenError}));
    EXPECT_EQ(std::vector<double>(doc_->Samples(), doc_->Samples() + 1000), before);
    EXPECT_EQ(doc_->SampleCount(), 1000u);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(ui_.title, "無題");
    EXPECT_EQ(frame_->FilePath(), "");
}

TEST_F(FrameFileTest, PredecessorFileTakesTimebaseAndSamplesAndResetsTheRest) {
    MakeSavedFile("old.mrv");
    // The lock must really be in the file; otherwise the EditAllowed check at the end would hold
    // without proving that a stored lock was passed over.
    frame_->Execute(cmd::kEditLock); // saved again below with the lock set
    ui_.saveAnswers.push_back(PathOf("old.mrv"));
    frame_->Execute(cmd::kFileSaveAs);
    {
        // Any other format version marks a file of the predecessor.
        std::fstream file(PathOf("old.mrv"), std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both in and out keeps the existing content, so just the four bytes at this
        // offset change. The end of the block closes the stream before the file is opened again.
        file.seekp(wavefile::kFormatVersion);
        const char version[4] = {1, 0, 0, 0};
        file.write(version, 4);
    }
    // New leaves an unlocked waveform of another length, so the count below must come from the
    // file. Its own ResetView is then cleared from the record.
    MakeWaveform(300);
    view_.calls.clear();

    ASSERT_TRUE(frame_->OpenWaveformFile(PathOf("old.mrv")));
    EXPECT_EQ(doc_->SampleCount(), 1000u);
    EXPECT_EQ(doc_->Samples()[0], runner_.value);
    EXPECT_TRUE(frame_->EditAllowed()); // the lock of a foreign file is not taken
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ResetView"});
    const double amplitude = doc_->GetDialogSettings().sine.amplitude; // packed: copy out
    const double initial = InitialDialogSettings().sine.amplitude;
    // The file was saved with an amplitude of runner_.value, so finding the initial one proves
    // that its dialog settings were left out.
    EXPECT_EQ(amplitude, initial);
}

TEST_F(FrameFileTest, OpenOffersBothFormatsAndIgnoresOtherExtensions) {
    MakeSavedFile("wave.mrv");
    // The copies hold the same bytes, so the extension alone decides what happens to them.
    // copy_file fails if the target exists, so this needs a file system that tells upper from
    // lower case.
    std::filesystem::copy_file(PathOf("wave.mrv"), PathOf("WAVE.MRV"));
    std::filesystem::copy_file(PathOf("wave.mrv"), PathOf("wave.dat"));
    MakeWaveform(300);
    frame_->Execute(cmd::kWaveformOutput);

    ui_.openAnswers.push_back(PathOf("wave.dat"));
    frame_->Execute(cmd::kFileOpen);
    ASSERT_EQ(ui_.openRequests.size(), 1u);
    EXPECT_EQ(ui_.openRequests[0].filter,
              "MORAV-7 MORAV-72ファイル (*.mrq;*.mrv)|*.mrq;*.mrv|すべてのファイル (*.*)|*.*||");
    EXPECT_EQ(doc_->SampleCount(), 300u);
    EXPECT_FALSE(frame_->OutputWindowOpen()); // closed before the extension is looked at
    EXPECT_TRUE(ui_.messages.empty());

    ui_.openAnswers.push_back(PathOf("WAVE.MRV"));
    frame_->Execute(cmd::kFileOpen);
    EXPECT_EQ(doc_->SampleCount(), 1000u);
    EXPECT_EQ(ui_.title, "WAVE.MRV");

    ui_.openAnswers.push_back(std::nullopt); // cancelled: nothing happens
    frame_->Execute(cmd::kFileOpen);
    EXPECT_EQ(frame_->FilePath(), PathOf("WAVE.MRV"));
}

TEST_F(FrameFileTest, DroppedFilesReadOnlyTheFirstAndIgnoreOtherExtensions) {
    MakeSavedFile("a.mrv");
    std::filesystem::copy_file(PathOf("a.mrv"), PathOf("b.mrv"));
    MakeWaveform(300);
    frame_->Execute(cmd::kWaveformOutput);

    // notes.txt is never created. That no message appears shows that the extension is judged
    // before the file is touched, and the valid second file is not tried in its place.
    frame_->DropFiles({PathOf("notes.txt"), PathOf("a.mrv")});
    EXPECT_FALSE(frame_->OutputWindowOpen());
    EXPECT_EQ(doc_->SampleCount(), 300u);
    EXPECT_EQ(frame_->FilePath(), "");
    EXPECT_TRUE(ui_.messages.empty());

    // Both files have the same content, so the path is what tells which one was read.
    frame_->DropFiles({PathOf("b.mrv"), PathOf("a.mrv")});
    EXPECT_EQ(frame_->FilePath(), PathOf("b.mrv"));
    EXPECT_EQ(doc_->SampleCount(), 1000u);
}

TEST_F(FrameFileTest, SaveIsEnabledOnlyWhenModifiedOrOutputSettingsCameBackChanged) {
    MakeSavedFile("wave.mrv");
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSave));
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSaveAs));

    frame_->Execute(cmd::kWaveformOutput);
    output_.windowSettings.triggerSource = kTriggerSourceExternal;
    // Changed in the window only: the document does not know yet.
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSave));

    ui_.saveAnswers.push_back(std::nullopt); // Save as, cancelled, takes them back
    frame_->Execute(cmd::kFileSaveAs);
    EXPECT_TRUE(doc_->IsOutputSettingsChanged());
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSave));

    // Save of a named file writes at once, without a dialog.
    frame_->Execute(cmd::kFileSave);
    // One request comes from MakeSavedFile and one from the cancelled Save as; Save itself added
    // none.
    EXPECT_EQ(ui_.saveRequests.size(), 2u);
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSave));

    EditWithSine();
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSave));
}

TEST_F(FrameFileTest, SaveOfAnUntitledWaveformAsksForAName) {
    MakeWaveform();
    EditWithSine();
    ui_.saveAnswers.push_back(PathOf("first.mrv"));
    frame_->Execute(cmd::kFileSave);
    EXPECT_EQ(ui_.saveRequests.size(), 1u);
    EXPECT_EQ(frame_->FilePath(), PathOf("first.mrv"));
    // Save went through the dialog of Save as here, so both commands must have dropped their busy
    // marks.
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileSave));
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileSaveAs));
}

} // namespace
} // namespace mrv::test
