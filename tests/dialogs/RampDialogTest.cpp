// The ramp dialog: the initial / final pair, settings block, generation and sketch.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/RampDialog.h"
#include "draw/Palette.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = RampDialog;

// Drives the ramp dialog model without a window: Open() builds it over the fixture's sample
// buffer, settings and scripted host, and the tests then type texts and click buttons as a user
// would. What comes back is read from control states, the sketch, the samples and the result the
// host recorded. The settings are handed over when Open() constructs the dialog, so a test that
// wants other remembered values must change them first.
class RampDialogTest : public ::testing::Test {
protected:
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    RampSettings settings = InitialDialogSettings().ramp;
    ScriptedHost host;
    std::unique_ptr<RampDialog> dialog;

    // The preview and sketch rectangles go in before the dialog opens, since the sketch test reads
    // mapped coordinates straight after this call.
    void Open() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 1'000;
        request.totalTime = 1'000'000; // 1 ms of 1 us samples
        request.samplingTime = 1'000;
        dialog = std::make_unique<RampDialog>(host, request, settings);
        dialog->SetRect(ShapeDialog::kIdPreview, {244, 78, 698, 417});
        dialog->SetRect(ShapeDialog::kIdSketch, {25, 88, 205, 208});
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    // Ten samples at the fixture's 1 us sampling time.
    void TenMicroseconds() {
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
        Type(ShapeDialog::kIdPeriod, "10");
    }
};

TEST_F(RampDialogTest, EqualLevelsMarkBothFields) {
    Open();
    // Both remembered values are 0 on a fresh waveform: equal, so both marked.
    EXPECT_TRUE(S(D::kIdInitialMark).visible);
    EXPECT_TRUE(S(D::kIdFinalMark).visible);
    // A valid period comes first, so that in the loop the state of the create button depends on
    // the two levels alone.
    TenMicroseconds();
    // Levels are compared as numbers, so "1" and "1.000" are equal and both are marked. With "1"
    // and "", the empty text fails to parse and counts as 0, which differs from 1, so just v1 is
    // marked.
    const struct {
        const char* v0;
        const char* v1;
        bool v0Valid;
        bool v1Valid;
    } cases[] = {
        {"0", "0.001", true, true}, {"1", "1.000", false, false},
        {"abc", "0", false, false}, // a failed parse counts as 0, equal to v1
        {"abc", "1", false, true},  {"1", "", true, false},
        {"-2", "2", true, true},    {"", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.v0) + " / " + c.v1);
        // Between these two calls the dialog holds the new v0 with the v1 of the previous case, so
        // nothing is checked until both are typed.
        Type(D::kIdInitial, c.v0);
        Type(D::kIdFinal, c.v1);
        EXPECT_EQ(S(D::kIdInitialMark).visible, !c.v0Valid);
        EXPECT_EQ(S(D::kIdFinalMark).visible, !c.v1Valid);
        EXPECT_EQ(S(ShapeDialog::kIdCreate).enabled, c.v0Valid && c.v1Valid);
    }
}

TEST_F(RampDialogTest, RampOfTenSamplesStopsOneStepShortOfTheFinalValue) {
    Open();
    TenMicroseconds();
    Type(D::kIdInitial, "0");
    Type(D::kIdFinal, "1");
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    // 0.1 mS is 100 us, which puts the span at samples 100 to 109.
    Type(ShapeDialog::kIdEditStart, "0.1"); // mS
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[99], 0.5);
    // The step is (1 - 0) / 10, so sample 109 holds 0.9. The final value 1 is not written, and
    // sample 110 keeps its 0.5.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(samples[100 + i], 0.1 * i, 1e-12) << i;
    }
    EXPECT_EQ(samples[110], 0.5);
}

TEST_F(RampDialogTest, SettingsComeInAndGoBack) {
    // The period is kept in nanoseconds whatever the unit: 20'000 with kUnitUs is shown as "20".
    settings = RampSettings{20'000, kUnitUs, -1.5, 4.0};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "20");
    EXPECT_EQ(S(D::kIdInitial).text, "-1.500");
    EXPECT_EQ(S(D::kIdFinal).text, "4.000");
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    Type(D::kIdFinal, "-4");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);

    // The target is a fresh record, so the dc check below shows that the ramp dialog writes to its
    // own part and leaves that one alone.
    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    EXPECT_EQ(+all.ramp.period, 20'000);
    EXPECT_EQ(+all.ramp.periodUnit, kUnitUs);
    EXPECT_EQ(+all.ramp.initialValue, -1.5);
    EXPECT_EQ(+all.ramp.finalValue, -4.0);
    EXPECT_EQ(+all.dc.periodUnit, kUnitNone);
}

TEST_F(RampDialogTest, SketchRisesFromV0ToV1) {
    Open();
    const SketchCanvas& sketch = dialog->Sketch();
    ASSERT_EQ(sketch.Lines().size(), 5u);
    EXPECT_EQ(sketch.Lines()[0].color, kSketchGuideColor);
    EXPECT_EQ(sketch.Lines()[0].to.x, sketch.Map(980, 250).x + 1);
    ASSERT_EQ(sketch.Labels().size(), 2u);
    EXPECT_EQ(sketch.Labels()[0].text, "v0");
    EXPECT_EQ(sketch.Labels()[0].at.y, sketch.Map(140, 750).y + 6);
    EXPECT_EQ(sketch.Labels()[1].text, "v1");
    // y grows downwards: v1 at sketch height 250 stands above v0 at 750.
    EXPECT_EQ(sketch.Labels()[1].at.y, sketch.Map(140, 250).y + 6);

    const SpanEnvelope& curve = sketch.Curve();
    ASSERT_FALSE(curve.IsEmpty());
    EXPECT_EQ(curve.Area().top, sketch.Map(150, 250).y);
    EXPECT_EQ(curve.Area().bottom, sketch.Map(1000, 750).y);
    // -11 V at the bottom row on the left, near the top on the right.
    EXPECT_EQ(curve.Largest(0), curve.Area().bottom);
    // A smaller y is a higher level, so this allows the curve to end at most one row below the top
    // edge.
    EXPECT_LE(curve.Last(curve.ColumnCount() - 1), curve.Area().top + 1);
}

} // namespace
} // namespace mrv
