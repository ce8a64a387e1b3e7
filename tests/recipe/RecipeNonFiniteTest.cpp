// No step writes a sample that is no number: a combine or a modification that would is
// refused on its line with the first such time, and the recipe writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "recipe/RecipeBuild.h"

namespace mrv {
namespace {

const std::string kBase = "timebase total=1ms sampling=1us\n";

// The sums in the cases pass the largest double, about 1.8e308: 1e308 + 1e308 does, and so does
// 1e200 * 1e200. The ramp fails at its very first sample because 1.7e308 - -1.7e308 is already
// infinite, and infinity times index 0 is no number.
TEST(RecipeNonFinite, ACombineOrModificationThatOverflowsIsRefusedWithItsFirstTime) {
    const struct {
        const char* name;
        std::string steps;
        std::string message; // the last message, whole
    } cases[] = {
        {"DcAddedTwice",
         "dc at=0 period=1ms level=1e308\ndc at=500us period=500us level=1e308 mode=add\n",
         "dc: 合成の結果の値が数値になりません。\n最初の位置: t = 500 uS（i = 500）"},
        {"SubtractedFromItsNegative",
         "dc at=0 period=1ms level=-1e308\ndc at=250us period=10us level=1e308 mode=subtract\n",
         "dc: 合成の結果の値が数値になりません。\n最初の位置: t = 250 uS（i = 250）"},
        {"Multiplied",
         "dc at=0 period=1ms level=1e200\ndc at=1us period=10us level=1e200 mode=multiply\n",
         "dc: 合成の結果の値が数値になりません。\n最初の位置: t = 1 uS（i = 1）"},
        {"RampAcrossTheWholeRange", "ramp at=0 period=1ms initial=-1.7e308 final=1.7e308\n",
         "ramp: 合成の結果の値が数値になりません。\n最初の位置: t = 0 nS（i = 0）"},
        {"ExponentialAcrossTheWholeRange",
         // The first sample is the initial level itself.
         "exp at=100us period=100us initial=1e308 final=-1e308 tau=10us\n",
         "exp: 合成の結果の値が数値になりません。\n最初の位置: t = 101 uS（i = 101）"},
        {"AmplifiedCopy",
         "dc at=0 period=1ms level=1e300\nmodify copy=200us period=100us at=0 amplify=1e10\n",
         "modify: 修正の結果の値が数値になりません。\n最初の位置: t = 200 uS（i = 200）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(kBase + c.steps, {}, outcome));
        ASSERT_FALSE(outcome.messages.empty());
        EXPECT_FALSE(outcome.messages.back().warning);
        EXPECT_EQ(outcome.messages.back().text, c.message);
        const int32_t lastLine = c.steps.find('\n') + 1 == c.steps.size() ? 2 : 3;
        EXPECT_EQ(outcome.messages.back().line, lastLine);
    }
}

// 8e307 doubled is 1.6e308, and 1.1 times that is 1.76e308, just under the largest double.
// Doubling is exact, so the expected product rounds once, as the amplified samples do.
TEST(RecipeNonFinite, LargeButFiniteResultsAreKept) {
    RecipeOutcome outcome;
    ASSERT_TRUE(BuildRecipe(kBase + "dc at=0 period=1ms level=8e307\n"
                                    "dc at=0 period=1ms level=8e307 mode=add\n"
                                    "modify copy=0 period=1ms at=0 amplify=1.1\n",
                            {}, outcome))
        << (outcome.messages.empty() ? "" : outcome.messages.back().text);
    ASSERT_EQ(outcome.samples.size(), 1'000u);
    EXPECT_EQ(outcome.samples[0], 8e307 * 2 * 1.1);
    EXPECT_EQ(outcome.samples[999], 8e307 * 2 * 1.1);
}

} // namespace
} // namespace mrv
