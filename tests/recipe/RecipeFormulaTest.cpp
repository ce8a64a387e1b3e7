// The formula step gives the samples of the formula dialog driven by hand, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/FormulaDialog.h"
#include "recipe/RecipeBuild.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using S = ShapeDialog;

// 10 ms of 1 us samples, with a sine for v to read.
const std::string kBase = "timebase total=10ms sampling=1us\n"
                          "sine at=0 period=10ms cycle=1ms amplitude=2 offset=0 delay=0 "
                          "repeat=10\n";
// Goes unchanged to both the recipe and the dialog. It reads the samples underneath through v,
// calls noise and uses numbers with suffixes, so a difference between the two paths in any of
// these shows up in the result.
const char* const kExpression = "v*0.5 + 0.1*noise(3) + 2*sin(2*pi*1k*t)*exp(-t/2m)";

// The sizes are compared first because memcmp reads a.size() values from both. Comparing bits
// tells 0.0 from -0.0, which == would not.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(RecipeFormula, GivesTheSamplesOfTheDialogDrivenByHand) {
    RecipeOutcome base;
    ASSERT_TRUE(BuildRecipe(kBase, {}, base));
    RecipeOutcome outcome;
    ASSERT_TRUE(BuildRecipe(
        kBase + "formula at=2ms period=5ms mode=add expr=\"" + kExpression + "\"\n", {}, outcome))
        << outcome.messages.back().text;
    EXPECT_TRUE(outcome.messages.empty());

    // The dialog starts from the sine alone, as the formula step does, because v reads the samples
    // already there.
    std::vector<double> samples = base.samples;
    samples.resize(kMaxSamples);
    ShapeDialogRequest request;
    // Taken after the resize, which may move the buffer. The dialog's result comes back through
    // this pointer.
    request.samples = samples.data();
    request.sampleCount = 10'000;
    // Times are in nanoseconds: 10'000'000 / 1'000 gives the 10'000 samples above.
    request.totalTime = 10'000'000;
    request.samplingTime = 1'000;
    test::ScriptedHost host;
    FormulaDialog dialog(host, request, {});
    dialog.SetRect(S::kIdPreview, Rect{244, 78, 698, 417});
    dialog.Open();
    // With the unit set to ms, the "2" typed next means 2 ms, as in at=2ms.
    dialog.SelectionChanged(S::kIdEditStartUnit, kUnitMs);
    dialog.TextChanged(S::kIdEditStart, "2");
    dialog.SelectionChanged(S::kIdPeriodUnit, kUnitMs);
    dialog.TextChanged(S::kIdPeriod, "5");
    dialog.TextChanged(FormulaDialog::kIdExpression, kExpression);
    // Create computes the shape; Add then merges it into the samples, as mode=add does, and closes
    // the dialog with Ok.
    dialog.Clicked(S::kIdCreate);
    dialog.Clicked(S::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    // Drops the padding, since SameBits also compares the sizes.
    samples.resize(10'000);

    EXPECT_TRUE(SameBits(outcome.samples, samples));
    // Without this, a formula that had no effect on either side would pass.
    EXPECT_FALSE(SameBits(outcome.samples, base.samples));
}

TEST(RecipeFormula, ALeftOutExpressionIsTheLastOneAndProblemsAreErrors) {
    RecipeOutcome twice;
    // The second step gives neither at= nor expr=. It starts where the first ended, at sample
    // 1000, and i counts from 0 again, so sample 1000 is 0 and sample 1999 is 999. The exact 999
    // at sample 999 also shows that the default mode replaces the sine.
    ASSERT_TRUE(
        BuildRecipe(kBase + "formula at=0 period=1ms expr=\"i\"\nformula period=1ms\n", {}, twice));
    EXPECT_EQ(twice.samples[999], 999.0);
    EXPECT_EQ(twice.samples[1000], 0.0);
    EXPECT_EQ(twice.samples[1999], 999.0);

    struct Case {
        const char* step;
        const char* error;
    };
    // Whole messages, some carrying the dialog's own Japanese text. Characters count from 1, which
    // puts the f of 2*sin(2*pi*f*t) at 12. With 1 us samples, t - 10u is zero at i = 10. The first
    // case fails because no earlier formula step has left an expression to reuse.
    const Case cases[] = {
        {"formula at=0 period=1ms",
         "formula: expr= is needed: an expression of t, T, x, i, N, dt and v (see the README)"},
        {"formula at=0 period=1ms expr=\"2*sin(2*pi*f*t)\"",
         "formula: expr is not valid at character 12: \"f\" という名前はありません"},
        {"formula at=0 period=1ms expr=\"1/(t - 10u)\"",
         "formula: 数式の値が数値になりません。\n最初の位置: t = 10 uS（i = 10）"},
        {"formula at=0 period=1ms expr=\"t\" level=1",
         "formula: unknown word 'level'; its words are at, period, mode, expr"},
    };
    for (const Case& c : cases) {
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(kBase + c.step + "\n", {}, outcome)) << c.step;
        ASSERT_FALSE(outcome.messages.empty()) << c.step;
        EXPECT_EQ(outcome.messages.back().line, 3) << c.step;
        EXPECT_EQ(outcome.messages.back().text, c.error) << c.step;
        // The sine before the step succeeded, yet a failed build hands out no samples at all.
        EXPECT_TRUE(outcome.samples.empty()) << c.step;
    }
}

} // namespace
} // namespace mrv
