// The sine dialog: its fields, the delay / start phase pair, and its sketch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/SineDialog.h"
#include "draw/Palette.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = SineDialog;

// Left, top, right, bottom, as the sketch test reads the same Rect type; the sketch area is
// therefore 180 wide and 120 high.
const Rect kPreview{244, 78, 698, 417};
const Rect kSketch{25, 88, 205, 208};

// Plays the user by calling the dialog's event methods directly and reading the control states
// back. Open hands settings to the dialog, so a test that needs other start values changes them
// before that call.
class SineDialogTest : public ::testing::Test {
protected:
    // 100 ms of 1 us samples.
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    SineSettings settings = InitialDialogSettings().sine;
    ScriptedHost host;
    // Declared after host and samples, so it is destroyed before them; the dialog reports to the
    // host and edits the samples through a raw pointer.
    std::unique_ptr<SineDialog> dialog;

    // Times are in nanoseconds: 100'000 samples x 1'000 ns = 100'000'000 ns. The request points
    // into the fixture's vector, so what Replace writes can be read from samples afterwards.
    ShapeDialogRequest Request() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 100'000;
        request.totalTime = 100'000'000;
        request.samplingTime = 1'000;
        return request;
    }
    // Gives the dialog its two drawing areas before opening it. A second call replaces the dialog
    // but keeps the host, so recorded messages and redraws carry over.
    void Open() {
        dialog = std::make_unique<SineDialog>(host, Request(), settings);
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->SetRect(ShapeDialog::kIdSketch, kSketch);
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    void Unit(int32_t id, TimeUnit unit) { dialog->SelectionChanged(id, unit); }
    // Hands over the check state of both radios before the click, because Clicked carries only an
    // id. Exactly one of the two is passed as checked.
    void ChooseMode(int32_t radio) {
        dialog->ReadChecked(D::kIdDelayRadio, radio == D::kIdDelayRadio);
        dialog->ReadChecked(D::kIdPhaseRadio, radio == D::kIdPhaseRadio);
        dialog->Clicked(radio);
    }
    // A valid sine of 10 ms in mS: everything but the edit start typed.
    void FillValid() {
        // Each unit is chosen before its text, so the number is read in milliseconds from the
        // start. The delay gets its unit from the cycle list, which works only while the delay
        // list has none.
        Unit(ShapeDialog::kIdPeriodUnit, kUnitMs);
        Type(ShapeDialog::kIdPeriod, "10");
        Unit(D::kIdCycleUnit, kUnitMs); // t0 takes mS too
        Type(D::kIdCycle, "10");
        Type(D::kIdDelay, "0");
        Type(D::kIdAmplitude, "1");
        Type(D::kIdOffset, "0");
        Type(D::kIdRepeat, "1");
    }
    bool CreateEnabled() const { return S(ShapeDialog::kIdCreate).enabled; }
};

