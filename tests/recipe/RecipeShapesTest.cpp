// A recipe step gives the samples of its dialog's model driven by hand with the same values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DcDialog.h"
#include "dialogs/ExpDialog.h"
#include "dialogs/NoiseDialog.h"
#include "dialogs/PulseDialog.h"
#include "dialogs/RampDialog.h"
#include "dialogs/ShapeDialogFactory.h"
#include "dialogs/SineDialog.h"
#include "recipe/RecipeBuild.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using S = ShapeDialog;

// 100 ms of 1 us samples.
constexpr uint32_t kCount = 100'000;
const char* const kTimebase = "timebase total=100ms sampling=1us\n";

// One thing a user does in a dialog.
struct Act {
    // The kind decides which calls ByHand makes and which of the two fields below it reads.
    enum Kind { Select, Type, Radio } kind;
    int32_t id;
    std::string text; // Type
    int32_t index;    // Select: the list item; Radio: the other radio of the pair
};
Act Sel(int32_t id, int32_t index) {
    return {Act::Select, id, "", index};
}
Act Typ(int32_t id, const std::string& text) {
    return {Act::Type, id, text, 0};
}
// Both radios of the pair are named because ByHand reports the new state of each before the click.
Act Rad(int32_t id, int32_t other) {
    return {Act::Radio, id, "", other};
}

// One shape told twice: as recipe text in step, and as the acts and final button that should give
// the same samples. The button has to agree with the step's mode, as mode=add goes with kIdAdd and
// a step without a mode with kIdReplace.
struct ShapeCase {
    const char* name;
    const char* step;
    ShapeDialogKind kind;
    std::vector<Act> acts;
    int32_t button;
};

