// The pulse dialog: its four times and two levels, the start given as a time
// or as a voltage on the rising edge, and its sketch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/PulseDialog.h"
#include "draw/Palette.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = PulseDialog;

const Rect kPreview{244, 78, 698, 417};
const Rect kSketch{25, 88, 205, 208};

// Drives a PulseDialog through the events its controls would send and reads back control states,
// the sketch and the placed samples. Open() builds a new dialog from the current settings, so a
// test that needs other settings assigns them first. Most tests then call FillValid() and change
// one thing at a time from that known good state. Samples, settings and host are declared before
// the dialog and so outlive it.
class PulseDialogTest : public ::testing::Test {
protected:
    // 100 ms of 1 us samples.
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    PulseSettings settings = InitialDialogSettings().pulse;
    ScriptedHost host;
    std::unique_ptr<PulseDialog> dialog;

    // Kept apart from Open() so that a test can build a derived dialog on the same waveform.
    ShapeDialogRequest Request() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 100'000;
        request.totalTime = 100'000'000;
        request.samplingTime = 1'000;
        return request;
    }
    void Open() {
        dialog = std::make_unique<PulseDialog>(host, Request(), settings);
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->SetRect(ShapeDialog::kIdSketch, kSketch);
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    void Unit(int32_t id, TimeUnit unit) { dialog->SelectionChanged(id, unit); }
    // Both radio states are handed over before the click, so that the dialog never sees two
    // buttons checked, or none, when it handles the mode change.
    void ChooseMode(int32_t radio) {
        dialog->ReadChecked(D::kIdTimeRadio, radio == D::kIdTimeRadio);
        dialog->ReadChecked(D::kIdVoltageRadio, radio == D::kIdVoltageRadio);
        dialog->Clicked(radio);
    }
    // A valid trapezoid in uS, 2 up, 3 high, 2 down, 3 low (Tc = 10 us)
    // between -5 V and +5 V over a 20 us span: all but the edit start typed.
    void FillValid() {
        // Each unit is chosen before the numbers that depend on it. The one choice for t1 serves
        // all five times only while the other lists are still empty, as they are with the initial
        // settings.
        Unit(ShapeDialog::kIdPeriodUnit, kUnitUs);
        Type(ShapeDialog::kIdPeriod, "20");
        Unit(D::kIdT1Unit, kUnitUs); // t0, t2, t3 and t4 take uS too
        Type(D::kIdT1, "2");
        Type(D::kIdT2, "3");
        Type(D::kIdT3, "2");
        Type(D::kIdT4, "3");
        Type(D::kIdV1, "5");
        Type(D::kIdV2, "-5");
        Type(D::kIdT0, "0");
        Type(D::kIdRepeat, "1");
    }
    bool CreateEnabled() const { return S(ShapeDialog::kIdCreate).enabled; }
    bool AnyMarkShown() const {
        // Only the pulse dialog's own nine marks are looked at; a bad period or edit start
        // wouldn't show up here.
        for (int32_t mark : {D::kIdT1Mark, D::kIdT2Mark, D::kIdT3Mark, D::kIdT4Mark, D::kIdV1Mark,
                             D::kIdV2Mark, D::kIdT0Mark, D::kIdV0Mark, D::kIdRepeatMark}) {
            if (S(mark).visible) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PulseDialogTest, FieldChecksShowTheirMarks) {
    Open();
    FillValid();
    ASSERT_TRUE(CreateEnabled());
    ASSERT_FALSE(AnyMarkShown());
    struct Case {
        int32_t id;
        const char* text;
        int32_t mark;
        bool valid;
    };
    // Edges may be 0 or from two samples (2 us) up to the whole 100 ms, and the flat parts 0 or
    // from one sample up to the same limit. The start must lie strictly within one cycle either
    // way, so with Tc = 10 us both 9.999 and -9.999 pass and 10 fails. At least one repeat is
    // needed. Each row is tried alone on the valid form.
    const Case cases[] = {
        {D::kIdT1, "0", D::kIdT1Mark, true},  // a vertical edge
        {D::kIdT1, "1", D::kIdT1Mark, false}, // an edge needs two samples
        {D::kIdT1, "1.999", D::kIdT1Mark, false},
        {D::kIdT1, "100000", D::kIdT1Mark, true}, // the whole waveform
        {D::kIdT1, "100000.001", D::kIdT1Mark, false},
        {D::kIdT1, "-2", D::kIdT1Mark, false},
        {D::kIdT1, "2us", D::kIdT1Mark, false},
        {D::kIdT2, "1", D::kIdT2Mark, true},
        {D::kIdT2, "0.999", D::kIdT2Mark, false},
        {D::kIdT2, "0", D::kIdT2Mark, true},
        {D::kIdT3, "0", D::kIdT3Mark, true},
        {D::kIdT3, "1", D::kIdT3Mark, false},
        {D::kIdT3, "", D::kIdT3Mark, false},
        {D::kIdT4, "1", D::kIdT4Mark, true},
        {D::kIdT4, "0.5", D::kIdT4Mark, false},
        {D::kIdT4, "100001", D::kIdT4Mark, false},
        {D::kIdV1, "abc", D::kIdV1Mark, false},
        {D::kIdV2, "-1e1", D::kIdV2Mark, true},
        {D::kIdT0, "9.999", D::kIdT0Mark, true},
        {D::kIdT0, "-9.999", D::kIdT0Mark, true},
        {D::kIdT0, "10", D::kIdT0Mark, false}, // a whole cycle
        {D::kIdT0, "-10", D::kIdT0Mark, false},
        {D::kIdRepeat, "0", D::kIdRepeatMark, false},
        {D::kIdRepeat, "", D::kIdRepeatMark, false},
        {D::kIdRepeat, "4294967294", D::kIdRepeatMark, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        // A copy, since typing replaces the text; putting it back gives the next row a valid form
        // again and shows that a mark also goes away.
        const std::string before = S(c.id).text;
        Type(c.id, c.text);
        EXPECT_EQ(S(c.mark).visible, !c.valid);
        EXPECT_EQ(CreateEnabled(), c.valid);
        Type(c.id, before);
        EXPECT_TRUE(CreateEnabled());
        EXPECT_FALSE(AnyMarkShown());
    }
    // A shorter cycle can leave the start outside it.
    Type(D::kIdT0, "9");
    // Tc drops from 10 to 2 + 3 + 2 + 0 = 7 us, so the start of 9 us is now outside. The mark goes
    // to t0, not to the field just edited, and v0 is emptied because there is no level to show.
    Type(D::kIdT4, "0");
    EXPECT_FALSE(S(D::kIdT4Mark).visible);
    EXPECT_TRUE(S(D::kIdT0Mark).visible);
    EXPECT_EQ(S(D::kIdV0).text, "");
}

TEST_F(PulseDialogTest, EqualLevelsMarkBothFields) {
    Open();
    FillValid();
    Type(D::kIdV1, "-5");
    EXPECT_TRUE(S(D::kIdV1Mark).visible);
    EXPECT_TRUE(S(D::kIdV2Mark).visible);
    EXPECT_FALSE(CreateEnabled());
    // Levels one microvolt apart count as different, although both would read -5.000 or so close
    // to it with three decimals, so the check must not work on the displayed text.
    Type(D::kIdV1, "-4.999999");
    EXPECT_FALSE(S(D::kIdV1Mark).visible);
    EXPECT_FALSE(S(D::kIdV2Mark).visible);
    EXPECT_TRUE(CreateEnabled());
    // An unreadable level counts as 0 V, which then equals the other.
    Type(D::kIdV2, "0");
    Type(D::kIdV1, "x");
    EXPECT_TRUE(S(D::kIdV1Mark).visible);
    EXPECT_TRUE(S(D::kIdV2Mark).visible);
}

TEST_F(PulseDialogTest, CycleBelowOneSampleDisablesCreateWithoutAMark) {
    Open();
    FillValid();
    // In this mode the start is derived from v0, and -5 V is the foot of the edge, so it stays
    // valid while the times shrink. A typed start would have to lie inside a cycle that ends up
    // with no length.
    ChooseMode(D::kIdVoltageRadio);
    Type(D::kIdV0, "-5");
    for (int32_t id : {D::kIdT1, D::kIdT2, D::kIdT3, D::kIdT4}) {
        Type(id, "0");
    }
    // Each time may be 0 by itself, so no single field is at fault and only Create shows that the
    // cycle is empty. A single flat sample of 1 us, high or low, is enough to enable it again.
    EXPECT_FALSE(AnyMarkShown());
    EXPECT_FALSE(CreateEnabled());
    Type(D::kIdT2, "1"); // Tc = dt
    EXPECT_TRUE(CreateEnabled());
    Type(D::kIdT2, "0");
    Type(D::kIdT4, "1");
    EXPECT_TRUE(CreateEnabled());
}

TEST_F(PulseDialogTest, StartTimeShowsTheLevelThere) {
    Open();
    FillValid();
    // The cycle rises over 0 to 2 us, stays high to 5, falls to 7 and is low to 10. At 0.5 us a
    // quarter of the rise is done: -5 + 10 * 0.5 / 2 = -2.5 V. A negative start counts back from
    // the end, so -9 is the same as 1 us and gives 0 V.
    const struct {
        const char* t0;
        const char* v0;
    } cases[] = {
        {"0", "-5.000"},    {"0.5", "-2.500"},    {"1", "0.000"},   {"2", "5.000"},
        {"4.999", "5.000"}, {"5", "5.000"},       {"5.5", "2.500"}, {"6.5", "-2.500"},
        {"7", "-5.000"},    {"9", "-5.000"},      {"-9", "0.000"}, // from the end of the cycle
        {"-5", "5.000"},    {"-0.001", "-5.000"}, {"10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t0);
        Type(D::kIdT0, c.t0);
        EXPECT_EQ(S(D::kIdV0).text, c.v0);
    }
    // The last row typed a start outside the cycle; v0 is only derived in this mode, so its mark
    // stays hidden even though its text is empty.
    EXPECT_FALSE(S(D::kIdV0Mark).visible);

    // A rectangle: no edges to interpolate.
    Type(D::kIdT1, "0");
    Type(D::kIdT3, "0");
    Type(D::kIdT0, "0");
    EXPECT_EQ(S(D::kIdV0).text, "-5.000");
    Type(D::kIdT0, "2");
    EXPECT_EQ(S(D::kIdV0).text, "5.000");
    Type(D::kIdT0, "3");
    EXPECT_EQ(S(D::kIdV0).text, "-5.000");
}

TEST_F(PulseDialogTest, StartVoltageGivesTheTimeOnTheRisingEdge) {
    Open();
    FillValid();
    ChooseMode(D::kIdVoltageRadio);
    EXPECT_FALSE(S(D::kIdT0).enabled);
    EXPECT_FALSE(S(D::kIdT0Unit).enabled);
    EXPECT_TRUE(S(D::kIdV0).enabled);
    // The start is t1 * (v0 - v2) / (v1 - v2), so 2.5 V gives 2 * 7.5 / 10 = 1.5 us. Both ends of
    // the edge are allowed. Outside them, or for text that is no number, t0 is emptied and the
    // mark goes to v0, the field the user typed.
    const struct {
        const char* v0;
        const char* t0;
        bool valid;
    } cases[] = {
        {"0", "1", true},     {"5", "2", true},    {"-5", "0", true},  {"2.5", "1.5", true},
        {"5.001", "", false}, {"-5.1", "", false}, {"abc", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v0);
        Type(D::kIdV0, c.v0);
        EXPECT_EQ(S(D::kIdT0).text, c.t0);
        EXPECT_EQ(S(D::kIdV0Mark).visible, !c.valid);
        EXPECT_FALSE(S(D::kIdT0Mark).visible);
        EXPECT_EQ(CreateEnabled(), c.valid);
    }
    // Halfway up a 2.001 us edge lies 1000.5 ns in: rounded to 1001 ns.
    Type(D::kIdT1, "2.001");
    Type(D::kIdV0, "0");
    EXPECT_EQ(S(D::kIdT0).text, "1.001");
    // Levels the other way round.
    Type(D::kIdV1, "-5");
    Type(D::kIdV2, "5");
    Type(D::kIdV0, "5");
    EXPECT_EQ(S(D::kIdT0).text, "0");
    EXPECT_FALSE(S(D::kIdV0Mark).visible);
}

TEST_F(PulseDialogTest, FirstStartVoltageChoosesTheStartTimeUnit) {
    // A fresh waveform remembers no t0 unit. The t1 unit chosen afterwards
    // fills the t0 list too, but t0 was never checked in it.
    Open();
    ASSERT_EQ(S(D::kIdT0Unit).selectedIndex, kUnitNone);
    ChooseMode(D::kIdVoltageRadio);
    Unit(ShapeDialog::kIdPeriodUnit, kUnitMs);
    Type(ShapeDialog::kIdPeriod, "10");
    Unit(D::kIdT1Unit, kUnitUs);
    ASSERT_EQ(S(D::kIdT0Unit).selectedIndex, kUnitUs);
    // The cycle is 2 + 3 + 0 + 5 = 10 ms, and 0 V lies halfway up the 2 ms edge.
    Type(D::kIdT1, "2000");
    Type(D::kIdT2, "3000");
    Type(D::kIdT3, "0");
    Type(D::kIdT4, "5000");
    Type(D::kIdV1, "5");
    Type(D::kIdV2, "-5");
    Type(D::kIdRepeat, "1");
    Type(D::kIdV0, "0");
    EXPECT_EQ(S(D::kIdT0).text, "1"); // 1 ms, not 1000 us
    EXPECT_EQ(S(D::kIdT0Unit).selectedIndex, kUnitMs);
    ASSERT_TRUE(CreateEnabled());
    dialog->Clicked(ShapeDialog::kIdCreate);
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PulseDialogTest, UnitGoesToEveryTimeListWithoutOne) {
    Open();
    Unit(D::kIdT3Unit, kUnitUs);
    for (int32_t list : {D::kIdT0Unit, D::kIdT1Unit, D::kIdT2Unit, D::kIdT4Unit}) {
        EXPECT_EQ(S(list).selectedIndex, kUnitUs) << list;
    }
    // The period's list stands outside this sharing, in contrast to the five pulse times.
    EXPECT_EQ(S(ShapeDialog::kIdPeriodUnit).selectedIndex, kUnitNone);
    Unit(D::kIdT4Unit, kUnitMs); // the others already have one
    EXPECT_EQ(S(D::kIdT1Unit).selectedIndex, kUnitUs);

    // A unit that comes from the settings counts as chosen: t1 keeps seconds while the lists still
    // without a unit take nanoseconds.
    settings.riseTimeUnit = kUnitS;
    Open();
    Unit(D::kIdT0Unit, kUnitNs);
    EXPECT_EQ(S(D::kIdT1Unit).selectedIndex, kUnitS);
    EXPECT_EQ(S(D::kIdT2Unit).selectedIndex, kUnitNs);
    EXPECT_EQ(S(D::kIdT4Unit).selectedIndex, kUnitNs);
}

TEST_F(PulseDialogTest, ModeSwitchKeepsThePreview) {
    Open();
    EXPECT_TRUE(S(D::kIdTimeRadio).checked);
    EXPECT_TRUE(S(D::kIdT0).enabled);
    EXPECT_FALSE(S(D::kIdV0).enabled);
    FillValid();
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    // Cleared after Create so that only redraws caused by the two mode switches would be counted.
    host.redraws.clear();

    ChooseMode(D::kIdVoltageRadio);
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(S(ShapeDialog::kIdReplace).enabled);
    EXPECT_EQ(S(D::kIdT0).text, "0"); // from v0 = -5.000
    ChooseMode(D::kIdTimeRadio);
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(host.redraws.empty());

    // Unlike a change of mode, a changed time alters the waveform, so the preview goes stale and
    // can't be placed.
    Type(D::kIdT2, "4");
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_FALSE(S(ShapeDialog::kIdReplace).enabled);
}

TEST_F(PulseDialogTest, TrapezoidRepeatedOnceThenZeros) {
    Open();
    FillValid();
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    Type(ShapeDialog::kIdEditStart, "0.01"); // 10 us, in mS
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);

    // One cycle of ten samples from t = 0 to 9 us, with 0 V halfway along each edge. The 20 us
    // span holds ten more samples, which Replace overwrites with zeros since only one repeat was
    // asked for; samples 9 and 30 lie just outside and keep their 0.5.
    const double expected[] = {-5, 0, 5, 5, 5, 5, 0, -5, -5, -5};
    EXPECT_EQ(samples[9], 0.5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(samples[10 + i], expected[i]) << i;
    }
    for (int i = 20; i < 30; ++i) {
        EXPECT_EQ(samples[i], 0.0) << i;
    }
    EXPECT_EQ(samples[30], 0.5);
}

TEST_F(PulseDialogTest, VoltageModeStartsAtThatLevel) {
    Open();
    FillValid();
    Type(D::kIdRepeat, "2");
    ChooseMode(D::kIdVoltageRadio);
    Type(D::kIdV0, "0"); // t0 = 1 us
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    // Starting 1 us into the cycle, index 9 is the foot of the next rise and index 10 is back at 0
    // V. The twelve values run past one cycle of ten, hence the repeat count of 2. Add puts them
    // on top of the 0.5 in the waveform.
    const double expected[] = {0, 5, 5, 5, 5, 0, -5, -5, -5, -5, 0, 5};
    for (int i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(samples[i], 0.5 + expected[i]) << i;
    }
}

TEST_F(PulseDialogTest, SettingsComeInAndGoBack) {
    // Times are in nanoseconds whatever their unit, so 4'000 with kUnitMs shows as 0.004. The
    // units differ on purpose, to catch fields that get mixed up. The last value is the mode, 0
    // for a start given as a time; the stored start level of 1.25 V doesn't survive opening in
    // that mode.
    settings =
        PulseSettings{50'000,  -2'000,  2'000,   3'000, 4'000, 5'000, kUnitUs, kUnitNs, kUnitUs,
                      kUnitNs, kUnitMs, kUnitUs, 1.25,  4.0,   -1.0,  7,       0};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "50");
    EXPECT_EQ(S(D::kIdT0).text, "-2000");
    EXPECT_EQ(S(D::kIdT1).text, "2");
    EXPECT_EQ(S(D::kIdT2).text, "3000");
    EXPECT_EQ(S(D::kIdT3).text, "0.004");
    EXPECT_EQ(S(D::kIdT3Unit).selectedIndex, kUnitMs);
    EXPECT_EQ(S(D::kIdT4).text, "5");
    EXPECT_EQ(S(D::kIdV1).text, "4.000");
    EXPECT_EQ(S(D::kIdV2).text, "-1.000");
    EXPECT_EQ(S(D::kIdRepeat).text, "7");
    // The time check rewrote v0 as the level 2 us before the cycle's end.
    EXPECT_EQ(S(D::kIdV0).text, "-1.000");
    EXPECT_TRUE(CreateEnabled());

    ChooseMode(D::kIdVoltageRadio);
    // (1.5 + 1) / (4 + 1) is half of the 2 us edge, so the start becomes 1'000 ns and replaces the
    // stored -2'000.
    Type(D::kIdV0, "1.5");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdSubtract);
    ASSERT_EQ(host.result, DialogResult::Ok);

    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    // The record is packed: fields are read by value (+), never bound by reference.
    const PulseSettings& s = all.pulse;
    EXPECT_EQ(+s.period, 50'000);
    EXPECT_EQ(+s.startTime, 1'000); // half-way up the edge, in nS
    EXPECT_EQ(+s.riseTime, 2'000);
    EXPECT_EQ(+s.highTime, 3'000);
    EXPECT_EQ(+s.fallTime, 4'000);
    EXPECT_EQ(+s.lowTime, 5'000);
    EXPECT_EQ(+s.periodUnit, kUnitUs);
    EXPECT_EQ(+s.startTimeUnit, kUnitNs);
    EXPECT_EQ(+s.riseTimeUnit, kUnitUs);
    EXPECT_EQ(+s.highTimeUnit, kUnitNs);
    EXPECT_EQ(+s.fallTimeUnit, kUnitMs);
    EXPECT_EQ(+s.lowTimeUnit, kUnitUs);
    EXPECT_EQ(+s.startLevel, 1.5);
    EXPECT_EQ(+s.highLevel, 4.0);
    EXPECT_EQ(+s.lowLevel, -1.0);
    EXPECT_EQ(+s.repeatCount, 7u);
    EXPECT_EQ(+s.mode, 1);
    // Storing the pulse block must leave the blocks of the other dialogs as they were.
    EXPECT_EQ(+all.sine.repeatCount, +InitialDialogSettings().sine.repeatCount);
}

TEST_F(PulseDialogTest, SketchHasItsLinesLabelsAndCurve) {
    Open();
    const SketchCanvas& sketch = dialog->Sketch();
    ASSERT_EQ(sketch.Lines().size(), 18u);
    // The first twelve lines are guides, five of them with arrowheads at both ends; the remaining
    // six are black, and among these only the start arrow has a head.
    for (size_t i = 0; i < 18; ++i) {
        const ArrowStyle style = i < 5     ? ArrowStyle::LeftAndRight
                                 : i == 13 ? ArrowStyle::RightAtEnd
                                           : ArrowStyle::None;
        EXPECT_EQ(sketch.Lines()[i].style, style) << i;
        EXPECT_EQ(sketch.Lines()[i].color, i < 12 ? kSketchGuideColor : kBlack) << i;
    }
    // Line 14: the "Start" arrow from (250, 780) to (300, 780).
    EXPECT_EQ(sketch.Lines()[13].from, sketch.Map(250, 780));
    // The end point lies one pixel beyond the mapped position.
    EXPECT_EQ(sketch.Lines()[13].to.x, sketch.Map(300, 780).x + 1);

    ASSERT_EQ(sketch.Labels().size(), 9u);
    const struct {
        const char* text;
        int32_t x, y;
        TextAlign align;
    } labels[] = {{"v0", 140, 552, TextAlign::Right},  {"v1", 140, 300, TextAlign::Right},
                  {"v2", 140, 720, TextAlign::Right},  {"t1", 275, 140, TextAlign::Center},
                  {"t2", 475, 140, TextAlign::Center}, {"t3", 650, 140, TextAlign::Center},
                  {"t4", 825, 140, TextAlign::Center}, {"t0", 205, 392, TextAlign::Center},
                  {"Start", 230, 880, TextAlign::Left}};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(sketch.Labels()[i].text, labels[i].text);
        EXPECT_EQ(sketch.Labels()[i].align, labels[i].align);
        SketchPoint at = sketch.Map(labels[i].x, labels[i].y);
        // Every label sits six pixels below its mapped position.
        at.y += 6;
        EXPECT_EQ(sketch.Labels()[i].at, at) << labels[i].text;
    }

    // The example swings over the full +-11 V of its rectangle, from -11 V.
    const SpanEnvelope& curve = sketch.Curve();
    ASSERT_FALSE(curve.IsEmpty());
    const Rect& a = curve.Area();
    // The curve stays one pixel inside the mapped left and right edges but uses the full height.
    EXPECT_EQ(a.left, sketch.Map(150, 300).x + 1);
    EXPECT_EQ(a.right, sketch.Map(1000, 720).x - 1);
    EXPECT_EQ(a.top, sketch.Map(150, 300).y);
    EXPECT_EQ(a.bottom, sketch.Map(1000, 720).y);
    // Pixel rows count downwards, so the largest row is the lowest voltage. The first column must
    // touch the bottom, and the smallest row over all columns must reach the top.
    EXPECT_EQ(curve.Largest(0), a.bottom);
    int32_t highest = a.bottom;
    for (int32_t c = 0; c < curve.ColumnCount(); ++c) {
        highest = std::min(highest, curve.Smallest(c));
    }
    EXPECT_EQ(highest, a.top);
}

TEST_F(PulseDialogTest, TimesAtTheLimitOfTheTypeStayHarmless) {
    Open();
    FillValid();
    // Far beyond the waveform (invalid), but each parses and their sum and
    // the derived start overflow 64 bits unless held in range.
    Unit(D::kIdT1Unit, kUnitS);
    for (int32_t id : {D::kIdT1, D::kIdT2, D::kIdT3, D::kIdT4}) {
        Type(id, "9223372036.854775807");
    }
    Unit(D::kIdT0Unit, kUnitS);
    Type(D::kIdT0, "-9223372036");
    EXPECT_TRUE(S(D::kIdT1Mark).visible);
    EXPECT_FALSE(S(D::kIdT0Mark).visible); // inside the (saturated) cycle
    EXPECT_EQ(S(D::kIdV0).text, "-5.000"); // 0.85 s into a rise of 292 years
    EXPECT_FALSE(CreateEnabled());

    ChooseMode(D::kIdVoltageRadio);
    // 2^63 - 1 has no exact double and rounds up to 2^63, which no longer fits the type. A start
    // computed in floating point therefore has to be limited before it is converted back.
    Type(D::kIdV0, "5"); // the top of an edge as long as the type allows
    EXPECT_FALSE(S(D::kIdV0Mark).visible);
    EXPECT_EQ(S(D::kIdT0).text, "9223372036.854775807");
    EXPECT_FALSE(CreateEnabled());
}

// Simulates a failed allocation. The override takes effect only after construction, because a call
// from the base constructor would still reach the base version.
class NoMemoryPulse : public PulseDialog {
public:
    using PulseDialog::PulseDialog;

protected:
    std::unique_ptr<double[]> AllocateBuffer() override { return nullptr; }
};

TEST_F(PulseDialogTest, MissingMemoryMessage) {
    // Built directly instead of through Open(), which makes a plain PulseDialog. Opening reports
    // the failure once and ends the dialog with Cancel, without any click.
    NoMemoryPulse failing(host, Request(), settings);
    failing.Open();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "矩形波作成のためのメモリが確保できませんでした");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.result, DialogResult::Cancel);
}

} // namespace
} // namespace mrv
