// The converter library at window creation and the device choice at start-up.
#include <gtest/gtest.h>

#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

using FrameDeviceTest = FrameFixture;

// Stands in for the selection dialog. The strings are handed back even when ok is false, and the
// default state acts as a cancelled choice. The run count shows whether the frame asked at all.
struct ScriptedSelector : DeviceSelector {
    bool ok = false;
    std::string serialNo;
    std::string description;
    int runs = 0;
    bool SelectDevice(std::string& serial, std::string& desc) override {
        ++runs;
        serial = serialNo;
        desc = description;
        return ok;
    }
};

TEST_F(FrameDeviceTest, WithoutTheLibraryNoDeviceIsChosenAndOutputStaysDisabled) {
    // The library may already be loaded in this process, so it is released first; then the failed
    // load really leaves none.
    UnloadD2xxLibrary();
    EXPECT_FALSE(frame_->LoadDeviceLibrary(dir_ + "/libnothing.so"));
    ScriptedSelector selector;
    frame_->SetDeviceSelector(&selector);
    frame_->ChooseDevice(4);

    EXPECT_FALSE(frame_->D2xxLoaded());
    // The loader's reason, after a fixed lead-in.
    const std::string problem = frame_->DeviceLibraryProblem();
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(problem.rfind("変換ライブラリを読み込めません: ", 0), 0u) << problem;
    EXPECT_NE(problem.find("libnothing.so"), std::string::npos) << problem;
    // Four instances would normally call for a choice, but without the library the selector is not
    // run. The label stays empty and does not say that no device was chosen.
    EXPECT_EQ(selector.runs, 0);
    EXPECT_EQ(frame_->DeviceLabel(), "");
    EXPECT_FALSE(frame_->OutputEnabled());
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kWaveformOutput));
    MakeWaveform();
    EXPECT_EQ(ui_.title, "無題");
}

TEST_F(FrameDeviceTest, SingleInstanceEnablesOutputWithoutAskingForADevice) {
    ScriptedSelector selector;
    frame_->SetDeviceSelector(&selector);
    frame_->ChooseDevice(1);
    EXPECT_TRUE(frame_->D2xxLoaded());
    // With one instance allowed there is nothing to tell apart, so the selector is skipped and the
    // title gets no label.
    EXPECT_EQ(selector.runs, 0);
    EXPECT_TRUE(frame_->OutputEnabled());
    EXPECT_EQ(frame_->DeviceLabel(), "");
    // Output works with or without a waveform.
    frame_->Execute(cmd::kWaveformOutput);
    ASSERT_EQ(output_.opened.size(), 1u);
    EXPECT_FALSE(output_.opened[0].hasWaveform);
}

TEST_F(FrameDeviceTest, CancelledChoiceLabelsTheTitleAndDisablesOutput) {
    ScriptedSelector selector; // ends with "指定なし"
    frame_->SetDeviceSelector(&selector);
    frame_->ChooseDevice(2);
    EXPECT_EQ(selector.runs, 1);
    EXPECT_EQ(ui_.title, "[MORAV-72指定なし] ");
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kWaveformOutput));

    MakeWaveform();
    EXPECT_EQ(ui_.title, "[MORAV-72指定なし] 無題");
    EditWithSine();
    ui_.saveAnswers.push_back(PathOf("w.mrv"));
    frame_->Execute(cmd::kFileSaveAs);
    // The label belongs to the window title only. The proposed file name here and the name in the
    // save question below must come without it.
    EXPECT_EQ(ui_.saveRequests.back().proposedName, "無題");
    EXPECT_EQ(ui_.title, "[MORAV-72指定なし] w.mrv");
    // Saving cleared the modified state, so another edit is needed before ConfirmDiscard has a
    // reason to ask.
    EditWithSine();
    ui_.promptAnswers.push_back(SaveAnswer::Cancel);
    // Cancel at the save question means that the waveform must not be discarded, hence false.
    EXPECT_FALSE(frame_->ConfirmDiscard());
    EXPECT_EQ(ui_.prompts.back(),
              "ファイル w.mrv の内容は変更されています。\n\n変更を保存しますか？");
}

// A missing selector has the same result as a cancelled choice.
TEST_F(FrameDeviceTest, NoSelectorMeansNoDeviceChosen) {
    frame_->ChooseDevice(3);
    EXPECT_EQ(frame_->DeviceLabel(), "[MORAV-72指定なし] ");
    EXPECT_FALSE(frame_->OutputEnabled());
}

TEST_F(FrameDeviceTest, ChosenDeviceLabelsByDescriptionElseSerialAndReachesTheOutputWindow) {
    struct Case {
        std::string serialNo, description, label;
    };
    // A description takes precedence, and an empty one falls back to the serial number. Both cases
    // use the same serial number, so the label can differ only through the description.
    const Case cases[] = {{"FT1234", "Bench A", "[Bench A] "}, {"FT1234", "", "[FT1234] "}};
    for (const Case& c : cases) {
        ScriptedSelector selector;
        selector.ok = true;
        selector.serialNo = c.serialNo;
        selector.description = c.description;
        frame_->SetDeviceSelector(&selector);
        frame_->ChooseDevice(2);
        EXPECT_EQ(frame_->DeviceLabel(), c.label);
        EXPECT_EQ(ui_.title, c.label);
        EXPECT_TRUE(frame_->OutputEnabled());
    }
    // The last case is still in force here, which is why the output window receives FT1234 with an
    // empty description. The document title it receives carries no label.
    MakeWaveform();
    frame_->Execute(cmd::kWaveformOutput);
    ASSERT_EQ(output_.opened.size(), 1u);
    EXPECT_EQ(output_.opened[0].serialNumber, "FT1234");
    EXPECT_EQ(output_.opened[0].description, "");
    EXPECT_EQ(output_.opened[0].documentTitle, "無題");
}

TEST_F(FrameDeviceTest, ClosingReleasesTheLibraryAndTheOutputWindow) {
    MakeWaveform();
    frame_->Execute(cmd::kWaveformOutput);
    ASSERT_TRUE(IsD2xxLibraryLoaded());
    EXPECT_TRUE(frame_->QueryClose()); // unchanged waveform: no question
    EXPECT_TRUE(ui_.prompts.empty());
    // QueryClose does the releasing itself once closing is accepted, so the window and the library
    // are gone as soon as it returns. The last check asks the process-wide state, not just the
    // frame's own.
    EXPECT_FALSE(frame_->OutputWindowOpen());
    EXPECT_FALSE(frame_->D2xxLoaded());
    EXPECT_FALSE(IsD2xxLibraryLoaded());
}

} // namespace
} // namespace mrv::test
