/*
 * Lets tests drive the main window's commands without a user or a device. A test queues answers in
 * ScriptedUi and then executes a command; the controller takes the answers as it asks, and its
 * requests, messages and calls stay recorded for checking. Edits are real, since the shape runner
 * writes into the sample buffer it is handed. The output window keeps settings of its own, which
 * reach the document only when they are asked back. FrameFixture connects the parts and must take
 * the frame down before the library is unloaded.
 */
#pragma once
// A frame controller over a real document, with the window system, the view,
// the shape dialogs and the output window replaced by scripted stand-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/FrameController.h"
#include "core/CSGEDoc.h"
#include "device/D2xxLibrary.h"

namespace mrv::test {

// Each question takes the front answer of its own queue. An empty queue counts as Cancel, so a
// question the test did not expect stops the command instead of blocking, and an unused answer
// waits for the next question of its kind.
class ScriptedUi : public FrameUiServices {
public:
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::deque<SaveAnswer> promptAnswers; // Cancel when empty
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers; // nullopt = user cancels
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::deque<std::optional<TimebaseChoice>> waveTimeAnswers;
    std::vector<WaveTimeInputs> waveTimeRequests;
    std::deque<std::optional<TimebaseChoice>> waveTimeChangeAnswers;
    std::vector<WaveTimeChangeInputs> waveTimeChangeRequests;
    std::string title;
    int closeRequests = 0;
    int aboutShown = 0;
    int figuresSaved = 0;
    // Called from Answer and SaveFigure. AskSaveChanges does not call it, and the About dialog has
    // its own hook below.
    std::function<void()> duringDialog; // runs inside every modal call
    std::function<void()> duringAbout;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    SaveAnswer AskSaveChanges(const std::string& text) override {
        prompts.push_back(text);
        return Pop(promptAnswers, SaveAnswer::Cancel);
    }
    bool ChooseOpenFile(const FileDialogRequest& request, std::string& path) override {
        openRequests.push_back(request);
        return Answer(openAnswers, path);
    }
    bool ChooseSaveFile(const FileDialogRequest& request, std::string& path) override {
        saveRequests.push_back(request);
        return Answer(saveAnswers, path);
    }
    bool RunWaveTimeDialog(const WaveTimeInputs& inputs, TimebaseChoice& choice) override {
        waveTimeRequests.push_back(inputs);
        return Answer(waveTimeAnswers, choice);
    }
    bool RunWaveTimeChangeDialog(const WaveTimeChangeInputs& inputs,
                                 TimebaseChoice& choice) override {
        waveTimeChangeRequests.push_back(inputs);
        return Answer(waveTimeChangeAnswers, choice);
    }
    void ShowAboutDialog() override {
        ++aboutShown;
        if (duringAbout)
            duringAbout();
    }
    void SaveFigure() override {
        ++figuresSaved;
        if (duringDialog)
            duringDialog();
    }
    void DocumentTitleChanged(const std::string& t) override { title = t; }
    void CommandStatesChanged() override {}
    void RequestWindowClose() override { ++closeRequests; }

private:
    template <typename T> static T Pop(std::deque<T>& queue, T fallback) {
        if (queue.empty())
            return fallback;
        // Copied before pop_front, which destroys the element that front() refers to.
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    // The hook runs first, so it may still queue the answer that is taken right after it. out is
    // written only when the result is true, so a cancelled dialog leaves the caller's value as it
    // was.
    template <typename T> bool Answer(std::deque<std::optional<T>>& queue, T& out) {
        if (duringDialog)
            duringDialog();
        std::optional<T> answer = Pop(queue, std::optional<T>{});
        if (!answer)
            return false;
        out = *answer;
        return true;
    }
};

class RecordingView : public FrameViewPort {
public:
    std::vector<std::string> calls;
    uint32_t cursor = 0;
    ViewStateBlock state{};      // what ExportViewState hands out
    ViewStateBlock imported{};   // what ImportViewState got last
    std::set<CommandId> enabled; // view conditions that hold
    std::vector<CommandId> ran;