// Tries each field on both sides of its limits, starting from a form that is valid as a whole, so
// that one bad text alone must show its mark and disable Create.
TEST_F(SineDialogTest, FieldChecksShowTheirMarks) {
    Open();
    FillValid();
    ASSERT_TRUE(CreateEnabled());
    struct Case {
        int32_t id;
        const char* text;
        int32_t mark;
        bool valid;
    };
    // The limits in numbers: 0.004 mS is 4000 ns, four samples of 1000 ns, and 3999 ns is too
    // short. The delay must stay strictly inside plus or minus one cycle, so 9.999999 mS passes,
    // one nanosecond short of 10 mS. An amplitude needs a magnitude of at least 0.000001, and the
    // largest repeat count accepted is 2^32 - 2.
    const Case cases[] = {
        {D::kIdCycle, "0.004", D::kIdCycleMark, true}, // 4 samples per cycle
        {D::kIdCycle, "0.003999", D::kIdCycleMark, false},
        {D::kIdCycle, "-10", D::kIdCycleMark, false},
        {D::kIdDelay, "10", D::kIdDelayMark, false}, // a full cycle
        {D::kIdDelay, "-10", D::kIdDelayMark, false},
        {D::kIdDelay, "-9.999999", D::kIdDelayMark, true},
        {D::kIdDelay, "9.999999", D::kIdDelayMark, true},
        {D::kIdDelay, "", D::kIdDelayMark, false},
        {D::kIdAmplitude, "0.000001", D::kIdAmplitudeMark, true},
        {D::kIdAmplitude, "-0.000001", D::kIdAmplitudeMark, true},
        {D::kIdAmplitude, "0.0000009", D::kIdAmplitudeMark, false},
        {D::kIdAmplitude, "0", D::kIdAmplitudeMark, false},
        {D::kIdAmplitude, "1V", D::kIdAmplitudeMark, false},
        {D::kIdOffset, "-1e2", D::kIdOffsetMark, true},
        {D::kIdOffset, "1e", D::kIdOffsetMark, false},
        {D::kIdRepeat, "0", D::kIdRepeatMark, false},
        {D::kIdRepeat, "", D::kIdRepeatMark, false},
        {D::kIdRepeat, "4294967294", D::kIdRepeatMark, true},
        {D::kIdRepeat, "4294967295", D::kIdRepeatMark, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        const std::string before = S(c.id).text;
        Type(c.id, c.text);
        EXPECT_EQ(S(c.mark).visible, !c.valid);
        EXPECT_EQ(CreateEnabled(), c.valid);
        // Putting the old text back must enable Create again, which shows that the error does not
        // linger and gives the next case a valid form.
        Type(c.id, before);
        EXPECT_TRUE(CreateEnabled());
    }
    // A cycle below the delay makes the delay invalid as well.
    Type(D::kIdDelay, "5");
    // The delay text is not touched here. With both at 5 mS the delay equals a full cycle, so
    // changing the cycle has to check the delay again, and the phase derived from it is emptied.
    Type(D::kIdCycle, "5");
    EXPECT_FALSE(S(D::kIdCycleMark).visible);
    EXPECT_TRUE(S(D::kIdDelayMark).visible);
    EXPECT_EQ(S(D::kIdPhase).text, "");
}

// The phase has the same open range as the delay, expressed in degrees: 359.999 passes and 360, a
// full cycle, does not. An invalid phase must also empty the delay, so no stale value stays beside
// it.
TEST_F(SineDialogTest, PhaseLimitsInPhaseMode) {
    Open();
    FillValid();
    ChooseMode(D::kIdPhaseRadio);
    EXPECT_FALSE(S(D::kIdDelayMark).visible);
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"359.999", true}, {"-359.999", true}, {"360", false},
                 {"-360", false},   {"abc", false},     {"0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(D::kIdPhase, c.text);
        EXPECT_EQ(S(D::kIdPhaseMark).visible, !c.valid);
        EXPECT_EQ(CreateEnabled(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(S(D::kIdDelay).text, "");
        }
    }
}

TEST_F(SineDialogTest, DelayAndPhaseFollowEachOther) {
    Open();
    FillValid();
    Type(D::kIdDelay, "2.5");
    EXPECT_EQ(S(D::kIdPhase).text, "-90.000");
    Type(D::kIdDelay, "-5");
    EXPECT_EQ(S(D::kIdPhase).text, "180.000");

    ChooseMode(D::kIdPhaseRadio);
    // 45 / 360 x 10 mS = 1.25 mS, with the sign turned because a positive phase means the wave
    // starts earlier.
    Type(D::kIdPhase, "45");
    EXPECT_EQ(S(D::kIdDelay).text, "-1.25"); // in the delay's unit, mS
    // The delay list can be changed only in delay mode, where it is checked.
    ChooseMode(D::kIdDelayRadio);
    Unit(D::kIdDelayUnit, kUnitUs);
    ChooseMode(D::kIdPhaseRadio);
    Type(D::kIdPhase, "-90");
    EXPECT_EQ(S(D::kIdDelay).text, "2500");
    // Halves round away from zero: 1 ns x 180 / 360 = 0.5 ns.
    Unit(D::kIdCycleUnit, kUnitNs);
    // 4001 ns is just over the four-sample minimum of 4000 ns, so the cycle stays valid while the
    // result falls next to half a nanosecond: 0.045 x 4001 / 360 = 0.500125.
    Type(D::kIdCycle, "4001");
    ChooseMode(D::kIdDelayRadio);
    Unit(D::kIdDelayUnit, kUnitNs);
    ChooseMode(D::kIdPhaseRadio);
    Type(D::kIdPhase, "0.045");
    EXPECT_EQ(S(D::kIdDelay).text, "-1"); // -0.500125 ns
}

TEST_F(SineDialogTest, PhaseFillsDelayUnitWhenNoneChosen) {
    // A fresh waveform remembers no delay unit. The cycle unit chosen
    // afterwards fills the delay list too, but the delay was never checked
    // in it.
    Open();
    ASSERT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitNone);
    ChooseMode(D::kIdPhaseRadio);
    Unit(D::kIdCycleUnit, kUnitUs);
    ASSERT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitUs);
    Type(D::kIdCycle, "10000");
    Type(D::kIdPhase, "90");
    // 10000 uS x 90 / 360 is 2500 uS. As the unit was never confirmed along with a delay, the
    // dialog picks mS itself and must move the list to match the number it shows.
    EXPECT_EQ(S(D::kIdDelay).text, "-2.5"); // mS, not -2500 uS
    EXPECT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitMs);
}

