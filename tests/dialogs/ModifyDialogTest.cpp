// The modification dialog: copy and re-copy, clipping and snapping of the
// copy fields, the five operations, drawing with the mouse (and its partial
// repaint), and combining the changed copy back elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/ModifyDialog.h"
#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = ModifyDialog;

// Lies outside the -5 V to +4.99 V of the test waveform, so it cannot be mistaken for a copied
// sample.
constexpr double kUnwritten = 77.0;

// Buffers start filled with a sentinel, so a write past the copy shows.
class MarkedModifyDialog : public ModifyDialog {
public:
    using ModifyDialog::ModifyDialog;
    // Raised on each request, the failing one included, so it can be compared with failAt
    // directly.
    int allocations = 0;
    int failAt = 0; // the allocation (1-based) that fails; 0 none

protected:
    std::unique_ptr<double[]> AllocateBuffer() override {
        // Counting starts at 1, so a failAt of 0 never matches and each request is granted.
        if (++allocations == failAt) {
            return nullptr;
        }
        std::unique_ptr<double[]> buffer = ShapeDialog::AllocateBuffer();
        // Fills the whole buffer, not just the part a copy will use, so the slot right behind any
        // shorter copy can be checked.
        std::fill(buffer.get(), buffer.get() + kMaxSamples, kUnwritten);
        return buffer;
    }
};

class ModifyDialogTest : public ::testing::Test {
protected:
    static constexpr Rect kPreview{244, 78, 698, 417}; // inner 245..697 x 79..416
    static constexpr uint32_t kCount = 1'000;

    std::vector<double> samples = std::vector<double>(kCount);
    // Handed to the dialog when it opens, so a test has to change it before calling Open.
    ModifySettings settings = InitialDialogSettings().modify;
    // Declared before the dialog so that it is destroyed after it.
    ScriptedHost host;
    std::unique_ptr<MarkedModifyDialog> dialog;

    ModifyDialogTest() {
        for (uint32_t i = 0; i < kCount; ++i) {
            // Each sample has a value of its own, for example 0 V at i = 500, so a copy taken from
            // the wrong place cannot pass.
            samples[i] = static_cast<double>(i) / 100.0 - 5.0; // -5 V .. +4.99 V
        }
    }
    // T = 1 ms of 1 us samples; the edit start is proposed at 0.1 ms.
    void Open(int failAt = 0, Rect preview = kPreview) {
        ShapeDialogRequest request;
        // The dialog works on the test's own samples, so a combine changes this vector directly.
        request.samples = samples.data();
        request.sampleCount = kCount;
        request.totalTime = 1'000'000;
        request.samplingTime = 1'000;
        request.proposedStart = 100'000;
        dialog = std::make_unique<MarkedModifyDialog>(host, request, settings);
        // Has to be set before Open, which is where the buffers are requested.
        dialog->failAt = failAt;
        dialog->SetRect(ShapeDialog::kIdPreview, preview);
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    void Select(int32_t id, int32_t index) { dialog->SelectionChanged(id, index); }
    // Copy fields in uS, then "コピー".
    void Copy(const std::string& start, const std::string& period) {
        // Use this only while no copy is locked: on a locked copy the same button releases it, and
        // the copy fields are disabled.
        Select(D::kIdCopyStartUnit, kUnitUs);
        Type(D::kIdCopyStart, start);
        Select(ShapeDialog::kIdPeriodUnit, kUnitUs);
        Type(ShapeDialog::kIdPeriod, period);
        dialog->Clicked(D::kIdCopy);
    }
    // What a radio click does in the window: the check states, then the click.
    void Choose(int32_t radio) {
        for (int32_t id : D::kOperationRadios) {
            dialog->ReadChecked(id, id == radio);
        }
        dialog->Clicked(radio);
    }
    void Run(int32_t radio, int32_t valueId, const std::string& value) {
        Choose(radio);
        // An id of 0 stands for an operation without a value, such as removing the DC part.
        // Otherwise the value is typed after the choice, because its field is enabled only then.
        if (valueId != 0) {
            Type(valueId, value);
        }
        dialog->Clicked(D::kIdExecute);
    }
    std::vector<double> Work() const {
        // Takes the copied samples only; what lies behind them in the buffer is the sentinel.
        return {dialog->WorkBuffer(), dialog->WorkBuffer() + dialog->CopyCount()};
    }
    bool CombineEnabled() const { return S(ShapeDialog::kIdReplace).enabled; }
    void Mouse(MouseAction action, int32_t x, int32_t y, bool held = true) {
        MouseEvent e;
        e.action = action;
        e.x = x;
        e.y = y;
        e.leftButton = true;
        // Whether the button is still down at the time of the event. A move with false is what
        // arrives after a release outside the window.
        e.leftHeld = held;
        dialog->Mouse(e);
    }
};

TEST_F(ModifyDialogTest, OpensWithNothingCopiedAndNoOperation) {
    settings.period = 50'000;
    settings.periodUnit = kUnitUs;
    // A stored operation must not be restored: the dialog opens with none chosen, whatever the
    // settings say.
    settings.operation = 3;
    Open();
    EXPECT_EQ(dialog->Title(), "波形の修正");
    EXPECT_EQ(S(D::kIdCopyStart).text, "0.1");
    EXPECT_EQ(S(D::kIdCopyStartUnit).selectedIndex, kUnitMs);
    EXPECT_EQ(S(ShapeDialog::kIdEditStart).text, "0.1");
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "50");
    EXPECT_EQ(S(D::kIdFactor).text, "1.000");
    EXPECT_EQ(S(D::kIdShiftValue).text, "0.000");
    EXPECT_EQ(S(D::kIdUpperValue).text, "10.000");
    EXPECT_EQ(S(D::kIdLowerValue).text, "-5.000");
    EXPECT_EQ(dialog->Operation(), ModifyOperation::None);
    for (int32_t id : D::kOperationRadios) {
        EXPECT_FALSE(S(id).checked) << id;
    }
    for (int32_t id : {D::kIdFactor, D::kIdShiftValue, D::kIdUpperValue, D::kIdLowerValue,
                       D::kIdExecute, ShapeDialog::kIdReplace}) {
        EXPECT_FALSE(S(id).enabled) << id;
    }
    EXPECT_EQ(S(D::kIdCopy).text, "コピー");
    EXPECT_TRUE(S(D::kIdCopy).enabled);
    EXPECT_EQ(S(D::kIdCopyStartTime).text, "0.1 mS");
    // The start of 0.1 ms plus the remembered span of 50 uS.
    EXPECT_EQ(S(D::kIdCopyEndTime).text, "0.15 mS");
    EXPECT_FALSE(dialog->Copied());
    EXPECT_TRUE(host.messages.empty());
    // Nothing is remembered of the copy start; the operation is none.
    DialogSettings stored = InitialDialogSettings();
    dialog->StoreSettings(stored);
    // The plus makes a value of the member, as EXPECT_EQ would otherwise bind a reference to it.
    EXPECT_EQ(+stored.modify.operation, -1);
    EXPECT_EQ(+stored.modify.period, 50'000);
}

TEST_F(ModifyDialogTest, EachBufferThatCannotBeHadEndsWithTheMessage) {
    // The span and the copy: without a sketch the dialog asks for no sketch buffer.
    Open();
    // Fixes the number of requests, so that the loop below covers each of them.
    ASSERT_EQ(dialog->allocations, 2);
    for (int failAt : {1, 2}) {
        SCOPED_TRACE(failAt);
        host = ScriptedHost{};
        Open(failAt);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.LastMessage(), "波形修正のためのメモリが確保できませんでした");
        EXPECT_EQ(host.result, DialogResult::Cancel);
        // The dialog has ended, so copying and combining must do nothing and the number of end
        // calls stays at 1.
        Copy("0", "10");
        dialog->Clicked(ShapeDialog::kIdReplace);
        EXPECT_EQ(host.endCalls, 1);
        EXPECT_FALSE(dialog->Copied());
    }
}

