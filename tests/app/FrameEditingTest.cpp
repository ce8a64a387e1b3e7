// Edit lock, undo, total time change, shape and view commands, busy flags,
// the output command and context menus.
#include <gtest/gtest.h>

#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

using FrameEditTest = FrameFixture;

// These are the commands the edit lock must disable while a waveform is open.
constexpr CommandId kLockedCommands[] = {
    cmd::kEditUndo,    cmd::kTotalTimeChange, cmd::kShapeSine,    cmd::kShapePulse,
    cmd::kShapeDc,     cmd::kShapeRamp,       cmd::kShapeExp,     cmd::kShapeNoise,
    cmd::kShapeModify, cmd::kShapeExternal,   cmd::kShapeFormula,
};

TEST_F(FrameEditTest, EditLockDisablesEditingAndSurvivesSaveAndReopen) {
    MakeWaveform();
    EditWithSine();
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kEditUndo));
    EXPECT_FALSE(frame_->IsCommandChecked(cmd::kEditLock));

    frame_->Execute(cmd::kEditLock);
    EXPECT_TRUE(frame_->IsCommandChecked(cmd::kEditLock));
    for (CommandId id : kLockedCommands)
        EXPECT_FALSE(frame_->IsCommandEnabled(id)) << id;
    frame_->Execute(cmd::kShapeSine);
    // The one run comes from EditWithSine above. Execute checks the enabled state itself, so a
    // locked command does nothing even when it is invoked directly.
    EXPECT_EQ(runner_.runs, 1); // ignored while locked

    ui_.saveAnswers.push_back(PathOf("locked.mrv"));
    frame_->Execute(cmd::kFileSaveAs);
    // A new waveform starts unlocked, so the lock seen after reopening can only come from the
    // file.
    MakeWaveform();
    EXPECT_TRUE(frame_->EditAllowed());
    ASSERT_TRUE(frame_->OpenWaveformFile(PathOf("locked.mrv")));
    EXPECT_FALSE(frame_->EditAllowed());
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kShapeSine));
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kTotalTimeChange));

    // The command is a toggle: executing it a second time releases the lock that came from the
    // file.
    frame_->Execute(cmd::kEditLock);
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kShapeSine));
}

TEST_F(FrameEditTest, ShapeEditStartsAtTheCursorAndHandsTheSpanToTheView) {
    MakeWaveform(1000);
    // The ten-sample edit starting at 995 would end at 1005 in a waveform of 1000. The view gets
    // the span unclipped, while the last valid sample, 999, still receives the new value.
    view_.cursor = 995; // the view clips a span that runs past the end
    view_.calls.clear();
    EditWithSine();
    EXPECT_EQ(runner_.kinds.back(), ShapeDialogKind::Sine);
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ApplyEditSpan 995 1005"});
    EXPECT_EQ(doc_->Samples()[999], runner_.value);

    // A cancelled dialog changes nothing, so the count stays at the one call from the edit before.
    runner_.ok = false; // cancelled: nothing for the view
    frame_->Execute(cmd::kShapeSine);
    EXPECT_EQ(view_.calls.size(), 1u);
}

TEST_F(FrameEditTest, UndoAfterTotalTimeChangeResetsTheViewAndAfterAShapeDoesNot) {
    MakeWaveform(1000);
    EditWithSine();
    view_.calls.clear();
    frame_->Execute(cmd::kEditUndo);
    // A shape leaves the number of samples alone, so the view is only refreshed.
    EXPECT_EQ(view_.calls, std::vector<std::string>{"RefreshAfterUndo"});
    EXPECT_EQ(doc_->Samples()[0], 0.0);
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kEditUndo)); // nothing before the edit

    // The choice holds total time, sampling time and count, and 200000 / 100 gives the 2000
    // samples. The request checked below shows the old timebase the dialog starts from.
    ui_.waveTimeChangeAnswers.push_back(TimebaseChoice{200000, 100, 2000});
    frame_->Execute(cmd::kTotalTimeChange);
    ASSERT_EQ(ui_.waveTimeChangeRequests.size(), 1u);
    EXPECT_EQ(ui_.waveTimeChangeRequests[0].totalTime, 100000);
    EXPECT_EQ(ui_.waveTimeChangeRequests[0].samplingTime, 100);
    EXPECT_EQ(ui_.waveTimeChangeRequests[0].count, 1000u);
    EXPECT_EQ(doc_->SampleCount(), 2000u);

    view_.calls.clear();
    frame_->Execute(cmd::kEditUndo);
    // Undo brings the count from 2000 back to 1000, so a zoom or cursor position may no longer fit
    // and the view is reset.
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ResetView"});
    EXPECT_EQ(doc_->SampleCount(), 1000u);
}

