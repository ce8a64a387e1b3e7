// What a recipe says when it cannot be run, or when the dialogs adjusted a value: the line of
// the step, and the words and values concerned.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "recipe/RecipeBuild.h"

namespace mrv {
namespace {

// One recipe that must fail, and where and how it must say so.
struct ErrorCase {
    const char* recipe;
    // Counted from 1 over all lines of the recipe.
    int32_t line;
    const char* text; // a piece of the message
};

// Runs each recipe through BuildRecipe and checks the last message. Many cases sit right at a
// limit, so a changed limit shows up here.
TEST(RecipeMessages, AnErrorNamesTheLineOfItsStepAndWhy) {
    const std::vector<ErrorCase> cases{
        // Blank and comment lines still count.
        {"# a bench\n\ntimebase total=25ms\n  # shapes\nsine period=1ms cycle=50ns amplitude=1", 5,
         "sine: cycle=50ns is not valid: at least 4 sampling times"},
        {"timebase total=25ms\r\nexp period=1ms initial=1 final=0", 2,
         "exp: tau= is needed: a time constant above 0"},
        {"timebase total=25ms\ndc period=1ms level=1 at=25ms", 2, "dc: at=25ms is not valid"},
        {"timebase total=25ms\ndc period=26ms level=1", 2, "dc: period=26ms is not valid"},
        {"timebase total=25ms\ndc period=25ms level=1\ndc level=2", 3,
         "dc: at= is needed: the last span ended at 25 mS, and the edit start must be from 0"},
        {"timebase total=25ms\ndc period=1 level=1", 2, "period=1 needs a unit: ns, us, ms or s"},
        {"timebase total=25ms\ndc period=1h level=1", 2, "'h' is not a unit here"},
        {"timebase total=25ms\ndc period=1ms level=1V", 2, "dc: level=1V is not valid"},
        {"timebase total=25ms\nramp period=1ms initial=2 final=2", 2,
         "ramp: initial=2 is not valid"},
        {"timebase total=25ms\nsine period=1ms cycle=1ms v1=1 t0=0 phase=10", 2,
         "give delay= or phase=, not both"},
        {"timebase total=25ms\nnoise period=1ms rms=1 p-p=2", 2, "give rms= or p-p=, not both"},
        {"timebase total=25ms\nnoise period=1ms rms=1 seed=4294967296", 2, "seed=4294967296"},
        {"timebase total=25ms\npulse period=1ms rise=0 high=0 fall=0 low=0 v1=1 v2=0 v0=0.5", 2,
         "one cycle (rise+high+fall+low) must last at least one sampling time"},
        {"timebase total=25ms\ndc period=1ms level=1 mode=divide", 2, "mode=divide"},
        {"timebase total=25ms\ndc period=1ms level=1 colour=red", 2, "unknown word 'colour'"},
        {"timebase total=25ms\ndc period=1ms level", 2, "level needs a value"},
        {"timebase total=25ms\nsquare period=1ms", 2, "unknown step 'square'"},
        {"dc period=1ms level=1", 1, "a timebase step must come first"},
        {"timebase total=25ms\ntimebase total=50ms", 2, "the timebase is set once"},
        {"# nothing\n\n", 1, "the recipe has no timebase step"},
        {"timebase total=26214401ns", 1,
         "has no exact sampling time (a multiple of 100 ns giving 20 to 262144 samples); the "
         "dialog offers 26.2144 mS (262144 x 100 nS)"},
        {"timebase total=26214501ns", 1,
         "the dialog offers 26.2144 mS (131072 x 200 nS) or 26.2146 mS (131073 x 200 nS)"},
        {"timebase total=1us", 1, "total=1us is outside the limits, from 2 uS"},
        {"timebase total=31h", 1, "outside the limits"},
        {"timebase sampling=150ns count=1000", 1,
         "not a multiple of 100 ns; the dialog offers 100 uS (1000 x 100 nS) or 200 uS"},
        {"timebase sampling=1s count=100", 1, "'s' is not a unit here: ns, us or ms"},
        {"timebase sampling=100ns count=262145", 1, "count=262145 is outside the limits"},
        {"timebase total=1ms sampling=300ns", 1, "not a whole number of sampling=300ns"},
        {"timebase total=1ms count=10", 1, "give total=, total= with sampling="},
        {"timebase total=25ms\noutput count=0", 2, "count=0 is not a whole count from 1 to 256"},
        {"timebase total=25ms\noutput trigger=manual", 2,
         "trigger=manual is not remote or external"},
        {"timebase total=25ms\nnote=\"123456789\"", 2, "longer than the file's 8 bytes"},
        {"timebase total=25ms\nnote=\" pad\"", 2, "blanks at its ends"},
        {"timebase total=25ms\nnote=\"caf\xC3\xA9\"", 2, "outside printable ASCII"},
        {"timebase total=25ms\nnote=\"open", 2, "a quoted value is not closed"},
        {"timebase total=25ms\ndc period=1ms =1", 2, "has no name before '='"},
        {"timebase total=25ms\ndc period=1ms period=2ms", 2, "'period' is given twice"},
    };
    for (const ErrorCase& c : cases) {
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(c.recipe, {}, outcome)) << c.recipe;
        ASSERT_FALSE(outcome.messages.empty()) << c.recipe;
        // The error that stopped the build is the last message; warnings from earlier adjustments
        // may stand before it.
        const RecipeMessage& error = outcome.messages.back();
        EXPECT_FALSE(error.warning) << c.recipe;
        EXPECT_EQ(error.line, c.line) << c.recipe << "\n" << error.text;
        EXPECT_NE(error.text.find(c.text), std::string::npos) << c.recipe << "\n" << error.text;
    }
}

// A value off the sampling grid does not fail the build. It is moved onto the grid, and a warning
// carries both values.
TEST(RecipeMessages, SnappedValuesAreWarningsWithTheOldAndNewValue) {
    RecipeOutcome outcome;
    ASSERT_TRUE(BuildRecipe("timebase total=25ms sampling=1us\n"
                            "dc at=2.5us period=1.0015ms level=1\n"
                            "# the next one needs nothing snapped\n"
                            "dc at=2ms period=1ms level=2\n",
                            {}, outcome));
    const std::vector<RecipeMessage> expected{
        {2, true, "dc: period adjusted to whole sampling times: 1.0015 mS -> 1.001 mS"},
        {2, true, "dc: at adjusted to whole sampling times: 2.5 uS -> 2 uS"},
    };
    EXPECT_EQ(outcome.messages, expected);
    // The span went where the dialog put it after snapping: samples 2 .. 1002.
    EXPECT_EQ(outcome.samples[1], 0.0);
    // 2 us is sample 2, and 1.001 ms is 1001 samples, so the last one is 2 + 1001 - 1 = 1002.
    EXPECT_EQ(outcome.samples[2], 1.0);
    EXPECT_EQ(outcome.samples[1002], 1.0);
    EXPECT_EQ(outcome.samples[1003], 0.0);
    // The word "warning" follows the line number; an error has the step's name there directly.
    EXPECT_EQ(FormatRecipeMessage("bench.recipe", outcome.messages[0]),
              "bench.recipe:2: warning: dc: period adjusted to whole sampling times: 1.0015 mS "
              "-> 1.001 mS");
}

// Checks the sampling time chosen for each way of giving the timebase. With total= alone it is the
// smallest multiple of 100 ns that divides the total exactly into at most 262144 samples.
TEST(RecipeMessages, TimebaseWordsGiveTheDialogsExactSetting) {
    struct Case {
        const char* step;
        // Sampling time in units of 100 ns.
        uint32_t ticks;
        uint32_t count;
    };
    // 30 ms would need 300'000 samples at 100 ns, too many, so it takes 2 ticks and 150'000.
    // 26214500 ns is 262'145 ticks, which 2, 3 and 4 do not divide, so it takes 5 ticks and 52'429
    // samples. 1.5M is a minute and a half, and units may also be in capitals, as in 100NS.
    const std::vector<Case> cases{
        {"timebase total=25ms", 1, 250'000},
        {"timebase total=30ms", 2, 150'000},
        {"timebase total=26214500ns", 5, 52'429},
        {"timebase total=1.5M", 3'600, 250'000}, // 90 s: the smallest exact sampling time
        {"timebase total=25ms sampling=1us", 10, 25'000},
        {"timebase sampling=419.4304ms count=262144", 4'194'304, 262'144},
        {"timebase sampling=100NS count=20", 1, 20},
    };
    for (const Case& c : cases) {
        RecipeOutcome outcome;
        ASSERT_TRUE(BuildRecipe(c.step, {}, outcome))
            << c.step << ": " << outcome.messages.back().text;
        EXPECT_EQ(outcome.header.samplingTicks, c.ticks) << c.step;
        EXPECT_EQ(outcome.header.sampleCount, c.count) << c.step;
        // Starting from a 64-bit 100 keeps the whole product in 64 bits. The 4'194'304 x 262'144
        // case is far beyond 32.
        EXPECT_EQ(outcome.header.totalTime, int64_t{100} * c.ticks * c.count) << c.step;
    }
}

TEST(RecipeMessages, OutputAndNoteGoIntoTheHeader) {
    RecipeOutcome outcome;
    // Starting with a byte order mark, as some editors save UTF-8.
    ASSERT_TRUE(BuildRecipe("\xEF\xBB\xBFnote=\"bench #1\"  # the comment starts here\n"
                            "timebase total=25ms\n"
                            "output trigger=external edge=falling mode=repeat count=256\n"
                            "output count=12\n",
                            {}, outcome));
    // The # inside the quotes belongs to the note, while the one after them starts a comment. The
    // text is exactly 8 bytes, the longest a note may be. The note step also comes before the
    // timebase, which shape steps may not.
    EXPECT_EQ(outcome.header.noteText, "bench #1");
    // The second output step gives just count=, so the trigger, edge and mode of the first must
    // still hold, with 12 in place of 256.
    const OutputSettings o = outcome.header.outputSettings;
    EXPECT_EQ(o.triggerSource, kTriggerSourceExternal);
    EXPECT_EQ(o.triggerEdge, kTriggerEdgeFalling);
    EXPECT_EQ(o.outputMode, kOutputModeRepeat);
    EXPECT_EQ(+o.repeatCount, 12);
}

} // namespace
} // namespace mrv

namespace mrv {
namespace {

// Keeps the documented example working: it is cut out of the README and must build with neither an
// error nor a warning.
TEST(RecipeMessages, TheReadmeExampleRunsWithoutAWord) {
    std::ifstream readme(std::string(MRV_SOURCE_DIR) + "/README.md");
    std::string line;
    std::string recipe;
    // Turns true at the sentence that introduces the example. Indented lines before it are
    // ignored.
    bool inExample = false;
    while (std::getline(readme, line)) {
        if (line.find("A complete example") != std::string::npos) {
            inExample = true;
        } else if (inExample && line.rfind("The format:", 0) == 0) {
            break;
        } else if (inExample && line.rfind("    ", 0) == 0) {
            // Takes off the four blanks of the indent. Lines without them, blank ones included,
            // are dropped, so line numbers in a message count within the collected text and not
            // within the README.
            recipe += line.substr(4) + "\n";
        }
    }
    // Stops here if the README cannot be read or its marker sentences were reworded, as the recipe
    // would then be empty or incomplete.
    ASSERT_NE(recipe.find("timebase"), std::string::npos);
    RecipeOutcome outcome;
    EXPECT_TRUE(BuildRecipe(recipe, {}, outcome));
    // The first message is read only when the check fails, so an empty list is not indexed.
    EXPECT_TRUE(outcome.messages.empty()) << outcome.messages[0].text;
}

} // namespace
} // namespace mrv