TEST_F(ModifyDialogTest, CopyReleaseAndFieldChangeWalkTheThreeStates) {
    Open();
    // Copies samples 200 to 299. The edit start stays at the proposed 0.1 ms, so the target span
    // is a different one, 0.1 to 0.2 ms.
    Copy("200", "100");
    ASSERT_TRUE(host.messages.empty()) << host.LastMessage();
    // Copied.
    EXPECT_TRUE(dialog->Copied());
    EXPECT_TRUE(dialog->CopyLocked());
    EXPECT_EQ(dialog->CopyCount(), 100u);
    EXPECT_EQ(std::vector<double>(dialog->CopyBuffer(), dialog->CopyBuffer() + 100),
              std::vector<double>(samples.begin() + 200, samples.begin() + 300));
    EXPECT_EQ(Work(), std::vector<double>(samples.begin() + 200, samples.begin() + 300));
    EXPECT_EQ(S(D::kIdCopy).text, "再コピー");
    EXPECT_TRUE(S(D::kIdCopy).enabled);
    for (int32_t id : {D::kIdCopyStart, D::kIdCopyStartUnit, ShapeDialog::kIdPeriod,
                       ShapeDialog::kIdPeriodUnit}) {
        EXPECT_FALSE(S(id).enabled) << id;
    }
    EXPECT_TRUE(CombineEnabled());
    EXPECT_EQ(S(D::kIdCopyStartTime).text, "0.2 mS");
    EXPECT_EQ(S(D::kIdCopyEndTime).text, "0.3 mS");
    EXPECT_EQ(S(ShapeDialog::kIdStartTime).text, "0.1 mS");
    EXPECT_EQ(S(ShapeDialog::kIdEndTime).text, "0.2 mS");
    EXPECT_EQ(host.redraws.back(), kPreview);

    // The edit start does not touch the copy.
    Type(ShapeDialog::kIdEditStart, "2");
    // 2 ms lies beyond the 1 ms waveform, so there is nowhere to put the copy until the start is
    // valid again.
    EXPECT_FALSE(CombineEnabled());
    Type(ShapeDialog::kIdEditStart, "0.5");
    EXPECT_TRUE(CombineEnabled());
    EXPECT_TRUE(dialog->Copied());

    // Released: the copy stays usable.
    Run(D::kIdShift, D::kIdShiftValue, "1");
    // On a locked copy the button releases it: the fields open up again, but the samples and the
    // change made to them remain.
    dialog->Clicked(D::kIdCopy);
    EXPECT_TRUE(dialog->Copied());
    EXPECT_FALSE(dialog->CopyLocked());
    EXPECT_EQ(S(D::kIdCopy).text, "コピー");
    EXPECT_TRUE(S(ShapeDialog::kIdPeriod).enabled);
    EXPECT_TRUE(CombineEnabled());

    // "コピー" again takes a fresh copy and drops the change.
    dialog->Clicked(D::kIdCopy);
    EXPECT_TRUE(dialog->CopyLocked());
    EXPECT_EQ(Work(), std::vector<double>(samples.begin() + 200, samples.begin() + 300));

    // Released, then a copy field changes: nothing copied.
    dialog->Clicked(D::kIdCopy);
    Choose(D::kIdAmplify);
    EXPECT_TRUE(S(D::kIdFactor).enabled);
    // Taken after the choice of the operation, so that exactly one repaint can be pinned on the
    // typed period, although it drops the copy and disables several controls.
    const size_t redraws = host.redraws.size();
    Type(ShapeDialog::kIdPeriod, "50");
    EXPECT_FALSE(dialog->Copied());
    EXPECT_FALSE(CombineEnabled());
    EXPECT_FALSE(S(D::kIdExecute).enabled);
    EXPECT_FALSE(S(D::kIdFactor).enabled);
    EXPECT_EQ(host.redraws.size(), redraws + 1);
    EXPECT_EQ(host.redraws.back(), kPreview);
    // Combining without a copy must not end the dialog, even if a stray click arrives.
    dialog->Clicked(ShapeDialog::kIdReplace);
    EXPECT_EQ(host.endCalls, 0);
}