    void ResetView() override { calls.push_back("ResetView"); }
    void ApplyEditSpan(uint32_t a, uint32_t b) override {
        // Tests compare this text as a whole, for example "ApplyEditSpan 980 1000", where the
        // second number is one past the last changed sample.
        calls.push_back("ApplyEditSpan " + std::to_string(a) + " " + std::to_string(b));
    }
    void RefreshAfterUndo() override { calls.push_back("RefreshAfterUndo"); }
    uint32_t LastEditIndex() const override { return cursor; }
    void ExportViewState(ViewStateBlock& out) const override { out = state; }
    void ImportViewState(const ViewStateBlock& in) override {
        imported = in;
        calls.push_back("ImportViewState");
    }
    bool IsViewCommandEnabled(CommandId id) const override { return enabled.count(id) != 0; }
    void RunViewCommand(CommandId id) override { ran.push_back(id); }
};

// A shape dialog that, on OK, writes `value` into `length` samples from the
// proposed start and hands back that span.
class FakeShapeRunner : public ShapeDialogRunner {
public:
    bool ok = true;
    double value = 1.5;
    uint32_t length = 10;
    int runs = 0;
    std::vector<ShapeDialogKind> kinds;
    std::function<void()> duringRun;

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override {
        ++runs;
        kinds.push_back(kind);
        // Runs before ok is looked at, so the hook can still turn the run into a cancel or change
        // value and length.
        if (duringRun)
            duringRun();
        if (!ok)
            return false;
        // Turns the proposed time into an index: 10000 ns at 100 ns per sample is sample 100.
        const uint64_t first = request.proposedStart / request.samplingTime;
        // Stops at the end of the waveform: from sample 995 of 1000 with a length of 10, only 995
        // to 999 are written. The span returned below still reports all 10, so clipping it is left
        // to the receiver.
        for (uint64_t i = first; i < first + length && i < request.sampleCount; ++i)
            request.samples[i] = value;
        settings.sine.amplitude = value;
        result.startTime = request.proposedStart;
        result.span = TimeValue{length} * request.samplingTime;
        return true;
    }
};

class FakeOutputWindow : public OutputWindowPort {
public:
    OutputSettings windowSettings; // what the window hands back when asked
    std::vector<OutputWindowContext> opened;
    int closes = 0;
    int raises = 0;
    std::vector<std::string> titles;

    bool Open(const OutputWindowContext& context) override {
        opened.push_back(context);
        // Opening copies the document's settings, so a test must change windowSettings after this
        // call, not before. The changes stay here until TakeSettings is called.
        windowSettings = context.outputSettings;
        return true;
    }
    void Close() override { ++closes; }
    void TakeSettings(OutputSettings& settings) override { settings = windowSettings; }
    void Raise() override { ++raises; }
    void SetDocumentTitle(const std::string& title) override { titles.push_back(title); }
};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_NE(doc_, nullptr);
        doc_->SetShapeDialogRunner(&runner_);
        doc_->SetOutputWindowPort(&output_);
        frame_ = std::make_unique<FrameController>(*doc_, ui_, view_);
        // The output command needs the converter library: the simulator.
        unsetenv(kD2xxLibraryEnvironment);
        ASSERT_TRUE(frame_->LoadDeviceLibrary(MRV_SIM_LIBRARY)) << D2xxLoadError();
        frame_->ChooseDevice(1);
        // mkdtemp replaces the X characters in place, so it needs a writable array and not a
        // string literal. Each test gets a directory of its own.
        char pattern[] = "/tmp/mrv-frame-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        // The frame refers to the document, the UI and the view, so it goes first. The library and
        // its path are reset afterwards because they are not part of the fixture and would carry
        // over into the next test.
        frame_.reset();
        doc_->SetOutputWindowPort(nullptr);
        UnloadD2xxLibrary();
        SetD2xxLibraryPath("");
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

    // New with the timebase dialog answering `count` samples of 100 ns.
    void MakeWaveform(uint32_t count = 1000) {
        ui_.waveTimeAnswers.push_back(TimebaseChoice{TimeValue{100} * count, 100, count});
        frame_->Execute(cmd::kFileNew);
        ASSERT_TRUE(doc_->HasWaveform());
    }

    // One sine edit of the fake dialog.
    void EditWithSine() {
        const int before = runner_.runs;
        frame_->Execute(cmd::kShapeSine);
        // Counts runs rather than comparing samples, because an edit may write the value that is
        // already there. A fatal failure leaves just this helper; the calling test goes on.
        ASSERT_EQ(runner_.runs, before + 1);
    }

    // A waveform saved under `name` and read back, so it is unmodified with a path.
    void MakeSavedFile(const std::string& name) {
        MakeWaveform();
        // With the cursor at 0 this puts runner_.value into samples 0 to 9, by which tests
        // recognise the file's content after reading it.
        EditWithSine();
        ui_.saveAnswers.push_back(PathOf(name));
        frame_->Execute(cmd::kFileSaveAs);
        ASSERT_FALSE(doc_->IsModified());
    }

    ScriptedUi ui_;
    RecordingView view_;
    FakeShapeRunner runner_;
    FakeOutputWindow output_;
    std::unique_ptr<CSGEDoc> doc_;
    std::unique_ptr<FrameController> frame_;
    std::string dir_;
};

} // namespace mrv::test