// The output window keeps the count and sampling time it was opened with, so
// a step that restores another timebase closes it first, keeping its settings.
TEST_F(FrameEditTest, UndoAndRedoOfATimebaseCloseTheOutputWindowAndOfASpanDoNot) {
    MakeWaveform(1000);
    ui_.waveTimeChangeAnswers.push_back(TimebaseChoice{200000, 100, 2000});
    frame_->Execute(cmd::kTotalTimeChange);
    EditWithSine();
    frame_->Execute(cmd::kWaveformOutput);
    // Set after opening, so the document can only learn of the 9 by taking the settings back from
    // the window before it closes.
    output_.windowSettings.repeatCount = 9;

    // Undo works backwards: the sine was the last step and keeps the timebase, so the window stays
    // open. The next undo restores the 1000 samples and closes it.
    frame_->Execute(cmd::kEditUndo); // the sine
    EXPECT_TRUE(frame_->OutputWindowOpen());
    view_.calls.clear();
    frame_->Execute(cmd::kEditUndo); // the timebase
    EXPECT_FALSE(frame_->OutputWindowOpen());
    // The settings struct is packed, and EXPECT_EQ takes its arguments by reference, which cannot
    // bind to a packed field. The unary plus makes a temporary int.
    EXPECT_EQ(+doc_->GetOutputSettings().repeatCount, 9);
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ResetView"});
    EXPECT_EQ(doc_->SampleCount(), 1000u);

    // The window is opened again at 1000 samples, so redoing the change to 2000 has to close it as
    // well.
    frame_->Execute(cmd::kWaveformOutput);
    view_.calls.clear();
    frame_->Execute(cmd::kEditRedo);
    EXPECT_FALSE(frame_->OutputWindowOpen());
    EXPECT_EQ(doc_->SampleCount(), 2000u);
    frame_->Execute(cmd::kWaveformOutput);
    // This redo brings back only the sine, so the reopened window stays.
    frame_->Execute(cmd::kEditRedo);
    EXPECT_TRUE(frame_->OutputWindowOpen());
    // The calls cover both redo steps: the reset for the timebase, then the ten samples of the
    // sine from cursor 0.
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"ResetView", "ApplyEditSpan 0 10"}));
}

TEST_F(FrameEditTest, TotalTimeChangeClosesTheOutputWindowOnlyWhenTheTimebaseChanges) {
    MakeWaveform(1000);
    frame_->Execute(cmd::kWaveformOutput);
    output_.windowSettings.repeatCount = 7;
    view_.calls.clear();

    // Confirming the dialog with unchanged values counts as no change: the window stays, the view
    // is not called and the document is not marked as modified.
    ui_.waveTimeChangeAnswers.push_back(TimebaseChoice{100000, 100, 1000}); // the same
    frame_->Execute(cmd::kTotalTimeChange);
    EXPECT_TRUE(frame_->OutputWindowOpen());
    EXPECT_TRUE(view_.calls.empty());
    EXPECT_FALSE(doc_->IsModified());

    // Now 50000 / 100 gives 500 samples, which no longer matches what the window was opened with.
    ui_.waveTimeChangeAnswers.push_back(TimebaseChoice{50000, 100, 500});
    frame_->Execute(cmd::kTotalTimeChange);
    EXPECT_FALSE(frame_->OutputWindowOpen());
    const uint16_t repeatCount = doc_->GetOutputSettings().repeatCount; // packed: copy out
    EXPECT_EQ(repeatCount, 7);                                          // taken back before closing
    EXPECT_EQ(view_.calls, std::vector<std::string>{"ResetView"});
    EXPECT_EQ(doc_->SampleCount(), 500u);
}

TEST_F(FrameEditTest, ABusyCommandIsDisabledAndIgnoresASecondInvocation) {
    MakeWaveform();
    // Both flags start with the opposite of the expected value, so the checks fail if the callback
    // never runs.
    bool enabledInside = true;
    bool pressedInside = false;
    runner_.duringRun = [&] {
        enabledInside = frame_->IsCommandEnabled(cmd::kShapeSine);
        pressedInside = frame_->IsCommandPressed(cmd::kShapeSine);
        // A nested call that got through would run the dialog again and raise the run count to 2.
        frame_->Execute(cmd::kShapeSine); // re-entry through the message loop
    };
    frame_->Execute(cmd::kShapeSine);
    EXPECT_EQ(runner_.runs, 1);
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(pressedInside);
    // The busy state has to end with the command, or the command would stay disabled for good.
    EXPECT_FALSE(frame_->IsBusy(cmd::kShapeSine));
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kShapeSine));

    // About keeps its button up while its box is open.
    bool aboutPressed = true;
    ui_.duringAbout = [&] { aboutPressed = frame_->IsCommandPressed(cmd::kAbout); };
    frame_->Execute(cmd::kAbout);
    EXPECT_EQ(ui_.aboutShown, 1);
    EXPECT_FALSE(aboutPressed);

    // The same for a file command left early by its dialog.
    int newDialogs = 0;
    ui_.duringDialog = [&] {
        ++newDialogs;
        EXPECT_TRUE(frame_->IsBusy(cmd::kFileNew));
        // The nested call must be ignored, or the dialog would open again and newDialogs would
        // pass 1.
        frame_->Execute(cmd::kFileNew);
    };
    // The sine has modified the waveform, so the save question comes before the dialog; No lets
    // the command go on.
    ui_.promptAnswers.push_back(SaveAnswer::No);
    frame_->Execute(cmd::kFileNew);
    EXPECT_EQ(newDialogs, 1);
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileNew));
}