// The samples after the model of `kind`, opened on a new waveform, has been driven by acts
// and its combine button pressed.
std::vector<double> ByHand(const ShapeCase& c) {
    // The buffer has room for kMaxSamples although the request counts only kCount of them. It is
    // cut to kCount at the end so that its size equals the recipe's.
    std::vector<double> samples(kMaxSamples, 0.0);
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = kCount;
    // Times are in nanoseconds: 100'000'000 / 1'000 gives the 100'000 samples of kCount.
    request.totalTime = 100'000'000;
    request.samplingTime = 1'000;
    test::ScriptedHost host;
    std::unique_ptr<ShapeDialog> dialog =
        MakeShapeDialog(c.kind, host, request, InitialDialogSettings());
    dialog->SetRect(S::kIdPreview, Rect{244, 78, 698, 417});
    dialog->SetRect(S::kIdSketch, Rect{25, 88, 205, 208});
    // Noise is seeded from the clock, so the clock is fixed at the number the noise case gives as
    // seed=. With the real time the two spans could not agree. The cast relies on this kind being
    // made as a NoiseDialog.
    if (c.kind == ShapeDialogKind::Noise) {
        static_cast<NoiseDialog&>(*dialog).SetClock([] { return int64_t{1'700'000'000}; });
    }
    dialog->Open();
    // The acts run in the order listed, and the cases pick a unit before they type the number that
    // is meant in it.
    for (const Act& a : c.acts) {
        if (a.kind == Act::Select) {
            dialog->SelectionChanged(a.id, a.index);
        } else if (a.kind == Act::Type) {
            dialog->TextChanged(a.id, a.text);
        } else {
            // The chosen radio is reported as on and its partner as off before the click, so the
            // dialog never sees a click with both radios still in their old state.
            dialog->ReadChecked(a.id, true);
            dialog->ReadChecked(a.index, false);
            dialog->Clicked(a.id);
        }
    }
    // The shape is created first and only then combined into the waveform by the case's button.
    dialog->Clicked(S::kIdCreate);
    dialog->Clicked(c.button);
    // This cannot be an ASSERT, which returns without a value and so does not compile in a
    // function that returns a vector.
    EXPECT_EQ(host.result, DialogResult::Ok) << c.name;
    samples.resize(kCount);
    return samples;
}

// Noise has to stay the last case: the clock test below takes it with back().
std::vector<ShapeCase> Cases() {
    using Sn = SineDialog;
    using Pu = PulseDialog;
    using N = NoiseDialog;
    return {
        {"sine in phase mode",
         "sine at=2ms period=10ms cycle=1ms amplitude=2.5 offset=0.5 phase=45 repeat=3",
         ShapeDialogKind::Sine,
         {Rad(Sn::kIdPhaseRadio, Sn::kIdDelayRadio), Sel(S::kIdEditStartUnit, kUnitMs),
          Typ(S::kIdEditStart, "2"), Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "10"),
          Sel(Sn::kIdCycleUnit, kUnitMs), Typ(Sn::kIdCycle, "1"), Typ(Sn::kIdAmplitude, "2.5"),
          Typ(Sn::kIdOffset, "0.5"), Typ(Sn::kIdPhase, "45"), Typ(Sn::kIdRepeat, "3")},
         S::kIdReplace},
        {"sine with a delay",
         "sine period=50ms t1=7us v1=-1 t0=-3us repeat=100000 mode=add",
         ShapeDialogKind::Sine,
         {Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "50"), Sel(Sn::kIdCycleUnit, kUnitUs),
          Typ(Sn::kIdCycle, "7"), Typ(Sn::kIdAmplitude, "-1"), Typ(Sn::kIdOffset, "0"),
          Sel(Sn::kIdDelayUnit, kUnitUs), Typ(Sn::kIdDelay, "-3"), Typ(Sn::kIdRepeat, "100000")},
         S::kIdAdd},
        {"pulse from a start level",
         "pulse at=0 period=20ms rise=100us high=1ms fall=200us low=700us high-level=5 "
         "low-level=-1 start-level=2 repeat=4",
         ShapeDialogKind::Pulse,
         {Rad(Pu::kIdVoltageRadio, Pu::kIdTimeRadio), Sel(S::kIdEditStartUnit, kUnitNs),
          Typ(S::kIdEditStart, "0"), Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "20"),
          Sel(Pu::kIdT1Unit, kUnitUs), Typ(Pu::kIdT1, "100"), Sel(Pu::kIdT2Unit, kUnitMs),
          Typ(Pu::kIdT2, "1"), Sel(Pu::kIdT3Unit, kUnitUs), Typ(Pu::kIdT3, "200"),
          Sel(Pu::kIdT4Unit, kUnitUs), Typ(Pu::kIdT4, "700"), Typ(Pu::kIdV1, "5"),
          Typ(Pu::kIdV2, "-1"), Typ(Pu::kIdV0, "2"), Typ(Pu::kIdRepeat, "4")},
         S::kIdReplace},
        {"dc",
         "dc at=50ms period=10ms level=-3.25 mode=subtract",
         ShapeDialogKind::Dc,
         {Sel(S::kIdEditStartUnit, kUnitMs), Typ(S::kIdEditStart, "50"),
          Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "10"),
          Typ(DcDialog::kIdLevel, "-3.25")},
         S::kIdSubtract},
        {"ramp",
         "ramp at=1ms period=30ms initial=-2 final=7",
         ShapeDialogKind::Ramp,
         {Sel(S::kIdEditStartUnit, kUnitMs), Typ(S::kIdEditStart, "1"),
          Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "30"),
          Typ(RampDialog::kIdInitial, "-2"), Typ(RampDialog::kIdFinal, "7")},
         S::kIdReplace},
        {"exp",
         "exp at=0 period=40ms v0=5 v1=-1 tau=3ms",
         ShapeDialogKind::Exp,
         {Sel(S::kIdEditStartUnit, kUnitNs), Typ(S::kIdEditStart, "0"),
          Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "40"), Typ(ExpDialog::kIdInitial, "5"),
          Typ(ExpDialog::kIdFinal, "-1"), Sel(ExpDialog::kIdTauUnit, kUnitMs),
          Typ(ExpDialog::kIdTau, "3")},
         S::kIdReplace},
        {"noise peak to peak",
         "noise at=0 period=100ms p-p=66mV seed=1700000000",
         ShapeDialogKind::Noise,
         {Sel(S::kIdEditStartUnit, kUnitNs), Typ(S::kIdEditStart, "0"),
          Sel(S::kIdPeriodUnit, kUnitMs), Typ(S::kIdPeriod, "100"),
          Sel(N::kIdAmplitudeUnit, N::kUnitPeakToPeak), Typ(N::kIdAmplitude, "66")},
         S::kIdReplace},
    };
}