// The first unit chosen in either list also fills the other, but only if that one is still empty;
// a unit already there is not overwritten.
TEST_F(SineDialogTest, UnitListsShareAUnitWhenOneHasNone) {
    Open();
    ASSERT_EQ(S(D::kIdCycleUnit).selectedIndex, kUnitNone);
    Unit(D::kIdCycleUnit, kUnitUs);
    EXPECT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitUs);
    Unit(D::kIdCycleUnit, kUnitMs); // the other already has one
    EXPECT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitUs);

    // With both units cleared and a new dialog opened, the same rule is tried starting from the
    // delay list.
    settings.cycleUnit = kUnitNone;
    settings.delayUnit = kUnitNone;
    Open();
    Unit(D::kIdDelayUnit, kUnitS);
    EXPECT_EQ(S(D::kIdCycleUnit).selectedIndex, kUnitS);
}

// Switching between delay and phase changes which field takes input, not the wave described, so
// the preview stays current and Replace stays enabled. A real change, here the offset, makes the
// preview outdated.
TEST_F(SineDialogTest, ModeSwitchEnablesFieldsAndKeepsPreview) {
    Open();
    EXPECT_TRUE(S(D::kIdDelayRadio).checked);
    EXPECT_TRUE(S(D::kIdDelay).enabled);
    EXPECT_FALSE(S(D::kIdPhase).enabled);
    FillValid();
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    // Drops the redraws recorded so far, so the later check for an empty list covers just the two
    // mode switches.
    host.redraws.clear();

    ChooseMode(D::kIdPhaseRadio);
    EXPECT_FALSE(S(D::kIdDelay).enabled);
    EXPECT_FALSE(S(D::kIdDelayUnit).enabled);
    EXPECT_TRUE(S(D::kIdPhase).enabled);
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(S(ShapeDialog::kIdReplace).enabled);
    ChooseMode(D::kIdDelayRadio);
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(host.redraws.empty());

    Type(D::kIdOffset, "1");
    EXPECT_FALSE(dialog->PreviewCurrent());
}

// The period holds three cycles but the repeat count allows one. The remaining 16 samples must be
// exactly 0.0, not the offset of 1.0.
TEST_F(SineDialogTest, RepeatCountLimitsCyclesThenZeros) {
    Open();
    Unit(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "24"); // three cycles of 8 samples
    Unit(D::kIdCycleUnit, kUnitUs);
    Type(D::kIdCycle, "8");
    Type(D::kIdDelay, "0");
    Type(D::kIdAmplitude, "2");
    Type(D::kIdOffset, "1");
    Type(D::kIdRepeat, "1");
    dialog->Clicked(ShapeDialog::kIdCreate);
    // Typed after Create, and Replace still goes through, so moving the edit start does not call
    // for a new Create. 10 uS at 1 uS per sample is index 10.
    Type(ShapeDialog::kIdEditStart, "0.01"); // 10 us, in mS
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);

    // The neighbours on both sides, 9 and 34, keep their 0.5: the edit covers 10 up to but not
    // including 10 + 24 = 34.
    EXPECT_EQ(samples[9], 0.5);
    EXPECT_NEAR(samples[10], 1.0, 1e-12);
    // Offset 1 plus amplitude 2 at the crest gives 3; at the trough 1 - 2 gives -1.
    EXPECT_NEAR(samples[12], 3.0, 1e-12);  // a quarter cycle in
    EXPECT_NEAR(samples[16], -1.0, 1e-12); // three quarters
    // Index 18 is 10 plus one cycle of 8 samples, where the zeros begin.
    for (int i = 18; i < 34; ++i) {
        EXPECT_EQ(samples[i], 0.0) << i;
    }
    EXPECT_EQ(samples[34], 0.5);
}

