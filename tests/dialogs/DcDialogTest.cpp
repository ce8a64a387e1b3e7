// The DC dialog: its level check, settings block, generation and sketch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/DcDialog.h"
#include "draw/Palette.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = DcDialog;

const Rect kPreview{244, 78, 698, 417};
const Rect kSketch{25, 88, 205, 208};

class DcDialogTest : public ::testing::Test {
protected:
    // Only the first 1'000 values belong to the waveform that Open() describes. The rest keep 0.5,
    // so a write past the end shows up without leaving the buffer. The request holds a raw pointer
    // to this data, so the vector must not be resized while a dialog is open.
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    // Open() hands this to the dialog, so a test that wants other starting values must set them
    // first.
    DcSettings settings = InitialDialogSettings().dc;
    // Declared before the dialog, which is given a reference to it: members are destroyed in
    // reverse order, so the host outlives the dialog.
    ScriptedHost host;
    std::unique_ptr<DcDialog> dialog;

    void Open() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 1'000;
        // Times are in nanoseconds, and the total has to agree with the count: 1'000 samples of
        // 1'000 ns make 1'000'000 ns.
        request.totalTime = 1'000'000; // 1 ms of 1 us samples
        request.samplingTime = 1'000;
        dialog = std::make_unique<DcDialog>(host, request, settings);
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->SetRect(ShapeDialog::kIdSketch, kSketch);
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
};

TEST_F(DcDialogTest, LevelMustParseAndAnyLevelIsAccepted) {
    Open();
    // A fresh waveform remembers no period and a level of 0.
    EXPECT_EQ(S(D::kIdLevel).text, "0.000");
    // A mark flags an entry that is not acceptable: "0.000" parses as a level, while the missing
    // period is marked.
    EXPECT_FALSE(S(D::kIdLevelMark).visible);
    EXPECT_TRUE(S(ShapeDialog::kIdPeriodMark).visible);
    // A valid period of 100 uS is entered first, so that in the loop below the Create button
    // depends on the level alone.
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "100");
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"-12.5", true}, {"1e3", true}, {"", false}, {"1V", false}, {"+", false}};
    // The whole text must be a number: "1e3" passes although it means 1000 V, while "1V" fails on
    // its trailing letter and "+" has no digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(D::kIdLevel, c.text);
        EXPECT_EQ(S(D::kIdLevelMark).visible, !c.valid);
        EXPECT_EQ(S(ShapeDialog::kIdCreate).enabled, c.valid);
    }
}

TEST_F(DcDialogTest, LevelBeyondElevenVoltsIsPlacedAndClippedInThePreview) {
    Open();
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "10");
    Type(D::kIdLevel, "-12");
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    ASSERT_TRUE(host.messages.empty());
    const SpanEnvelope& env = dialog->PreviewEnvelope();
    for (int32_t c = 0; c < env.ColumnCount(); ++c) {
        ASSERT_EQ(env.Flag(c), 1) << c; // below -11 V everywhere
    }
    // 0.995 mS is 995'000 ns, or index 995 at 1'000 ns a sample. The 10 uS period would cover 995
    // to 1004, but the waveform ends at 999.
    Type(ShapeDialog::kIdEditStart, "0.995"); // in mS: the last five samples
    dialog->Clicked(ShapeDialog::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[994], 0.5);
    for (int i = 995; i < 1000; ++i) {
        // Add sums the old sample and the level without limiting the result: 0.5 + -12 = -11.5.
        EXPECT_EQ(samples[i], -11.5) << i;
    }
    EXPECT_EQ(samples[1000], 0.5); // clipped at the waveform's end
}