TEST_F(FrameEditTest, ViewCommandsNeedAWaveformAndTheViewsCondition) {
    // The view itself would allow these two commands at once, so the first check shows that the
    // missing waveform alone disables them.
    view_.enabled = {cmd::kZoomIn, cmd::kCursorToTime};
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kZoomIn)); // no waveform yet
    MakeWaveform();
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kZoomIn));
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kZoomOut));
    // The view does not enable zooming out, so Execute drops it and it is absent from the commands
    // that ran.
    frame_->Execute(cmd::kZoomOut);
    frame_->Execute(cmd::kZoomIn);
    frame_->Execute(cmd::kCursorToTime);
    EXPECT_EQ(view_.ran, (std::vector<CommandId>{cmd::kZoomIn, cmd::kCursorToTime}));
}

TEST_F(FrameEditTest, BeforeTheFirstWaveformOnlyFileHelpAndOutputCommandsWork) {
    // Output is among them because its window also works without a waveform.
    for (CommandId id :
         {cmd::kFileNew, cmd::kFileOpen, cmd::kAppExit, cmd::kAbout, cmd::kWaveformOutput})
        EXPECT_TRUE(frame_->IsCommandEnabled(id)) << id;
    for (CommandId id : {cmd::kFileSave, cmd::kFileSaveAs, cmd::kEditUndo, cmd::kEditLock,
                         cmd::kTotalTimeChange, cmd::kShapeSine})
        EXPECT_FALSE(frame_->IsCommandEnabled(id)) << id;
    // The command only asks the user interface to close; here that request is counted.
    frame_->Execute(cmd::kAppExit);
    EXPECT_EQ(ui_.closeRequests, 1);
}

TEST_F(FrameEditTest, OutputCommandOpensOnceThenRaisesAndTheUserMayCloseIt) {
    MakeWaveform();
    frame_->Execute(cmd::kWaveformOutput);
    ASSERT_EQ(output_.opened.size(), 1u);
    EXPECT_EQ(output_.opened[0].documentTitle, "無題");
    EXPECT_TRUE(frame_->IsCommandPressed(cmd::kWaveformOutput));

    // While the window is open the same command brings it to the front, so the number of opened
    // windows stays at one.
    frame_->Execute(cmd::kWaveformOutput);
    EXPECT_EQ(output_.opened.size(), 1u);
    EXPECT_EQ(output_.raises, 1);

    // Changed in the window after it was opened. Reporting the window as closed must copy the
    // settings into the document, also when the user closes it and not the frame.
    output_.windowSettings.outputMode = kOutputModeRepeat;
    frame_->OnOutputWindowClosed();
    EXPECT_FALSE(frame_->OutputWindowOpen());
    EXPECT_FALSE(frame_->IsCommandPressed(cmd::kWaveformOutput));
    EXPECT_EQ(doc_->GetOutputSettings().outputMode, kOutputModeRepeat);
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSave));
}

TEST_F(FrameEditTest, ContextMenuFollowsTheAreaOnlyWithAWaveform) {
    // The plot gives the shape menu once a waveform exists, as the first case below shows, so None
    // here comes from the missing waveform.
    EXPECT_EQ(frame_->ContextMenuFor(ViewArea::Plot, false), ContextMenuKind::None);
    MakeWaveform();
    struct Case {
        ViewArea area;
        bool markShown;
        ContextMenuKind menu;
    };
    // Only the time mark's marker depends on whether the mark is shown: the same area gives its
    // menu with true and none with false.
    const Case cases[] = {
        {ViewArea::Plot, false, ContextMenuKind::Shapes},
        {ViewArea::CursorMarker, false, ContextMenuKind::Cursor},
        {ViewArea::TimeMarkMarker, true, ContextMenuKind::TimeMark},
        {ViewArea::TimeMarkMarker, false, ContextMenuKind::None},
        {ViewArea::TimeAxis, false, ContextMenuKind::Zoom},
        {ViewArea::None, true, ContextMenuKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_->ContextMenuFor(c.area, c.markShown), c.menu) << static_cast<int>(c.area);
}

TEST_F(FrameEditTest, SavingAFigureNeedsAWaveformAndIgnoresASecondCallWhileItRuns) {
    frame_->Execute(cmd::kFileSaveFigure);
    // Execute is refused without a waveform, so nothing is saved even though the command was
    // called directly.
    EXPECT_EQ(ui_.figuresSaved, 0);
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSaveFigure));
    MakeWaveform();
    // Runs while the figure is being saved. The nested call must be dropped, leaving the count at
    // 1, and the command has to be available again afterwards.
    ui_.duringDialog = [&] {
        EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kFileSaveFigure));
        frame_->Execute(cmd::kFileSaveFigure);
    };
    frame_->Execute(cmd::kFileSaveFigure);
    EXPECT_EQ(ui_.figuresSaved, 1);
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kFileSaveFigure));
}

} // namespace
} // namespace mrv::test