// No delay is typed. A phase of 90 degrees on an 8 uS cycle means a delay of -2 uS, so sample 0 is
// already a quarter cycle into the sine.
TEST_F(SineDialogTest, PhaseModeGeneratesTheDerivedDelay) {
    Open();
    Unit(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "8");
    Unit(D::kIdCycleUnit, kUnitUs);
    Type(D::kIdCycle, "8");
    Type(D::kIdAmplitude, "1");
    Type(D::kIdOffset, "0");
    Type(D::kIdRepeat, "1");
    ChooseMode(D::kIdPhaseRadio);
    Type(D::kIdPhase, "90"); // starts at the crest
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_NEAR(samples[0], 1.0, 1e-12);
    EXPECT_NEAR(samples[2], 0.0, 1e-12);
    EXPECT_NEAR(samples[4], -1.0, 1e-12);
}

TEST_F(SineDialogTest, SettingsComeInAndGoBack) {
    // The times are nanoseconds whatever unit is shown: period 5 mS, cycle 1 mS, delay 250 uS. The
    // last value is the mode, 0, and the -90 degrees agrees with the delay, since 250 uS is a
    // quarter of the cycle.
    settings = SineSettings{5'000'000, 1'000'000, 250'000, kUnitMs, kUnitMs, kUnitUs,
                            -90.0,     2.5,       -1.0,    3,       0};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "5");
    EXPECT_EQ(S(D::kIdCycle).text, "1");
    EXPECT_EQ(S(D::kIdDelay).text, "250");
    EXPECT_EQ(S(D::kIdDelayUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(S(D::kIdPhase).text, "-90.000");
    EXPECT_EQ(S(D::kIdAmplitude).text, "2.500");
    EXPECT_EQ(S(D::kIdOffset).text, "-1.000");
    EXPECT_EQ(S(D::kIdRepeat).text, "3");
    EXPECT_TRUE(CreateEnabled());

    ChooseMode(D::kIdPhaseRadio);
    Type(D::kIdPhase, "180");
    Unit(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "2000");
    dialog->Clicked(ShapeDialog::kIdCreate);
    // Multiply also ends the dialog with Ok, so this is a second way to reach StoreSettings
    // besides Replace.
    dialog->Clicked(ShapeDialog::kIdMultiply);
    ASSERT_EQ(host.result, DialogResult::Ok);

    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    // The record is packed: fields are read by value (+), never bound by reference.
    const SineSettings& s = all.sine;
    EXPECT_EQ(+s.period, 2'000'000);
    EXPECT_EQ(+s.periodUnit, kUnitUs);
    EXPECT_EQ(+s.cycle, 1'000'000);
    EXPECT_EQ(+s.cycleUnit, kUnitMs);
    // The derived delay is stored too, not just the phase typed: 180 degrees of a 1 mS cycle is
    // -500 uS, or -500'000 ns.
    EXPECT_EQ(+s.delay, -500'000);
    EXPECT_EQ(+s.delayUnit, kUnitUs);
    EXPECT_EQ(+s.startPhase, 180.0);
    EXPECT_EQ(+s.amplitude, 2.5);
    EXPECT_EQ(+s.offset, -1.0);
    EXPECT_EQ(+s.repeatCount, 3u);
    EXPECT_EQ(+s.mode, 1);
    // StoreSettings fills the sine record; the pulse record's repeat count must come through
    // unchanged.
    EXPECT_EQ(+all.pulse.repeatCount, +InitialDialogSettings().pulse.repeatCount);
}

// Pins the drawing order as well as the content, since lines and labels are compared by index: six
// guide lines first, three of them with arrows, then four black ones.
TEST_F(SineDialogTest, SketchHasItsLinesLabelsAndCurve) {
    Open();
    const SketchCanvas& sketch = dialog->Sketch();
    ASSERT_EQ(sketch.Lines().size(), 10u);
    const ArrowStyle styles[] = {
        ArrowStyle::LeftAndRight, ArrowStyle::LeftAndRight, ArrowStyle::UpAndDown, ArrowStyle::None,
        ArrowStyle::None,         ArrowStyle::None,         ArrowStyle::None,      ArrowStyle::None,
        ArrowStyle::None,         ArrowStyle::None};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(sketch.Lines()[i].style, styles[i]) << i;
        EXPECT_EQ(sketch.Lines()[i].color, i < 6 ? kSketchGuideColor : kBlack) << i;
    }
    // Line 9: the frame's left edge from (150, 50) to (150, 950).
    EXPECT_EQ(sketch.Lines()[8].from, sketch.Map(150, 50));
    EXPECT_EQ(sketch.Lines()[8].to.x, sketch.Map(150, 950).x);
    EXPECT_EQ(sketch.Lines()[8].to.y, sketch.Map(150, 950).y + 1);

    ASSERT_EQ(sketch.Labels().size(), 4u);
    const struct {
        const char* text;
        int32_t x, y;
        TextAlign align;
    } labels[] = {{"v0", 85, 575, TextAlign::Right},
                  {"v1", 115, 437, TextAlign::Right},
                  {"t0", 205, 140, TextAlign::Center},
                  {"t1", 625, 140, TextAlign::Center}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sketch.Labels()[i].text, labels[i].text);
        EXPECT_EQ(sketch.Labels()[i].align, labels[i].align);
        SketchPoint at = sketch.Map(labels[i].x, labels[i].y);
        // Labels sit six pixels below their mapped point; the shift is in pixels, so it is added
        // after Map.
        at.y += 6;
        EXPECT_EQ(sketch.Labels()[i].at, at) << labels[i].text;
    }

    const SpanEnvelope& curve = sketch.Curve();
    ASSERT_FALSE(curve.IsEmpty());
    // The curve stays one column inside the frame at the left and right, while its top and bottom
    // rows match the mapped points.
    EXPECT_EQ(curve.Area().left, sketch.Map(150, 300).x + 1);
    EXPECT_EQ(curve.Area().right, sketch.Map(1000, 850).x - 1);
    EXPECT_EQ(curve.Area().top, sketch.Map(150, 300).y);
    EXPECT_EQ(curve.Area().bottom, sketch.Map(1000, 850).y);
    // The example ends a whole cycle after its delay, back at v0 = 2.5 V.
    const Rect& a = curve.Area();
    const double h = a.bottom - a.top;
    // The middle row is 0 V and half the height stands for 11 V. With h = 66 one volt is 3 rows,
    // so 2.5 V lies 7.5 rows above the middle: 33 + 0.5 - 7.5 = 26 rows below the top. The added
    // 0.5 makes the cast round to the nearest row.
    const int32_t v0Row = static_cast<int32_t>(h * 0.5 + a.top + 0.5 + 2.5 * (h * -0.5 / 11.0));
    EXPECT_EQ(curve.Last(curve.ColumnCount() - 1), v0Row);
}

// Makes the buffer allocation fail on demand by overriding the one hook, so the failure path runs
// without exhausting memory.
class NoMemorySine : public SineDialog {
public:
    using SineDialog::SineDialog;

protected:
    std::unique_ptr<double[]> AllocateBuffer() override { return nullptr; }
};

// Open itself must notice the failure, show a single message and end the dialog with Cancel; no
// click is needed.
TEST_F(SineDialogTest, MissingMemoryMessage) {
    NoMemorySine failing(host, Request(), settings);
    failing.Open();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "正弦波作成のためのメモリが確保できませんでした");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.result, DialogResult::Cancel);
}

} // namespace
} // namespace mrv
