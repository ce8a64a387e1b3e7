// The save prompt's texts and what each answer leads to.
#include <gtest/gtest.h>

#include "app/SavePrompt.h"
#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

TEST(SavePromptText, JoinsTheReasonsInOrder) {
    struct Case {
        SavePromptInputs inputs;
        std::string expected;
    };
    // The inputs are, in order: a waveform exists, it was changed, the output settings were
    // changed, it has a file, and its name. Without a file the name stands alone, without ファイル in
    // front.
    const Case cases[] = {
        {{false, true, true, true, "x.mrv"}, ""}, // no waveform: no question
        {{true, false, false, true, "x.mrv"}, ""},
        {{true, true, false, false, "無題"},
         "無題 の内容は変更されています。\n\n変更を保存しますか？"},
        {{true, true, false, true, "x.mrv"},
         "ファイル x.mrv の内容は変更されています。\n\n変更を保存しますか？"},
        {{true, false, true, true, "x.mrv"},
         "出力設定が変更されています。\n\n変更を保存しますか？"},
        {{true, true, true, true, "x.mrv"},
         "ファイル x.mrv の内容は変更されています。\n\n出力設定が変更されています。\n\n"
         "変更を保存しますか？"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavePromptText(c.inputs), c.expected) << c.expected;
}

using FramePromptTest = FrameFixture;

TEST_F(FramePromptTest, ChangedNewWaveformAnsweredYesThenCancelledKeepsIt) {
    MakeWaveform(1000);
    EditWithSine();
    // Yes on a waveform without a path leads to the Save as dialog. Cancelling that counts as not
    // saved, so New must stop too.
    ui_.promptAnswers.push_back(SaveAnswer::Yes);
    ui_.saveAnswers.push_back(std::nullopt);
    frame_->Execute(cmd::kFileNew);

    EXPECT_EQ(ui_.prompts,
              std::vector<std::string>{"無題 の内容は変更されています。\n\n変更を保存しますか？"});
    ASSERT_EQ(ui_.saveRequests.size(), 1u);
    EXPECT_EQ(ui_.saveRequests[0].proposedName, "無題");
    EXPECT_EQ(ui_.waveTimeRequests.size(), 1u); // New stopped before its dialog
    EXPECT_EQ(doc_->Samples()[0], runner_.value);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileNew));
}

TEST_F(FramePromptTest, ReadFileWithOnlyOutputSettingsChangedAsksAboutThemAlone) {
    MakeSavedFile("wave.mrv");
    ASSERT_TRUE(frame_->OpenWaveformFile(PathOf("wave.mrv")));
    frame_->Execute(cmd::kWaveformOutput);
    // The change is made in the window alone, so the question can appear only if QueryClose first
    // takes the settings back into the document.
    output_.windowSettings.triggerEdge = kTriggerEdgeFalling;

    ui_.promptAnswers.push_back(SaveAnswer::Cancel);
    EXPECT_FALSE(frame_->QueryClose());
    EXPECT_EQ(ui_.prompts,
              std::vector<std::string>{"出力設定が変更されています。\n\n変更を保存しますか？"});
    EXPECT_TRUE(frame_->OutputWindowOpen()); // Cancel keeps everything running
}

TEST_F(FramePromptTest, ChangedFileNamesTheFileWithoutTheDeviceLabel) {
    MakeSavedFile("wave.mrv");
    EditWithSine();
    ui_.promptAnswers.push_back(SaveAnswer::Yes);
    // After a successful save New goes on to its timebase dialog, so that answer has to be queued
    // as well: 300 samples of 100 ns make 30000.
    ui_.waveTimeAnswers.push_back(TimebaseChoice{30000, 100, 300});
    frame_->Execute(cmd::kFileNew);

    EXPECT_EQ(ui_.prompts,
              std::vector<std::string>{
                  "ファイル wave.mrv の内容は変更されています。\n\n変更を保存しますか？"});
    // The single request is the one MakeSavedFile made.
    EXPECT_EQ(ui_.saveRequests.size(), 1u); // Yes saved under the file's own path
    EXPECT_EQ(doc_->SampleCount(), 300u);
    ASSERT_TRUE(frame_->OpenWaveformFile(PathOf("wave.mrv")));
    // One edit is from MakeSavedFile, the other from this test; the counter is read back from the
    // file.
    EXPECT_EQ(doc_->EditCounter(), 2); // both edits were saved
}

TEST_F(FramePromptTest, NoLeavesWithoutSavingAndAFailedSaveStops) {
    MakeWaveform();
    EditWithSine();
    ui_.promptAnswers.push_back(SaveAnswer::No);
    // Answering No leaves the document modified, which is why the same waveform can raise the
    // question again below.
    EXPECT_TRUE(frame_->QueryClose());
    EXPECT_TRUE(ui_.saveRequests.empty());

    ui_.promptAnswers.push_back(SaveAnswer::Yes);
    ui_.saveAnswers.push_back(PathOf("no-such-folder/x.mrv"));
    // False tells the caller to keep the document: the write failed, one message was shown, and
    // the changes exist nowhere else.
    EXPECT_FALSE(frame_->ConfirmDiscard());
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_TRUE(doc_->IsModified());
}

} // namespace
} // namespace mrv::test
