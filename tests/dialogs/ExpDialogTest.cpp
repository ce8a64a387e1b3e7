// The exponential dialog: the level pair, the time constant, settings block,
// generation and sketch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/ExpDialog.h"
#include "draw/Palette.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = ExpDialog;

// Holds the caller's side of the dialog: the sample buffer, the settings and the host. The dialog
// takes its settings at construction, so a test that wants other values must set the settings
// member before it calls Open.
class ExpDialogTest : public ::testing::Test {
protected:
    // Every sample starts at 0.5, which none of the curves below ends on, so a sample still at 0.5
    // after a combine was left untouched.
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    ExpSettings settings = InitialDialogSettings().exp;
    ScriptedHost host;
    std::unique_ptr<ExpDialog> dialog;

    void Open() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 1'000;
        request.totalTime = 1'000'000; // 1 ms of 1 us samples
        request.samplingTime = 1'000;
        dialog = std::make_unique<ExpDialog>(host, request, settings);
        dialog->SetRect(ShapeDialog::kIdPreview, {244, 78, 698, 417});
        dialog->SetRect(ShapeDialog::kIdSketch, {25, 88, 205, 208});
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    // Puts the dialog in a state where Create is enabled. The levels must differ, since equal ones
    // are marked. A period of 10 us at 1 us per sample gives 10 samples, and tau is two samples
    // long.
    void FillValid() {
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
        Type(ShapeDialog::kIdPeriod, "10");
        Type(D::kIdInitial, "0");
        Type(D::kIdFinal, "1");
        dialog->SelectionChanged(D::kIdTauUnit, kUnitUs);
        Type(D::kIdTau, "2");
    }
};

TEST_F(ExpDialogTest, FieldChecksShowTheirMarks) {
    Open();
    // A fresh waveform: equal levels, no tau unit and tau 0 are all marked.
    EXPECT_TRUE(S(D::kIdInitialMark).visible);
    EXPECT_TRUE(S(D::kIdFinalMark).visible);
    EXPECT_TRUE(S(D::kIdTauMark).visible);
    EXPECT_EQ(S(D::kIdTau).text, "");
    EXPECT_EQ(S(D::kIdTauUnit).selectedIndex, kUnitNone);
    FillValid();
    ASSERT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    struct Case {
        int32_t id;
        const char* text;
        int32_t mark;
        bool valid;
    };
    // One row checks one mark, so the equal levels take two rows: typing 0 as the final value
    // meets the initial 0 and must show both marks. "1e" lacks its exponent digits and fails,
    // while "-1e1" is -10 and passes.
    const Case cases[] = {
        {D::kIdTau, "0.001", D::kIdTauMark, true}, // 1 ns
        {D::kIdTau, "0", D::kIdTauMark, false},
        {D::kIdTau, "-1", D::kIdTauMark, false},
        {D::kIdTau, "x", D::kIdTauMark, false},
        {D::kIdFinal, "0", D::kIdInitialMark, false}, // equal to v0 marks both
        {D::kIdFinal, "0", D::kIdFinalMark, false},
        {D::kIdInitial, "1e", D::kIdInitialMark, false},
        {D::kIdInitial, "-1e1", D::kIdInitialMark, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        // Each row starts from the valid state, so the old text is kept and typed back afterwards.
        // Otherwise one bad field would keep Create disabled for the rows that follow.
        const std::string before = S(c.id).text;
        Type(c.id, c.text);
        EXPECT_EQ(S(c.mark).visible, !c.valid);
        EXPECT_EQ(S(ShapeDialog::kIdCreate).enabled, c.valid);
        Type(c.id, before);
        EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    }
}

TEST_F(ExpDialogTest, TauUnitChangeMakesThePreviewStale) {
    Open();
    FillValid();
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    // A stale preview stays on screen, but it can no longer be combined into the waveform.
    dialog->SelectionChanged(D::kIdTauUnit, kUnitMs);
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_TRUE(dialog->PreviewShown());
    EXPECT_FALSE(S(ShapeDialog::kIdReplace).enabled);
}

TEST_F(ExpDialogTest, CurveApproachesTheFinalValue) {
    Open();
    FillValid();
    Type(D::kIdInitial, "-2");
    Type(D::kIdFinal, "3");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    // Exact, because exp(0) is 1 and 3 - 5 has no rounding.
    EXPECT_EQ(samples[0], -2.0);
    for (int i = 1; i < 10; ++i) {
        // The curve is final + (initial - final) * exp(-t / tau). With tau at two samples, sample
        // 2 is 3 - 5 * exp(-1), about 1.161.
        EXPECT_NEAR(samples[i], 3.0 - 5.0 * std::exp(-i / 2.0), 1e-12) << i;
    }
    // The period covers samples 0 to 9, so index 10 is the first one outside it.
    EXPECT_EQ(samples[10], 0.5);
}

TEST_F(ExpDialogTest, OneNanosecondTauDropsToTheFinalValueAtOnce) {
    Open();
    FillValid();
    dialog->SelectionChanged(D::kIdTauUnit, kUnitNs);
    Type(D::kIdTau, "1");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[0], 0.0);
    // One sample is 1000 time constants here. exp(-1000) is so small that 1 minus it rounds to
    // exactly 1, hence the exact comparison.
    EXPECT_EQ(samples[1], 1.0);
    EXPECT_EQ(samples[9], 1.0);
}

