// mrv-tool make RECIPE -o OUT.mrv | make --check RECIPE: a waveform file from a plain-text
// recipe, through the dialogs' models and the program's save.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"
#include "recipe/RecipeBuild.h"
#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

const char* const kUsage = "usage: mrv-tool make RECIPE -o OUT.mrv | mrv-tool make --check RECIPE";

// The recipe's file, read as the recipe runs: a file given by mistake stops at its first line.
RecipeSource FileSource(FILE* in) {
    // Captures the stream without owning it, so the caller must keep it open until the build has
    // returned. Bytes read ahead of an error are handed on first; -1 is returned once a read
    // yields nothing and the error flag is set, and 0 marks the end.
    return [in](char* buffer, size_t size) -> long {
        const size_t got = std::fread(buffer, 1, size, in);
        return got == 0 && std::ferror(in) ? -1 : static_cast<long>(got);
    };
}

int RunMake(const std::vector<std::string>& args) {
    bool check = false;
    std::string recipe;
    std::string out;
    bool recipeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "-o") {
            if (i + 1 >= args.size() || !out.empty()) {
                return ToolFail(kUsage);
            }
            out = args[++i];
        } else if (!recipeGiven) {
            recipe = args[i];
            recipeGiven = true;
        } else {
            return ToolFail(kUsage);
        }
    }
    // Exactly one of --check and -o is needed: with both the test compares true with true, with
    // neither false with false, and each ends in the usage.
    if (!recipeGiven || check == !out.empty()) {
        return ToolFail(kUsage);
    }

    FILE* in = recipe == "-" ? stdin : std::fopen(recipe.c_str(), "rb");
    if (in == nullptr) {
        return ToolFail("cannot open " + recipe + ": " + std::strerror(errno));
    }
    const std::string name = recipe == "-" ? "<stdin>" : recipe;
    RecipeOptions options;
    if (recipe != "-") {
        // "recipes/a.txt" gives "recipes" and a bare "a.txt" gives an empty folder; for standard
        // input the default stays.
        options.baseFolder = std::filesystem::path(recipe).parent_path().string();
    }
    RecipeOutcome outcome;
    const bool built = BuildRecipeFrom(FileSource(in), options, outcome);
    // Standard input was not opened here, so it is left open.
    if (in != stdin) {
        std::fclose(in);
    }
    // Printed before the result is tested, because a successful build can carry warnings too.
    for (const RecipeMessage& message : outcome.messages) {
        PrintLine(stderr, FormatRecipeMessage(name, message));
    }
    if (!built) {
        return 1;
    }
    std::string message;
    // With --check the save is never called, yet the summary below is still printed, under the
    // recipe's name.
    if (!check && !SaveRecipeOutcome(out, outcome, message)) {
        return ToolFail(out + ": " + message);
    }
    const FileHeaderInfo& h = outcome.header;
    // Ticks are 100 ns long, so 10 of them show as the text for 1000 ns; the cast widens them
    // before the multiplication.
    std::printf("%s: %u samples of %s, %s\n", check ? name.c_str() : out.c_str(), h.sampleCount,
                FormatTimeField(static_cast<TimeValue>(h.samplingTicks) * 100).c_str(),
                FormatTimeField(h.totalTime).c_str());
    return 0;
}

const ToolCommandRegistrar kMake{{
    "make",
    "make RECIPE -o OUT.mrv  build a waveform file from a recipe ('-' reads standard input)",
    "      One step a line: timebase, sine, pulse, dc, ramp, exp, noise, modify, import,\n"
    "      output, note (see the README). The steps run through the same dialog models as the\n"
    "      windows; snapped values are reported as 'RECIPE:LINE: warning: ...'. Any\n"
    "      error prints 'RECIPE:LINE: message', exits 1 and leaves OUT untouched.\n"
    "  make --check RECIPE     run the recipe without writing anything",
    RunMake,
}};

} // namespace
} // namespace mrv::tool
