// The noise dialog: the amplitude in rms or peak-to-peak millivolts, its
// limit, settings block and the noise it places.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/NoiseDialog.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;
using D = NoiseDialog;

// Drives a NoiseDialog through its control events against a ScriptedHost and checks control
// states, Sigma() and the samples it writes. A test changes settings first if it needs to, then
// calls Open(), which builds a dialog from them, and only then types and clicks. The dialog gets a
// raw pointer into samples, so samples is declared before it and outlives it.
class NoiseDialogTest : public ::testing::Test {
protected:
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    NoiseSettings settings = InitialDialogSettings().noise;
    ScriptedHost host;
    std::unique_ptr<NoiseDialog> dialog;

    void Open() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 100'000;
        request.totalTime = 100'000'000; // 100 ms of 1 us samples
        request.samplingTime = 1'000;
        dialog = std::make_unique<NoiseDialog>(host, request, settings);
        // A fixed clock keeps whatever the dialog takes from the time the same in every run.
        dialog->SetClock([] { return int64_t{1'700'000'000}; });
        dialog->SetRect(ShapeDialog::kIdPreview, {244, 78, 698, 417});
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    void Period(const char* ms) {
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitMs);
        Type(ShapeDialog::kIdPeriod, ms);
    }
};

TEST_F(NoiseDialogTest, AmplitudeIsShownInTheOtherUnitAndLimited) {
    Open();
    EXPECT_EQ(S(D::kIdAmplitudeUnit).items, (std::vector<std::string>{"mV rms", "mV p-p"}));
    Period("1");
    // Peak-to-peak is 6.6 times rms, and sigma is the rms value in volts: 66 mV p-p gives 10 mV
    // rms, or 0.01. The limit of 0.001 mV applies to the rms value, so 0.0066 p-p just reaches it.
    // A number below the limit is still converted, while text that is no number leaves the field
    // empty and sigma 0.
    const struct {
        int32_t unit;
        const char* text;
        bool valid;
        const char* converted;
        const char* convertedUnit;
        double sigma;
    } cases[] = {
        {D::kUnitRms, "10", true, "66.000", "mV p-p", 0.01},
        {D::kUnitPeakToPeak, "66", true, "10.000", "mV rms", 0.01},
        {D::kUnitRms, "0.001", true, "0.007", "mV p-p", 0.000001},
        {D::kUnitRms, "0.0009", false, "0.006", "mV p-p", 0.0000009},
        {D::kUnitPeakToPeak, "0.0066", true, "0.001", "mV rms", 0.000001},
        {D::kUnitRms, "-5", false, "-33.000", "mV p-p", -0.005},
        {D::kUnitPeakToPeak, "x", false, "", "mV rms", 0.0},
        {D::kUnitRms, "", false, "", "mV p-p", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.unit == D::kUnitRms ? " rms" : " p-p"));
        dialog->SelectionChanged(D::kIdAmplitudeUnit, c.unit);
        Type(D::kIdAmplitude, c.text);
        EXPECT_EQ(S(D::kIdAmplitudeMark).visible, !c.valid);
        EXPECT_EQ(S(ShapeDialog::kIdCreate).enabled, c.valid);
        EXPECT_EQ(S(D::kIdConverted).text, c.converted);
        EXPECT_EQ(S(D::kIdConvertedUnit).text, c.convertedUnit);
        // The rows at the limit have sigmas of 1e-6 and 9e-7 V, so the tolerance must lie far
        // below their difference.
        EXPECT_NEAR(dialog->Sigma(), c.sigma, 1e-15);
    }
}

TEST_F(NoiseDialogTest, SwitchingTheUnitChangesTheMeaningAndStalesThePreview) {
    Open();
    Period("1");
    Type(D::kIdAmplitude, "66");
    dialog->Clicked(ShapeDialog::kIdCreate);
    ASSERT_TRUE(dialog->PreviewCurrent());
    EXPECT_DOUBLE_EQ(dialog->Sigma(), 0.066);
    // The text stays 66, but now means 66 / 6.6 = 10 mV rms. The old curve remains on display, yet
    // Replace is locked because it no longer matches the entry.
    dialog->SelectionChanged(D::kIdAmplitudeUnit, D::kUnitPeakToPeak);
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_TRUE(dialog->PreviewShown());
    EXPECT_FALSE(S(ShapeDialog::kIdReplace).enabled);
    EXPECT_DOUBLE_EQ(dialog->Sigma(), 0.01);
    EXPECT_EQ(S(D::kIdConverted).text, "10.000");
}

TEST_F(NoiseDialogTest, PlacedNoiseHasTheTypedSpread) {
    Open();
    // 50 ms of 1 us samples are 50,000 values; the start at 10 ms puts them at 10,000 to 59,999,
    // and both neighbours must keep their 0.5.
    Period("50");
    dialog->SelectionChanged(D::kIdAmplitudeUnit, D::kUnitPeakToPeak);
    Type(D::kIdAmplitude, "660"); // 100 mV rms
    dialog->Clicked(ShapeDialog::kIdCreate);
    Type(ShapeDialog::kIdEditStart, "10");
    dialog->Clicked(ShapeDialog::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[9'999], 0.5);
    EXPECT_EQ(samples[60'000], 0.5);
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 10'000; i < 60'000; ++i) {
        // Add puts the noise on top of the 0.5 already there.
        const double v = samples[i] - 0.5;
        sum += v;
        squares += v * v;
    }
    const double mean = sum / 50'000;
    // The mean of 50,000 independent values with a spread of 0.1 V scatters by about 0.1 /
    // sqrt(50,000) = 0.00045 V, well inside the tolerance.
    EXPECT_NEAR(mean, 0.0, 0.005);
    EXPECT_NEAR(std::sqrt(squares / 50'000 - mean * mean), 0.1, 0.005);
}

TEST_F(NoiseDialogTest, SettingsKeepSigmaAndReopenInRms) {
    // The block holds nanoseconds and volts: 0.0025 V shows as 2.500 mV rms and 2.5 * 6.6 = 16.500
    // mV p-p.
    settings = NoiseSettings{2'000'000, kUnitMs, 0.0025};
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "2");
    EXPECT_EQ(S(D::kIdAmplitude).text, "2.500");
    EXPECT_EQ(S(D::kIdAmplitudeUnit).selectedIndex, D::kUnitRms);
    EXPECT_EQ(S(D::kIdConverted).text, "16.500");
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);

    dialog->SelectionChanged(D::kIdAmplitudeUnit, D::kUnitPeakToPeak);
    Type(D::kIdAmplitude, "33");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.result, DialogResult::Ok);
    DialogSettings all = InitialDialogSettings();
    dialog->StoreSettings(all);
    EXPECT_EQ(+all.noise.period, 2'000'000);
    EXPECT_EQ(+all.noise.periodUnit, kUnitMs);
    EXPECT_DOUBLE_EQ(+all.noise.sigma, 0.005);

    // Reopened after a peak-to-peak entry: the rms value with "mV rms".
    settings = all.noise;
    Open();
    EXPECT_EQ(S(D::kIdAmplitude).text, "5.000");
    EXPECT_EQ(S(D::kIdAmplitudeUnit).selectedIndex, D::kUnitRms);
    EXPECT_EQ(S(D::kIdConvertedUnit).text, "mV p-p");
}

TEST_F(NoiseDialogTest, HasNoSketch) {
    Open();
    EXPECT_TRUE(dialog->Sketch().Lines().empty());
    EXPECT_TRUE(dialog->Sketch().Curve().IsEmpty());
}

} // namespace
} // namespace mrv