TEST_F(DcDialogTest, SettingsComeInAndGoBack) {
    // The stored period is in nanoseconds whatever its unit, so 250'000 with uS is shown as 250.
    settings = DcSettings{250'000, kUnitUs, 2.25};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "250");
    EXPECT_EQ(S(ShapeDialog::kIdPeriodUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(S(D::kIdLevel).text, "2.250");
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);

    // 0.5 mS is 500'000 ns, which is 500 samples. With no start typed the shape begins at 0, so
    // indices 0 to 499 change and 500 does not.
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitMs);
    Type(ShapeDialog::kIdPeriod, "0.5");
    Type(D::kIdLevel, "-3");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    // Replace drops the old value; adding would have given -2.5.
    EXPECT_EQ(samples[0], -3.0);
    EXPECT_EQ(samples[499], -3.0);
    EXPECT_EQ(samples[500], 0.5);

    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    // EXPECT_EQ takes its arguments by reference; the unary plus passes it a copy of the field's
    // value instead.
    EXPECT_EQ(+all.dc.period, 500'000);
    EXPECT_EQ(+all.dc.periodUnit, kUnitMs);
    EXPECT_EQ(+all.dc.level, -3.0);
    EXPECT_EQ(+all.ramp.periodUnit, kUnitNone); // other blocks untouched
}

TEST_F(DcDialogTest, SketchHasItsLinesLabelAndCurve) {
    Open();
    const SketchCanvas& sketch = dialog->Sketch();
    ASSERT_EQ(sketch.Lines().size(), 5u);
    EXPECT_EQ(sketch.Lines()[0].color, kSketchGuideColor);
    EXPECT_EQ(sketch.Lines()[0].from, sketch.Map(150, 500));
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(sketch.Lines()[i].color, kBlack) << i;
        EXPECT_EQ(sketch.Lines()[i].style, ArrowStyle::None) << i;
    }
    ASSERT_EQ(sketch.Labels().size(), 1u);
    EXPECT_EQ(sketch.Labels()[0].text, "v0");
    EXPECT_EQ(sketch.Labels()[0].align, TextAlign::Right);
    SketchPoint at = sketch.Map(140, 300);
    // The label sits 6 pixels below its mapped point, as y grows downwards.
    at.y += 6;
    EXPECT_EQ(sketch.Labels()[0].at, at);

    // +11 V is the top row of the curve rectangle (300..500).
    const SpanEnvelope& curve = sketch.Curve();
    ASSERT_FALSE(curve.IsEmpty());
    // The curve starts one pixel to the right of x = 150, where the guide line begins, and so
    // leaves that column free.
    EXPECT_EQ(curve.Area().left, sketch.Map(150, 300).x + 1);
    EXPECT_EQ(curve.Area().bottom, sketch.Map(1000, 500).y);
    EXPECT_EQ(curve.Last(curve.ColumnCount() - 1), curve.Area().top);
    // Flag 0 is a column within range, against the 1 that the -12 V preview gives.
    EXPECT_EQ(curve.Flag(0), 0);
}

// A sum past the largest double would reach the unit as 0 V: the combine is refused, the
// waveform keeps every sample and the dialog stays open for another try.
TEST_F(DcDialogTest, ACombineThatOverflowsWritesNothingAndStaysOpen) {
    // 1e308 + 1e308 exceeds the largest double, about 1.8e308, and becomes infinite. The negative
    // sample 3 swaps the cases: adding there gives 0, while subtracting overflows.
    std::fill(samples.begin(), samples.begin() + 1'000, 1e308);
    samples[3] = -1e308;
    Open();
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
    Type(ShapeDialog::kIdPeriod, "10");
    Type(D::kIdLevel, "1e308");
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    // Index 3, so the 10 uS shape covers samples 3 to 12.
    Type(ShapeDialog::kIdEditStart, "0.003"); // in mS
    const std::vector<double> before = samples;
    dialog->Clicked(ShapeDialog::kIdAdd);
    EXPECT_FALSE(host.result.has_value());
    // Sample 3 adds up to 0 and is fine, so the first position reported is 4.
    EXPECT_EQ(host.LastMessage(), std::string(ShapeDialog::kCombineNotFiniteMessage) +
                                      "\n最初の位置: t = 4 uS（i = 4）");
    // Sample 3 came before the failing one and had a finite sum, so a combine that wrote as it
    // went would have left 0 there.
    EXPECT_EQ(samples, before);

    dialog->Clicked(ShapeDialog::kIdSubtract);
    EXPECT_FALSE(host.result.has_value());
    // Now sample 3 fails: -1e308 - 1e308 is minus infinity, while 1e308 - 1e308 at the later
    // samples is 0.
    EXPECT_EQ(host.LastMessage(), std::string(ShapeDialog::kCombineNotFiniteMessage) +
                                      "\n最初の位置: t = 3 uS（i = 3）");
    EXPECT_EQ(samples, before);

    // Replace does no arithmetic, so the same level is finite and goes through in the dialog that
    // refused twice.
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[3], 1e308);
}

} // namespace
} // namespace mrv
