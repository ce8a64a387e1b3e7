// A recipe read a piece at a time: each step runs as its line comes in, so a file that is not
// a recipe stops at its first line, an endless one at the size limit, and any cut of the bytes
// into pieces builds what the whole text builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "recipe/RecipeBuild.h"

namespace mrv {
namespace {

// Gives text in pieces of at most `piece` bytes, counting the calls.
struct PieceSource {
    std::string text;
    size_t piece = 1;
    size_t at = 0;
    int calls = 0;
    RecipeSource Source() {
        return [this](char* buffer, size_t size) {
            ++calls;
            const size_t n = std::min({size, piece, text.size() - at});
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        };
    }
};

TEST(RecipeReader, AnyCutIntoPiecesBuildsWhatTheWholeTextBuilds) {
    const std::string texts[] = {
        "timebase total=1ms\ndc period=1ms level=2\n",
        "\xEF\xBB\xBFtimebase total=1ms\r\nramp period=1ms initial=0 final=1\r\nnote=x", // no \n
        "# only a comment\n\n",
        "timebase total=1ms\ndc period=1ms level=2\nsine cycle=\"unclosed\n",
        "timebase total=1ms\n\n\ndc at=2ms period=1ms level=2\n",
        "",
    };
    for (const std::string& text : texts) {
        RecipeOutcome whole;
        const bool wholeBuilt = BuildRecipe(text, {}, whole);
        for (const size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{65536}}) {
            PieceSource source{text, piece};
            RecipeOutcome pieces;
            EXPECT_EQ(BuildRecipeFrom(source.Source(), {}, pieces), wholeBuilt) << text;
            EXPECT_EQ(pieces.messages, whole.messages) << text << " in pieces of " << piece;
            EXPECT_EQ(pieces.samples, whole.samples) << text;
        }
    }
}

TEST(RecipeReader, ReadingStopsAtTheFirstRefusedLineOrAtTheLimit) {
    // A megabyte of data lines: only the first piece is read.
    std::string data;
    while (data.size() < (size_t{4} << 20)) {
        data += "0.125,0.25\n";
    }
    PieceSource source{data, size_t{1} << 20};
    RecipeOutcome outcome;
    EXPECT_FALSE(BuildRecipeFrom(source.Source(), {}, outcome));
    EXPECT_EQ(source.calls, 1);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].line, 1);

    // One line that never ends is refused once more than kMaxRecipeBytes have come.
    long given = 0;
    const RecipeSource endless = [&given](char* buffer, size_t size) {
        std::memset(buffer, '#', size);
        given += static_cast<long>(size);
        return static_cast<long>(size);
    };
    EXPECT_FALSE(BuildRecipeFrom(endless, {}, outcome));
    EXPECT_GT(given, static_cast<long>(kMaxRecipeBytes));
    EXPECT_LE(given, static_cast<long>(kMaxRecipeBytes) + 65536);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0],
              (RecipeMessage{1, false,
                             "the recipe is larger than 1 MiB: a recipe is a text of steps, one "
                             "a line"}));

    // A read error is an error on the line where it happened, never a shorter recipe.
    int calls = 0;
    const RecipeSource failing = [&calls](char* buffer, size_t size) -> long {
        if (calls++ > 0) {
            return -1;
        }
        const char text[] = "timebase total=1ms\ndc period=1ms level=2\ndc le";
        const size_t n = std::min(size, sizeof text - 1);
        std::memcpy(buffer, text, n);
        return static_cast<long>(n);
    };
    EXPECT_FALSE(BuildRecipeFrom(failing, {}, outcome));
    ASSERT_FALSE(outcome.messages.empty());
    EXPECT_EQ(outcome.messages.back(), (RecipeMessage{3, false, "the recipe could not be read"}));
}

} // namespace
} // namespace mrv
