// The seam fixes as the main window runs them: the length asked, one step of
// the history, the modified state, and the view told of the changed ends; and
// the plot option that draws what the unit emits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

// Unlike the queues of ScriptedUi, the answer here stays in force until a test changes it. An
// empty answer means the user cancelled, and length is then left untouched.
class SeamAskingUi : public ScriptedUi {
public:
    bool AskSeamLength(uint32_t proposal, uint32_t largest, uint32_t& length) override {
        asked.push_back({proposal, largest});
        if (!answer)
            return false;
        length = *answer;
        return true;
    }
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    std::optional<uint32_t> answer;
};

class FrameSeamFixTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Replaces the frame built by the base fixture with one that asks through seamUi_. Answers
        // queued in ui_, as MakeWaveform does, no longer reach frame_, so New is scripted by hand
        // below.
        frame_ = std::make_unique<FrameController>(*doc_, seamUi_, view_);
        ASSERT_TRUE(frame_->LoadDeviceLibrary(MRV_SIM_LIBRARY));
        seamUi_.waveTimeAnswers.push_back(TimebaseChoice{TimeValue{100} * 1000, 100, 1000});
        frame_->Execute(cmd::kFileNew);
        double* s = doc_->Samples();
        // The ramp runs from 1.0 to 1.0 + 0.004 * 999 = 4.996, so playing it round jumps by 3.996.
        // Neither end is zero, which gives the taper something to change as well.
        for (uint32_t i = 0; i < 1000; ++i)
            s[i] = 1.0 + 0.004 * i; // a ramp: a seam when played round
        // The samples were written straight into the buffer, so they are committed as an edit and
        // marked saved. The tests then start from an unmodified document to which a single Undo
        // can return.
        doc_->CommitEdit();
        doc_->MarkSaved();
    }
    // Destroyed before the base's members, but the base's TearDown has already reset frame_ by
    // then, so the frame does not outlive it.
    SeamAskingUi seamUi_;
};

TEST_F(FrameSeamFixTest, EachFixIsOneUndoableEditOfTheEnds) {
    for (CommandId id : {cmd::kSeamMatchEnds, cmd::kSeamTaperToZero}) {
        SCOPED_TRACE(id);
        const std::vector<double> before(doc_->Samples(), doc_->Samples() + 1000);
        const int32_t edits = doc_->EditCounter();
        seamUi_.answer.reset();
        frame_->Execute(id);
        // The largest length offered is half of the 1000 samples.
        EXPECT_EQ(seamUi_.asked.back(), (std::pair<uint32_t, uint32_t>{10, 500}));
        EXPECT_EQ(doc_->EditCounter(), edits); // cancelled: nothing happened

        seamUi_.answer = 20;
        view_.calls.clear();
        frame_->Execute(id);
        EXPECT_TRUE(doc_->IsModified());
        EXPECT_EQ(doc_->EditCounter(), edits + 1);
        // With a length of 20, matching the ends changes just the tail, 1000 - 20 = 980 up to
        // 1000. The taper works on both ends, so its span covers the whole waveform.
        const uint32_t first = id == cmd::kSeamMatchEnds ? 980 : 0;
        EXPECT_EQ(view_.calls,
                  std::vector<std::string>{"ApplyEditSpan " + std::to_string(first) + " 1000"});
        int32_t kind = 0;
        // One Undo has to restore every sample, which proves that the fix was a single step. It
        // also gives the next command in the loop the same start.
        ASSERT_TRUE(doc_->Undo(kind));
        EXPECT_EQ(std::vector<double>(doc_->Samples(), doc_->Samples() + 1000), before);
        EXPECT_FALSE(doc_->IsModified());
    }
}

TEST_F(FrameSeamFixTest, TheFixesFollowTheEditLock) {
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kSeamMatchEnds));
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kOutputCheck));
    frame_->Execute(cmd::kEditLock);
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kSeamMatchEnds));
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kSeamTaperToZero));
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kOutputCheck)); // looking is not editing
}

TEST_F(FrameSeamFixTest, TheEmittedLevelsItemIsOffAtFirstAndTogglesTheView) {
    class LevelsView : public RecordingView {
    public:
        void SetEmittedLevels(bool on) override { shown.push_back(on); }
        std::vector<bool> shown;
    } levelsView;
    // A second frame over the same document, because the fixture's frame reports to view_, which
    // does not record this call.
    FrameController frame(*doc_, seamUi_, levelsView);
    EXPECT_TRUE(frame.IsCommandEnabled(cmd::kShowEmittedLevels));
    EXPECT_FALSE(frame.IsCommandChecked(cmd::kShowEmittedLevels));
    frame.Execute(cmd::kShowEmittedLevels);
    EXPECT_TRUE(frame.IsCommandChecked(cmd::kShowEmittedLevels));
    frame.Execute(cmd::kShowEmittedLevels);
    EXPECT_FALSE(frame.IsCommandChecked(cmd::kShowEmittedLevels));
    EXPECT_EQ(levelsView.shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(doc_->IsModified()); // a way of looking, not an edit
}

} // namespace
} // namespace mrv::test
