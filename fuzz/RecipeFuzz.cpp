// Feeds arbitrary bytes to the recipe reader, in pieces cut anywhere, and runs its steps through
// the dialogs' models, as mrv-tool make does. A recipe whose timebase asks for more than a few
// thousand samples only has its timebase step run, so that a run stays fast; an import step may
// only name a file in a small folder of fixtures made here. Whatever the bytes, the build either
// fails with its error last, tied to a line the recipe has, or makes as many samples as its header
// says.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "recipe/RecipeBuild.h"
#include "recipe/RecipeText.h"
#include "recipe/RecipeTimebase.h"

namespace {

constexpr uint32_t kMaxFuzzSamples = 4096;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void WriteFixture(const std::string& path, const char* text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

const std::string& FixtureFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/mrv-recipe-fuzz-XXXXXX";
        Check(::mkdtemp(name) != nullptr);
        const std::string f = name;
        WriteFixture(f + "/profile.csv", "0\n0.5\n1\n0.25\n-0.5\n0\n");
        WriteFixture(f + "/table.csv", "Time,CH1,CH2\n0,1,2\n1e-6,3,4\n2e-6,5,6\n3e-6,7,8\n");
        WriteFixture(f + "/bad.txt", "1,2\nx\n");
        return f;
    }();
    return folder;
}

// Whether the whole recipe may run: small timebases only, imports from the fixtures only.
bool MayRun(const std::vector<mrv::RecipeLine>& lines) {
    for (const mrv::RecipeLine& line : lines) {
        if (line.verb == "timebase") {
            mrv::TimebaseChoice choice;
            mrv::RecipeMessage error;
            if (mrv::RunTimebaseStep(line, choice, error) && choice.count > kMaxFuzzSamples) {
                return false;
            }
        }
        for (const mrv::RecipeWord& word : line.words) {
            if (line.verb == "import" && word.value.find('/') != std::string::npos) {
                return false;
            }
        }
    }
    return true;
}

int32_t LineCount(const uint8_t* data, size_t size) {
    int32_t lines = 1;
    for (size_t i = 0; i < size; ++i) {
        lines += data[i] == '\n';
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<mrv::RecipeLine> lines;
    mrv::RecipeMessage splitError;
    const bool split = mrv::SplitRecipeText(text, lines, splitError);
    const int32_t lineCount = LineCount(data, size);
    if (!split) {
        Check(splitError.line >= 1 && splitError.line <= lineCount && !splitError.text.empty());
    }
    if (!split || !MayRun(lines)) {
        return 0;
    }
    mrv::RecipeOptions options;
    options.noiseClock = [] { return int64_t{1234}; };
    options.baseFolder = FixtureFolder();
    // Read in pieces whose size the first byte chooses, so that lines are cut anywhere.
    const size_t piece = 1 + (size > 0 ? data[0] % 64 : 0);
    size_t at = 0;
    const mrv::RecipeSource source = [&](char* buffer, size_t room) {
        const size_t n = std::min({room, piece, size - at});
        std::memcpy(buffer, data + at, n);
        at += n;
        return static_cast<long>(n);
    };
    mrv::RecipeOutcome outcome;
    const bool built = mrv::BuildRecipeFrom(source, options, outcome);
    for (const mrv::RecipeMessage& m : outcome.messages) {
        Check(m.line >= 1 && m.line <= lineCount && !m.text.empty());
    }
    if (!built) {
        Check(!outcome.messages.empty() && !outcome.messages.back().warning);
        return 0;
    }
    Check(outcome.samples.size() == outcome.header.sampleCount);
    Check(outcome.header.sampleCount <= kMaxFuzzSamples);
    return 0;
}