TEST_F(ModifyDialogTest, CopyFieldsAreClippedAndSnappedWithTheirMessage) {
    const std::string intro = "サンプリング時間の整数倍にするため、";
    // Clipping to the end is silent and only snapping is announced. 900 + 200 passes 1000 uS, so
    // the period becomes 100 without a message, while 2.5 uS goes down to 2 uS with one. Start and
    // period are both rounded down to whole samples.
    const struct {
        const char* start;
        const char* period;
        std::vector<std::string> messages;
        const char* startAfter;
        const char* periodAfter;
        uint32_t count;
    } cases[] = {
        {"2.5", "100", {intro + "[コピー開始] を調節します。\n\n2.5 uS　→　2 uS"}, "2", "100", 100},
        {"900", "200", {}, "900", "100", 100},
        {"999", "1000", {}, "999", "1", 1},
        // Shortened to end at 1 ms first, then both snapped: the old period is
        // the shortened one.
        {"900.5",
         "200",
         {intro +
          "[コピー開始] [コピー期間] を調節します。\n\n900.5 uS　→　900 uS\n99.5 uS　→　99 uS"},
         "900",
         "99",
         99},
        {"0", "10.5", {intro + "[コピー期間] を調節します。\n\n10.5 uS　→　10 uS"}, "0", "10", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.period);
        host = ScriptedHost{};
        Open();
        Copy(c.start, c.period);
        std::vector<std::string> shown;
        for (const auto& m : host.messages) {
            EXPECT_EQ(m.buttons, MessageButtons::Ok);
            shown.push_back(m.text);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_TRUE(dialog->Copied());
        EXPECT_EQ(S(D::kIdCopyStart).text, c.startAfter);
        EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, c.periodAfter);
        EXPECT_EQ(dialog->CopyCount(), c.count);
        // The period is kept in nanoseconds, so one sample counts 1'000.
        EXPECT_EQ(dialog->Period(), c.count * 1'000);
        // Turns the snapped start into the number of its sample, which the first and last copied
        // values are checked against.
        const uint32_t first = static_cast<uint32_t>(dialog->CopyStart() / 1'000);
        EXPECT_EQ(dialog->CopyBuffer()[0], samples[first]);
        EXPECT_EQ(dialog->CopyBuffer()[c.count - 1], samples[first + c.count - 1]);
        // The slot right behind the copy still holds the sentinel, so nothing was written past its
        // end.
        EXPECT_EQ(dialog->WorkBuffer()[c.count], kUnwritten);
    }
}

// Texts that cannot be copied keep "コピー" disabled, so the copy's own
// failure ("パラメータが不正です") cannot be reached from the window: a valid
// start and period stay valid through clipping and snapping.
TEST_F(ModifyDialogTest, UncopyableFieldsKeepTheCopyButtonDisabled) {
    // 0.5 uS is shorter than one sample and 1000 uS is the end, where no sample is left. The huge
    // numbers do not fit 64 bits once turned into nanoseconds, and a time may not be written with
    // an exponent.
    const struct {
        const char* start;
        const char* period;
    } cases[] = {
        {"10", "0.5"}, {"1000", "10"}, {"-1", "10"},
        {"abc", "10"}, {"1", ""},      {"9223372036854775807", "9223372036854775807"},
        {"1", "1e3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.period);
        host = ScriptedHost{};
        Open();
        Copy(c.start, c.period);
        EXPECT_FALSE(S(D::kIdCopy).enabled);
        // The bad text is in the start in some cases and in the period in others, so either mark
        // will do.
        EXPECT_TRUE(S(D::kIdCopyStartMark).visible || S(ShapeDialog::kIdPeriodMark).visible);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_FALSE(dialog->Copied());
        EXPECT_FALSE(CombineEnabled());
    }
}

TEST_F(ModifyDialogTest, BadTimeTextsMarkTheirFieldAndDisableTheCopy) {
    Open();
    Select(D::kIdCopyStartUnit, kUnitUs);
    Select(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "10");
    // 0.0001 uS is a tenth of a nanosecond, and 1000 uS lies one past the last sample. The others
    // are no plain numbers or are far too large.
    for (const char* text : {"x", "1e999", "", "99999999999999999999", "0.0001", "1000"}) {
        SCOPED_TRACE(text);
        Type(D::kIdCopyStart, text);
        EXPECT_TRUE(S(D::kIdCopyStartMark).visible);
        EXPECT_FALSE(S(D::kIdCopy).enabled);
        EXPECT_EQ(S(D::kIdCopyStartTime).text, "");
        // The last valid start. Going back to it each time shows that a bad text leaves no lasting
        // state behind.
        Type(D::kIdCopyStart, "999");
        EXPECT_FALSE(S(D::kIdCopyStartMark).visible);
        EXPECT_TRUE(S(D::kIdCopy).enabled);
        // 999 + 10 uS, past the end of the waveform: the times follow the typed fields, and
        // clipping waits for the copy.
        EXPECT_EQ(S(D::kIdCopyEndTime).text, "1.009 mS");
    }
    // One sample longer than the whole waveform, so it is refused here already and not clipped.
    Type(ShapeDialog::kIdPeriod, "1001");
    EXPECT_TRUE(S(ShapeDialog::kIdPeriodMark).visible);
    EXPECT_FALSE(S(D::kIdCopy).enabled);
}

TEST(ModifyOperationsTest, EachOperationOnASmallSpan) {
    // The means are 2.5 and 3, so {1, 2, 6} becomes {-2, -1, 3}. A value equal to a limit stays as
    // it is, and the operation None ignores its value.
    const struct {
        ModifyOperation operation;
        double value;
        std::vector<double> before;
        std::vector<double> after;
    } cases[] = {
        {ModifyOperation::Amplify, -2.0, {0.5, -1.0, 3.0}, {-1.0, 2.0, -6.0}},
        {ModifyOperation::Shift, 0.25, {0.5, -1.0, 3.0}, {0.75, -0.75, 3.25}},
        {ModifyOperation::RemoveDc, 0.0, {2.5, 2.5, 2.5, 2.5}, {0.0, 0.0, 0.0, 0.0}},
        {ModifyOperation::RemoveDc, 0.0, {1.0, 2.0, 6.0}, {-2.0, -1.0, 3.0}},
        {ModifyOperation::UpperLimit, 1.0, {0.5, 1.5, 1.0}, {0.5, 1.0, 1.0}},
        {ModifyOperation::LowerLimit, -1.0, {-0.5, -1.5, -1.0}, {-0.5, -1.0, -1.0}},
        // An upper limit below the lower one is taken as typed.
        {ModifyOperation::UpperLimit, -3.0, {0.0, -4.0}, {-3.0, -4.0}},
        {ModifyOperation::None, 5.0, {0.5, 1.5}, {0.5, 1.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        std::vector<double> s = c.before;
        ApplyModifyOperation(c.operation, c.value, s.data(), static_cast<uint32_t>(s.size()));
        EXPECT_EQ(s, c.after);
    }
}

TEST(ModifyOperationsTest, TheMeanKeepsDigitsThatDoublesWouldLose) {
    // In doubles 1e16 + 1 is 1e16, so the four ones would vanish from the sum.
    std::vector<double> s{1e16, 1.0, 1.0, 1.0, 1.0, -1e16};
    // Neighbouring doubles near 1e16 are 2 apart, so a plain sum would end at 0. The exact sum is
    // 4 over six samples.
    EXPECT_DOUBLE_EQ(SampleMean(s.data(), 6), 4.0 / 6.0);
    ApplyModifyOperation(ModifyOperation::RemoveDc, 0.0, s.data(), 6);
    EXPECT_DOUBLE_EQ(s[1], 1.0 - 4.0 / 6.0);
    // No samples have the mean 0, which also avoids a division by zero.
    EXPECT_EQ(SampleMean(s.data(), 0), 0.0);
}

TEST_F(ModifyDialogTest, ExecuteAppliesOneOperationAndClearsTheChoice) {
    Open();
    Copy("0", "4");
    std::vector<double> expect(samples.begin(), samples.begin() + 4); // -5, -4.99, ...
    Choose(D::kIdAmplify);
    EXPECT_TRUE(S(D::kIdFactor).enabled);
    EXPECT_FALSE(S(D::kIdShiftValue).enabled);
    EXPECT_TRUE(S(D::kIdExecute).enabled);
    Type(D::kIdFactor, "-2");
    dialog->Clicked(D::kIdExecute);
    // Repeats the operation in the same arithmetic, so the buffers can be compared exactly.
    for (double& v : expect) {
        v *= -2.0;
    }
    EXPECT_EQ(Work(), expect);
    EXPECT_EQ(dialog->Operation(), ModifyOperation::None);
    for (int32_t id : D::kOperationRadios) {
        EXPECT_FALSE(S(id).checked);
    }
    EXPECT_FALSE(S(D::kIdFactor).enabled);
    EXPECT_FALSE(S(D::kIdExecute).enabled);

    // Operations accumulate on the work buffer; the copy stays as copied.
    Run(D::kIdShift, D::kIdShiftValue, "-9.97");
    Run(D::kIdUpperLimit, D::kIdUpperValue, "0.02");
    Run(D::kIdLowerLimit, D::kIdLowerValue, "0");
    // The first sample goes from -5 to 10, then 0.03, and is capped at 0.02. The second becomes
    // 0.01. The third and fourth fall below zero and are raised to 0.
    for (double& v : expect) {
        v = std::max(std::min(v - 9.97, 0.02), 0.0);
    }
    EXPECT_EQ(Work(), expect); // about 0.02, 0.01, 0, 0
    Run(D::kIdRemoveDc, 0, "");
    // The last two samples are 0, so two terms divided by four samples give the mean, about
    // 0.0075. The dialog sums in its own way, hence the tolerance in the next checks.
    const double mean = (expect[0] + expect[1]) / 4.0;
    EXPECT_NEAR(Work()[0], expect[0] - mean, 1e-12);
    EXPECT_NEAR(Work()[3], -mean, 1e-12);
    EXPECT_EQ(dialog->CopyBuffer()[0], -5.0);
    // Five operations on four samples must not have reached the fifth slot.
    EXPECT_EQ(dialog->WorkBuffer()[4], kUnwritten);

    DialogSettings stored = InitialDialogSettings();
    dialog->StoreSettings(stored);
    // The typed values are remembered even though the choice of the operation was cleared after
    // each run.
    EXPECT_EQ(+stored.modify.factor, -2.0);
    EXPECT_EQ(+stored.modify.shift, -9.97);
    EXPECT_EQ(+stored.modify.upperLimit, 0.02);
    EXPECT_EQ(+stored.modify.lowerLimit, 0.0);
    EXPECT_EQ(+stored.modify.period, 4'000);
    EXPECT_EQ(+stored.modify.periodUnit, kUnitUs);
}

// An operation that would make a sample no number leaves the changed copy as it was, with the
// first such time in the waveform, and the operation stays chosen for another value.
TEST_F(ModifyDialogTest, AnOperationThatOverflowsChangesNothing) {
    // Set before the copy is taken. Copying from sample 10 puts it at index 2 of the copy, yet the
    // message has to name it by its place in the waveform, 12.
    samples[12] = 1e300;
    Open();
    Copy("10", "4");
    // Raises the large sample to 2e300. This first change must survive the failures below, so the
    // reference is taken after it.
    Run(D::kIdAmplify, D::kIdFactor, "2");
    const std::vector<double> before = Work();
    // 2e300 times 1e10 exceeds the largest double, about 1.8e308. The shift is that largest value
    // itself, so adding 2e300 overflows too, while the small samples next to it stay finite.
    const struct {
        int32_t radio;
        int32_t valueId;
        const char* value;
        const char* where; // t and i of the first sample spoiled
    } cases[] = {
        {D::kIdAmplify, D::kIdFactor, "1e10", "t = 12 uS（i = 12）"},
        {D::kIdShift, D::kIdShiftValue, "1.7976931348623157e308", "t = 12 uS（i = 12）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        host.messages.clear();
        Run(c.radio, c.valueId, c.value);
        EXPECT_EQ(host.LastMessage(),
                  std::string(D::kModifyNotFiniteMessage) + "\n最初の位置: " + c.where);
        EXPECT_EQ(Work(), before);
        // The choice is cleared only after success, so another value can be typed right away.
        EXPECT_TRUE(S(c.radio).checked);
        EXPECT_TRUE(S(D::kIdExecute).enabled);
    }
    host.messages.clear();
    // Halving takes back the doubling exactly, which shows that the refused operations left no
    // trace in the buffer.
    Run(D::kIdAmplify, D::kIdFactor, "0.5");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Work()[2], 1e300);
}

TEST_F(ModifyDialogTest, BadValueTextsMarkTheFieldFallBackAndDisableExecute) {
    Open();
    Copy("0", "4");
    // The fallback is a fixed value, not the one shown at opening: the lower limit opens at -5 but
    // falls back to -10.
    const struct {
        int32_t radio;
        int32_t edit;
        int32_t mark;
        double fallback;
    } fields[] = {
        {D::kIdAmplify, D::kIdFactor, D::kIdFactorMark, 1.0},
        {D::kIdShift, D::kIdShiftValue, D::kIdShiftMark, 0.0},
        {D::kIdUpperLimit, D::kIdUpperValue, D::kIdUpperMark, 10.0},
        {D::kIdLowerLimit, D::kIdLowerValue, D::kIdLowerMark, -10.0},
    };
    for (const auto& f : fields) {
        Choose(f.radio);
        // 1e999 is too large for a double, and nan and inf are refused although they name
        // floating-point values.
        for (const char* text : {"abc", "1e999", "", "-", "1e", "nan", "inf"}) {
            SCOPED_TRACE(std::to_string(f.edit) + " '" + text + "'");
            Type(f.edit, text);
            EXPECT_TRUE(S(f.mark).visible);
            EXPECT_FALSE(S(D::kIdExecute).enabled);
            DialogSettings stored = InitialDialogSettings();
            dialog->StoreSettings(stored);
            // Listed in the order of the fields table, so the position of f in that table picks
            // its value.
            const double values[] = {stored.modify.factor, stored.modify.shift,
                                     stored.modify.upperLimit, stored.modify.lowerLimit};
            EXPECT_EQ(values[&f - fields], f.fallback);
            // An exponent is accepted here, unlike in the time fields.
            Type(f.edit, "1E2");
            EXPECT_FALSE(S(f.mark).visible);
            EXPECT_TRUE(S(D::kIdExecute).enabled);
        }
    }
    // A stray "修正実行" with an invalid value changes nothing.
    Choose(D::kIdAmplify);
    Type(D::kIdFactor, "x");
    const std::vector<double> before = Work();
    // The button is disabled, but the click arrives anyway. The fallback factor must not be
    // applied and the buffer has to stay as it is.
    dialog->Clicked(D::kIdExecute);
    EXPECT_EQ(Work(), before);
}

TEST_F(ModifyDialogTest, StrokesWriteStraightSegmentsInsideTheSpanOnly) {
    Open();
    Copy("0", "453"); // one sample per column: f = 1
    const Rect inner = kPreview.Inset(1);
    // Pixels per volt: the preview spans +11 V at the top to -11 V at the bottom. With 337 rows
    // between them that is about 15.3.
    const double h = (inner.bottom - inner.top) / 22.0;
    // The voltage of a pixel row. Row 200 is 121 rows below the top, so it stands for about 3.1 V.
    const auto level = [&](int32_t y) { return 11.0 - (y - inner.top) / h; };

    // A click at the left edge sets sample 0 to its row's voltage.
    Mouse(MouseAction::Down, inner.left, 200);
    Mouse(MouseAction::Up, inner.left, 200, false);
    EXPECT_EQ(Work()[0], level(200));
    EXPECT_EQ(Work()[1], samples[1]);
    EXPECT_FALSE(dialog->Drawing());

    // A drag right to left: each segment from its left point, stepping
    // towards (not reaching) its right point.
    Mouse(MouseAction::Down, inner.left + 20, 100);
    Mouse(MouseAction::Move, inner.left + 10, 300);
    // The points are 10 columns apart but the difference is divided by 11, so the segment stops
    // one step short of its right point. Sample 20, set by the press, is overwritten with a value
    // slightly off level(100).
    const double step = (level(100) - level(300)) / 11.0;
    for (int j = 0; j <= 10; ++j) {
        EXPECT_DOUBLE_EQ(Work()[10 + j], level(300) + step * j) << j;
    }
    // Nothing to the right of the starting point may change.
    EXPECT_EQ(Work()[21], samples[21]);
    // Beyond +-11 V is stored as computed; the area reaches 16 pixels out.
    Mouse(MouseAction::Move, inner.left + 5, inner.top - 16);
    // 16 rows above the top is about 12 V, kept as it is and not limited to the visible range.
    EXPECT_GT(Work()[5], 11.0);
    // Outside the area: ignored, and the stroke resumes from the last point.
    Mouse(MouseAction::Move, inner.left + 2, inner.top - 17);
    // One row further out than the move before, and the point is already ignored.
    EXPECT_EQ(Work()[2], samples[2]);
    Mouse(MouseAction::Move, inner.left + 3, inner.bottom);
    EXPECT_EQ(Work()[3], -11.0);
    // The segment runs from column 3 to the last accepted point at column 5. Two columns plus one
    // give the divisor 3, so sample 4 is a third of the way up.
    EXPECT_DOUBLE_EQ(Work()[4], -11.0 + (level(inner.top - 16) + 11.0) / 3.0);
    // Released outside the window: the next move ends the stroke.
    Mouse(MouseAction::Move, inner.left + 100, 100, false);
    EXPECT_FALSE(dialog->Drawing());
    EXPECT_EQ(Work()[100], samples[100]);

    // Strokes beyond either end never write outside the span.
    Mouse(MouseAction::Down, inner.left - 16, 100);
    // The stroke starts left of the first column and ends right of the last, so it covers the
    // whole copy. The last sample, 452, must change and the slot behind it must not.
    Mouse(MouseAction::Move, inner.right + 17, 300);
    Mouse(MouseAction::Up, inner.right + 17, 300, false);
    EXPECT_EQ(dialog->WorkBuffer()[453], kUnwritten);
    EXPECT_NE(Work()[452], samples[452]);
    // The right button draws nothing.
    MouseEvent right;
    right.action = MouseAction::Down;
    right.x = inner.left + 200;
    right.y = 100;
    right.leftButton = false;
    dialog->Mouse(right);
    EXPECT_FALSE(dialog->Drawing());
}

TEST_F(ModifyDialogTest, NothingIsDrawnWithoutACopyOrOnAPreviewWithoutHeight) {
    Open();
    Mouse(MouseAction::Down, 300, 200);
    EXPECT_FALSE(dialog->Drawing());
    // The work buffer exists from opening on, so a press without a copy could write into it; the
    // sentinel shows that it did not.
    EXPECT_EQ(dialog->WorkBuffer()[0], kUnwritten);

    Open(0, Rect{244, 78, 698, 80}); // the inner rectangle is one row high
    Copy("0", "100");
    ASSERT_TRUE(dialog->Copied());
    const std::vector<double> before = Work();
    // Top and bottom of the inner rectangle are the same row, so the pixels per volt would be 0
    // and no voltage could be computed from a row.
    Mouse(MouseAction::Down, 250, 79);
    Mouse(MouseAction::Move, 400, 79);
    EXPECT_EQ(Work(), before);
}

// After every stroke the preview, repainted only where the dialog asked,
// equals a preview painted whole.
TEST_F(ModifyDialogTest, PartialRepaintAfterAStrokeEqualsAFullRepaint) {
    const Rect inner = kPreview.Inset(1);
    const int32_t l = inner.left;
    const int32_t r = inner.right;
    struct Point {
        int32_t x;
        int32_t y;
    };
    // With few samples each one covers many columns, so a changed sample alters the trace far from
    // the mouse and the repainted area has to reach that far. Strokes from outside the preview and
    // points that are ignored test the edges of that area.
    const struct {
        const char* name;
        const char* period; // uS; the preview is 453 columns wide
        std::vector<Point> points;
    } cases[] = {
        {"short", "1000", {{l + 100, 100}, {l + 104, 300}}},
        {"long", "1000", {{l, 100}, {r, 400}}},
        {"right to left", "1000", {{l + 300, 120}, {l + 40, 380}, {l + 20, 90}}},
        {"leaving and coming back", "1000", {{l + 50, 200}, {l + 60, 10}, {l + 80, 390}}},
        {"one point", "1000", {{l + 222, 150}}},
        {"beyond the top and bottom",
         "1000",
         {{l + 10, inner.top - 16}, {l + 30, inner.bottom + 16}}},
        {"few samples", "7", {{l + 100, 100}, {l + 300, 350}}},
        {"few samples, from left of the area", "7", {{l - 16, 100}, {l - 10, 350}}},
        {"few samples, one point", "20", {{l + 240, 380}}},
        {"sparse, from outside left", "40", {{l - 16, 120}, {l - 12, 400}}},
        {"one sample", "1", {{l + 200, 100}}},
        {"as many samples as columns", "453", {{l + 3, 100}, {r - 3, 200}, {l + 5, 380}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host = ScriptedHost{};
        Open();
        Copy("0", c.period);
        ASSERT_TRUE(dialog->Copied());
        RasterCanvas partial(760, 460);
        // Rectangles include their right and bottom edges, so this covers the whole canvas. From
        // here on the canvas is only patched, and an area asked for too small at one point stays
        // visible in the later comparisons.
        dialog->Paint(partial, Rect{0, 0, 759, 459});
        for (size_t p = 0; p < c.points.size(); ++p) {
            // Drops the repaints asked for by opening and copying or by the previous point,
            // leaving those of this point alone.
            host.redraws.clear();
            Mouse(p == 0 ? MouseAction::Down : MouseAction::Move, c.points[p].x, c.points[p].y);
            // A point outside the drawing area is ignored and repaints nothing.
            ASSERT_LE(host.redraws.size(), 1u);
            for (const Rect& area : host.redraws) {
                // The asked area stays within the inner columns, so the frame left and right of
                // them is not part of a partial repaint.
                EXPECT_GE(area.left, inner.left);
                EXPECT_LE(area.right, inner.right);
                dialog->Paint(partial, area);
            }

            // Painted from the same dialog state on an empty canvas, so any difference comes from
            // the area that was asked for.
            RasterCanvas full(760, 460);
            dialog->Paint(full, Rect{0, 0, 759, 459});
            int32_t differing = 0;
            for (int32_t y = 0; y < 460; ++y) {
                for (int32_t x = 0; x < 760; ++x) {
                    differing += partial.Pixel(x, y) == full.Pixel(x, y) ? 0 : 1;
                }
            }
            EXPECT_EQ(differing, 0) << "after point " << p;
        }
        // The stroke left the copy's trace under the work trace.
        RasterCanvas full(760, 460);
        dialog->Paint(full, Rect{0, 0, 759, 459});
        // Makes sure that a trace is there at all, as two previews without one would also be
        // equal.
        EXPECT_GT(full.CountPixels(kTraceColor, inner), 0u);
    }
}

TEST_F(ModifyDialogTest, PaintShowsTheCopyUnderTheWorkTraceWithMarkers) {
    Open();
    RasterCanvas canvas(760, 460);
    dialog->Paint(canvas, Rect{0, 0, 759, 459});
    EXPECT_EQ(canvas.CountPixels(kTraceColor), 0u);
    Copy("0", "1000");
    Run(D::kIdAmplify, D::kIdFactor, "3"); // -15 V .. +15 V: both ends clipped
    dialog->Paint(canvas, Rect{0, 0, 759, 459});
    const Rect inner = kPreview.Inset(1);
    EXPECT_GT(canvas.CountPixels(D::kCopyTraceColor, inner), 0u);
    EXPECT_GT(canvas.CountPixels(kTraceColor, inner), 0u);
    // The samples rise from left to right: the first is below -11 V and is marked at the bottom
    // left, the last is above +11 V and is marked at the top right.
    EXPECT_EQ(canvas.Pixel(inner.left, inner.bottom), kClipMarkerColor);
    EXPECT_EQ(canvas.Pixel(inner.right, inner.top), kClipMarkerColor);
    // Changing the copy does not make it outdated, so no part of the trace is painted in the stale
    // colour.
    EXPECT_EQ(canvas.CountPixels(kStaleTraceColor), 0u);
}

TEST_F(ModifyDialogTest, ReplaceAtAnotherEditStartMovesTheChangedCopy) {
    Open();
    Copy("100", "50");
    Run(D::kIdAmplify, D::kIdFactor, "2");
    Type(ShapeDialog::kIdEditStart, "0.5");
    // Needed because the combine writes into samples itself, and the expected values come from the
    // state before it.
    const std::vector<double> original = samples;
    dialog->Clicked(ShapeDialog::kIdReplace);
    EXPECT_EQ(host.result, DialogResult::Ok);
    for (uint32_t i = 0; i < kCount; ++i) {
        // Samples 100 to 149 land doubled at 500 to 549. Sample 100 is -4 V, so sample 500 becomes
        // -8 V, and the place copied from keeps its values.
        const double expect = i >= 500 && i < 550 ? 2.0 * original[100 + i - 500] : original[i];
        ASSERT_EQ(samples[i], expect) << i;
    }
    // Start and span are reported in nanoseconds: 0.5 ms and 50 samples of 1 uS.
    EXPECT_EQ(dialog->Result().startTime, 500'000);
    EXPECT_EQ(dialog->Result().span, 50'000);
}

TEST_F(ModifyDialogTest, CombineIsClippedAtTheEndAndAsksToSnapTheEditStart) {
    Open();
    Copy("0", "100");
    Select(ShapeDialog::kIdEditStartUnit, kUnitUs);
    Type(ShapeDialog::kIdEditStart, "950.5");
    // Answers the question of the first click only; by the second click this answer is used up.
    host.answers.push_back(MessageAnswer::Cancel);
    dialog->Clicked(ShapeDialog::kIdAdd);
    EXPECT_EQ(host.LastMessage(),
              "サンプリング時間の整数倍にするため、[編集開始] を調節します。\n\n950.5 uS　→　950 "
              "uS");
    // Refusing the adjustment keeps the dialog open, so the user can still correct the start or
    // try again.
    EXPECT_FALSE(host.result.has_value());
    const std::vector<double> original = samples;
    // Goes through this time, with the edit start taken down from 950.5 to 950 uS.
    dialog->Clicked(ShapeDialog::kIdAdd);
    EXPECT_EQ(host.result, DialogResult::Ok);
    for (uint32_t i = 0; i < kCount; ++i) {
        // The 100 copied samples would reach 1050, so only the first 50 are added. Sample 950 is
        // 4.5 V and gets -5 V from sample 0, which makes -0.5 V.
        const double expect = i >= 950 ? original[i] + original[i - 950] : original[i];
        ASSERT_EQ(samples[i], expect) << i;
    }
}

TEST_F(ModifyDialogTest, HasNoCreateButton) {
    Open();
    Copy("0", "10");
    // Sends the id that the other shape dialogs use for creating. It has to be ignored here,
    // without a message and without losing the copy.
    dialog->Clicked(ShapeDialog::kIdCreate);
    EXPECT_TRUE(dialog->Copied());
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace mrv