// Comparing bytes is stricter than comparing doubles, since it tells 0.0 from -0.0. The sizes are
// compared first, so memcmp never reads past the shorter vector.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(RecipeShapes, EachStepGivesTheSamplesOfItsDialogDrivenByHand) {
    for (const ShapeCase& c : Cases()) {
        RecipeOutcome outcome;
        ASSERT_TRUE(BuildRecipe(std::string(kTimebase) + c.step + "\n", {}, outcome))
            << c.name << ": " << (outcome.messages.empty() ? "" : outcome.messages.back().text);
        // The streamed text is evaluated only when the expectation fails, that is when there is a
        // message, so messages[0] is not read from an empty list.
        EXPECT_TRUE(outcome.messages.empty()) << c.name << ": " << outcome.messages[0].text;
        const std::vector<double> expected = ByHand(c);
        ASSERT_EQ(outcome.samples.size(), kCount) << c.name;
        // Wrapping the comparison in a bool keeps a failure from printing two vectors of 100,000
        // values.
        EXPECT_TRUE(SameBits(outcome.samples, expected)) << c.name;
        // A shape, not a waveform left at zero by a step that did nothing.
        int nonZero = 0;
        for (const double v : outcome.samples) {
            nonZero += v != 0.0;
        }
        // The bound is far below what a working step leaves: the dc case alone sets 10 ms, which
        // is 10,000 samples, to a level other than zero.
        EXPECT_GT(nonZero, 1000) << c.name;
    }
}

TEST(RecipeShapes, LeftOutWordsKeepWhatTheDialogRemembersAndTheEditStartFollowsTheCursor) {
    // The second dc has no level, at or period: the dialog offers the first one's values and
    // the cursor stands where the first span ended, as in the windows.
    RecipeOutcome outcome;
    ASSERT_TRUE(
        BuildRecipe(std::string(kTimebase) + "dc period=10ms level=1.5\ndc\n", {}, outcome));
    // The first dc fills samples 0 to 9,999. The second starts at 10,000 and takes over the 10 ms
    // and the 1.5, so the level runs up to 19,999 and the cursor ends on 20,000.
    for (uint32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(outcome.samples[i], i < 20'000 ? 1.5 : 0.0) << i;
    }
    // EXPECT_EQ takes its arguments by reference. The unary plus makes a plain value first, so no
    // reference is bound to the field itself.
    EXPECT_EQ(+outcome.dialogs.dc.level, 1.5);
    EXPECT_EQ(+outcome.dialogs.dc.period, 10'000'000);
    EXPECT_EQ(+outcome.header.viewState.cursorIndex, 20'000u);
    // The counter goes up once for each of the two dc steps and not for the timebase line.
    EXPECT_EQ(outcome.header.editCounter, 2);
}

TEST(RecipeShapes, NoiseWithoutSeedTakesTheClockAndSaysWhichSeedGivesItAgain) {
    RecipeOptions options;
    // This is the same second that ByHand gives its noise dialog, which lets the two be compared
    // below.
    options.noiseClock = [] { return int64_t{1'700'000'000}; };
    RecipeOutcome clocked;
    ASSERT_TRUE(
        BuildRecipe(std::string(kTimebase) + "noise at=0 period=100ms p-p=66\n", options, clocked));
    // The step succeeds, yet it leaves one warning on its line, and that names the seed with which
    // the same noise can be made again.
    ASSERT_EQ(clocked.messages.size(), 1u);
    EXPECT_TRUE(clocked.messages[0].warning);
    EXPECT_EQ(clocked.messages[0].line, 2);
    EXPECT_NE(clocked.messages[0].text.find("seed=1700000000"), std::string::npos);

    // Only the acts of this case are used, not its step. Here p-p=66 has no unit where the case's
    // step writes 66mV, so the test also holds the bare number to millivolts.
    const ShapeCase noise = Cases().back();
    EXPECT_TRUE(SameBits(clocked.samples, ByHand(noise)));

    // Another seed has to change the samples, otherwise the match above would prove nothing about
    // the clock.
    RecipeOutcome other;
    ASSERT_TRUE(
        BuildRecipe(std::string(kTimebase) + "noise at=0 period=100ms p-p=66 seed=1\n", {}, other));
    EXPECT_FALSE(SameBits(clocked.samples, other.samples));
}

} // namespace
} // namespace mrv
