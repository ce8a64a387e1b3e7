// The modify step: the modification dialog's copy and operations, in the order of the words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/ModifyDialog.h"
#include "recipe/RecipeBuild.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using D = ModifyDialog;

// 100 ms / 1 us.
constexpr uint32_t kCount = 100'000;
// 100 ms of 1 us samples rising from -5 V to +5 V.
const std::string kBase = "timebase total=100ms sampling=1us\n"
                          "ramp at=0 period=100ms initial=-5 final=5\n";

TEST(RecipeModify, GivesTheSamplesOfTheDialogDrivenByHand) {
    RecipeOutcome base;
    ASSERT_TRUE(BuildRecipe(kBase, {}, base));
    RecipeOutcome outcome;
    // Copies 10 to 30 ms onto 50 to 70 ms. The piece runs from about -4 to -2 V; doubling and
    // shifting give about -8.5 to -4.5 V, removing the DC part centres it to about -2 to +2 V, and
    // the limits cut it to -0.25 to 1 V before it is added.
    ASSERT_TRUE(BuildRecipe(kBase + "modify copy=10ms period=20ms at=50ms amplify=2 shift=-0.5 "
                                    "remove-dc upper-limit=1 lower-limit=-0.25 mode=add\n",
                            {}, outcome));
    EXPECT_TRUE(outcome.messages.empty());

    std::vector<double> samples = base.samples;
    samples.resize(kMaxSamples);
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = kCount;
    request.totalTime = 100'000'000;
    request.samplingTime = 1'000;
    // In nanoseconds, the end of the ramp, which was the last span drawn. The test then types its
    // own edit start.
    request.proposedStart = 100'000'000;
    test::ScriptedHost host;
    D dialog(host, request, InitialDialogSettings().modify);
    dialog.SetRect(ShapeDialog::kIdPreview, Rect{244, 78, 698, 417});
    dialog.Open();
    dialog.SelectionChanged(D::kIdCopyStartUnit, kUnitMs);
    dialog.TextChanged(D::kIdCopyStart, "10");
    dialog.SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitMs);
    dialog.TextChanged(ShapeDialog::kIdPeriod, "20");
    dialog.SelectionChanged(ShapeDialog::kIdEditStartUnit, kUnitMs);
    dialog.TextChanged(ShapeDialog::kIdEditStart, "50");
    // The copy is taken once its start and length are set, and the operations below then work on
    // that copy.
    dialog.Clicked(D::kIdCopy);
    // Listed in the order of the words in the recipe, since each operation works on the result of
    // the one before. An edit of 0 marks an operation that takes no value.
    const struct {
        int32_t radio;
        int32_t edit;
        const char* value;
    } operations[] = {{D::kIdAmplify, D::kIdFactor, "2"},
                      {D::kIdShift, D::kIdShiftValue, "-0.5"},
                      {D::kIdRemoveDc, 0, ""},
                      {D::kIdUpperLimit, D::kIdUpperValue, "1"},
                      {D::kIdLowerLimit, D::kIdLowerValue, "-0.25"}};
    for (const auto& o : operations) {
        // Reports the state of the whole radio group each time, so that the button of the previous
        // operation is off before the new one is clicked.
        for (int32_t id : D::kOperationRadios) {
            dialog.ReadChecked(id, id == o.radio);
        }
        dialog.Clicked(o.radio);
        if (o.edit != 0) {
            dialog.TextChanged(o.edit, o.value);
        }
        dialog.Clicked(D::kIdExecute);
    }
    // The counterpart of mode=add. Until then the operations have been changing the copy.
    dialog.Clicked(ShapeDialog::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_TRUE(host.messages.empty());

    ASSERT_EQ(outcome.samples.size(), kCount);
    EXPECT_EQ(std::memcmp(outcome.samples.data(), samples.data(), kCount * sizeof(double)), 0);
    // Sample 60'000 is inside the target span and must change; 49'999 is the last one before it
    // and must not.
    EXPECT_NE(outcome.samples[60'000], base.samples[60'000]);
    EXPECT_EQ(outcome.samples[49'999], base.samples[49'999]);
    // The values used are kept as the dialog's settings, as after work by hand.
    EXPECT_EQ(outcome.dialogs.modify.factor, 2.0);
    // The end of the span: 50 ms + 20 ms at 1 us per sample.
    EXPECT_EQ(outcome.header.viewState.cursorIndex, 70'000u);
}

TEST(RecipeModify, OperationsApplyInTheOrderOfTheWords) {
    // Clipping at 0 V and then shifting is not shifting and then clipping.
    RecipeOutcome a;
    RecipeOutcome b;
    ASSERT_TRUE(
        BuildRecipe(kBase + "modify copy=0 period=100ms at=0 upper-limit=0 shift=1\n", {}, a));
    ASSERT_TRUE(
        BuildRecipe(kBase + "modify copy=0 period=100ms at=0 shift=1 upper-limit=0\n", {}, b));
    // The ramp ends at +5 V. Limited to 0 and then shifted it gives 1; shifted to 6 and then
    // limited it gives 0.
    EXPECT_EQ(a.samples[kCount - 1], 1.0);
    EXPECT_EQ(b.samples[kCount - 1], 0.0);
}

// Here both adjustments share one message, while the dc step gives one for each. A modify step
// without operations is a plain copy.
TEST(RecipeModify, CopySnappingWarnsAndBadWordsAreErrorsOnTheirLine) {
    RecipeOutcome snapped;
    ASSERT_TRUE(BuildRecipe(kBase + "modify copy=10.0005ms period=1.0015ms at=0\n", {}, snapped));
    ASSERT_EQ(snapped.messages.size(), 1u);
    EXPECT_EQ(snapped.messages[0].line, 3);
    EXPECT_EQ(snapped.messages[0].text,
              "modify: copy adjusted to whole sampling times: 10.0005 mS -> 10 mS; period "
              "adjusted to whole sampling times: 1.0015 mS -> 1.001 mS");

    // copy=100ms fails because it is the end of the waveform, leaving nothing to copy. remove-dc
    // is a bare word, so even a well-formed value is refused.
    const struct {
        const char* step;
        const char* text;
    } errors[] = {
        {"modify copy=0 period=1ms at=0 amplify=two", "modify: amplify=two is not valid"},
        {"modify copy=0 period=1ms at=0 remove-dc=1", "modify: remove-dc takes no value"},
        {"modify copy=100ms period=1ms at=0", "modify: copy=100ms is not valid"},
        {"modify copy=0 period=1ms at=0 invert", "unknown word 'invert'"},
    };
    for (const auto& e : errors) {
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(kBase + e.step + "\n", {}, outcome)) << e.step;
        ASSERT_FALSE(outcome.messages.empty());
        // Two lines of base recipe come first.
        EXPECT_EQ(outcome.messages.back().line, 3) << e.step;
        EXPECT_NE(outcome.messages.back().text.find(e.text), std::string::npos)
            << e.step << "\n"
            << outcome.messages.back().text;
    }
}

} // namespace
} // namespace mrv