TEST_F(ExpDialogTest, SettingsComeInAndGoBack) {
    // Times are held in nanoseconds whatever the unit: 50'000 shows as 50 in us, and 3'000 shows
    // as 3000 in ns.
    settings = ExpSettings{50'000, 3'000, kUnitUs, kUnitNs, 1.0, -1.0};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "50");
    EXPECT_EQ(S(D::kIdTau).text, "3000");
    EXPECT_EQ(S(D::kIdTauUnit).selectedIndex, kUnitNs);
    EXPECT_EQ(S(D::kIdInitial).text, "1.000");
    EXPECT_EQ(S(D::kIdFinal).text, "-1.000");
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    dialog->SelectionChanged(D::kIdTauUnit, kUnitUs);
    Type(D::kIdTau, "5");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdSubtract);
    ASSERT_EQ(host.result, DialogResult::Ok);

    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    // The unary plus makes a temporary value, so the macro's reference parameters bind to that and
    // not to the field itself.
    EXPECT_EQ(+all.exp.period, 50'000);
    EXPECT_EQ(+all.exp.periodUnit, kUnitUs);
    EXPECT_EQ(+all.exp.timeConstant, 5'000);
    EXPECT_EQ(+all.exp.timeConstantUnit, kUnitUs);
    EXPECT_EQ(+all.exp.initialValue, 1.0);
    EXPECT_EQ(+all.exp.finalValue, -1.0);
}

TEST_F(ExpDialogTest, SketchHasItsGuidesLabelsAndCurve) {
    Open();
    const SketchCanvas& sketch = dialog->Sketch();
    ASSERT_EQ(sketch.Lines().size(), 8u);
    EXPECT_EQ(sketch.Lines()[0].style, ArrowStyle::LeftAndRight);
    EXPECT_EQ(sketch.Lines()[0].from, sketch.Map(150, 790));
    // The first four lines are the guides and the last four are black, so the drawing order is
    // part of what is checked.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sketch.Lines()[i].color, i < 4 ? kSketchGuideColor : kBlack) << i;
    }
    EXPECT_EQ(sketch.Lines()[3].from, sketch.Map(320, 406));
    ASSERT_EQ(sketch.Labels().size(), 3u);
    EXPECT_EQ(sketch.Labels()[2].text, "τ");
    EXPECT_EQ(sketch.Labels()[2].align, TextAlign::Center);
    SketchPoint at = sketch.Map(235, 730);
    // Added after mapping, so the 6 is in canvas units and not in the sketch's own coordinates.
    at.y += 6;
    EXPECT_EQ(sketch.Labels()[2].at, at);

    const SpanEnvelope& curve = sketch.Curve();
    ASSERT_FALSE(curve.IsEmpty());
    EXPECT_EQ(curve.Area().top, sketch.Map(150, 200).y);
    EXPECT_EQ(curve.Area().bottom, sketch.Map(1000, 650).y);
    // Rows grow downwards, so the largest row in the first column is the lowest voltage. At the
    // other end exp(-5) leaves about 0.0067 of the 22 V swing, or 0.15 V, which is why one row of
    // tolerance is given.
    EXPECT_EQ(curve.Largest(0), curve.Area().bottom); // starts at -11 V
    // Five time constants in: within 1 % of +11 V, near the top row.
    EXPECT_LE(curve.Last(curve.ColumnCount() - 1), curve.Area().top + 1);
}

} // namespace
} // namespace mrv
