// mrv-tool make as a user runs it: the file it writes reads back with the recipe's samples and
// settings, and a recipe that fails leaves the output file as it was. The commands that read a
// waveform file name it when they cannot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file/WaveformFile.h"
#include "recipe/RecipeBuild.h"
#include "tests/recipe/ToolProcess.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is on disk. A path that cannot be opened gives an empty
// string, the same result as an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take whitespace too, which formatted extraction would skip.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are written out before a tool run that follows reads them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs mrv-tool with args, standard input from `input` (a file, or none), without a shell.
test::ToolRun RunTool(const std::vector<std::string>& args, const fs::path& folder,
                      const fs::path& input = {}) {
    return test::RunToolProcess(args, folder, input);
}

// Gives each test a folder of its own. The process id and the test name are both in the folder's
// name, so tests running at the same time in separate processes do not share files.
class MakeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mrv-make-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left. The tests that
        // count the folder's entries depend on starting from an empty one.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Runs after a failed ASSERT as well, since that only returns from the test body.
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    // Five lines once the literals are joined: timebase, sine, noise, output and note. Tests that
    // append steps count their line numbers from there. The noise has a fixed seed, so the tool's
    // process and the test's own build can be compared bit for bit.
    const std::string good = "timebase total=1ms sampling=1us\n"
                             "sine at=0 period=1ms cycle=250us amplitude=1 offset=0.25 delay=0 "
                             "repeat=4\n"
                             "noise period=1ms at=0 rms=5 seed=7 mode=add\n"
                             "output trigger=external mode=repeat count=3\n"
                             "note=rev2\n";
};

TEST_F(MakeCommandTest, TheFileReadsBackWithTheRecipesSamplesAndSettings) {
    WriteBytes(folder / "good.recipe", good);
    const fs::path out = folder / "out.mrv";
    const test::ToolRun run =
        RunTool({"make", (folder / "good.recipe").string(), "-o", out}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // The reference is the same recipe text built inside the test process, so the comparisons
    // below cover the command and the file format together.
    RecipeOutcome built;
    ASSERT_TRUE(BuildRecipe(good, {}, built));
    // Sized for the largest waveform before the read; the part that counts is given by
    // header.sampleCount afterwards.
    std::vector<double> samples(kMaxSamples);
    FileHeaderInfo header;
    DialogSettings dialogs = InitialDialogSettings();
    std::string message;
    ASSERT_TRUE(
        ReadWaveformFile(out.string(), CurrentFormatVersion, header, samples, dialogs, message))
        << message;
    // 1 ms at 1 us makes 1000 samples, the length that the byte comparison below relies on.
    ASSERT_EQ(header.sampleCount, 1000u);
    EXPECT_EQ(std::memcmp(samples.data(), built.samples.data(), 1000 * sizeof(double)), 0);
    // Compares the whole object as bytes, so a setting added to DialogSettings later is covered
    // without a change here.
    EXPECT_EQ(std::memcmp(&dialogs, &built.dialogs, sizeof dialogs), 0);
    EXPECT_EQ(header.noteText, "rev2");
    const OutputSettings o = header.outputSettings;
    EXPECT_EQ(o.triggerSource, kTriggerSourceExternal);
    // The unary plus makes a temporary value, so EXPECT_EQ, which takes its arguments by
    // reference, does not bind to the member itself.
    EXPECT_EQ(+o.repeatCount, 3);
    // Matches the two shape steps of the recipe, sine and noise.
    EXPECT_EQ(header.editCounter, 2);
    EXPECT_EQ(+header.viewState.cursorIndex, 1000u); // where the last span ended

    // The same recipe from standard input gives the same samples.
    const fs::path again = folder / "again.mrv";
    ASSERT_EQ(RunTool({"make", "-", "-o", again}, folder, folder / "good.recipe").exitCode, 0);
    ASSERT_TRUE(
        ReadWaveformFile(again.string(), CurrentFormatVersion, header, samples, dialogs, message));
    EXPECT_EQ(std::memcmp(samples.data(), built.samples.data(), 1000 * sizeof(double)), 0);
}

// The steps before the bad one are valid, so the failure comes after part of the waveform has been
// built, and the output must still be untouched.
TEST_F(MakeCommandTest, AFailedRecipeLeavesTheOutputAsItWas) {
    const std::string bad = good + "# a typo on line 7\nramp at=0 period=1ms initial=1 final=1\n";
    WriteBytes(folder / "bad.recipe", bad);
    const fs::path out = folder / "out.mrv";
    const std::string before = "an existing file, not even a waveform";
    WriteBytes(out, before);

    const std::string recipe = (folder / "bad.recipe").string();
    test::ToolRun run = RunTool({"make", recipe, "-o", out}, folder);
    EXPECT_EQ(run.exitCode, 1);
    // The whole error output is compared: the recipe path as given on the command line, the line,
    // the step and the reason. It is the only output on that stream, so no second message may
    // follow.
    EXPECT_EQ(run.err, recipe + ":7: ramp: initial=1 is not valid: a number, and initial and "
                                "final must differ\n");
    EXPECT_EQ(ReadBytes(out), before);

    // Nor is a file created where there was none.
    const fs::path fresh = folder / "fresh.mrv";
    EXPECT_EQ(RunTool({"make", recipe, "-o", fresh}, folder).exitCode, 1);
    EXPECT_FALSE(fs::exists(fresh));
    // The test itself puts two files here, bad.recipe and out.mrv, and the count allows for one
    // more entry even after two runs. A temporary file left beside the output would raise it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 3);
}

TEST_F(MakeCommandTest, CheckRunsTheRecipeAndWritesNothing) {
    WriteBytes(folder / "good.recipe", good);
    const test::ToolRun run =
        RunTool({"make", "--check", (folder / "good.recipe").string()}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // One entry besides good.recipe, the same allowance as in the test above.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);

    // Each list breaks the usage in one way: no recipe, --check without a recipe, no output,
    // --check together with an output, and two recipes. The first list names its type so that the
    // loop can deduce the element type for the rest.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"make"},
                                                 {"make", "--check"},
                                                 {"make", "a.recipe"},
                                                 {"make", "--check", "a.recipe", "-o", "x.mrv"},
                                                 {"make", "a", "b", "-o", "x.mrv"}}) {
        EXPECT_EQ(RunTool(args, folder).exitCode, 1);
    }
    const test::ToolRun missing =
        RunTool({"make", "--check", (folder / "none.recipe").string()}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST_F(MakeCommandTest, WaveformFileErrorsBeginWithTheFileName) {
    const fs::path damaged = folder / "damaged.mrv";
    // The file exists and can be opened, so both commands fail on its contents and not on its
    // path.
    WriteBytes(damaged, std::string(2000, 'x'));
    for (const char* command : {"info", "export-csv"}) {
        const test::ToolRun run = RunTool({command, damaged.string()}, folder);
        EXPECT_EQ(run.exitCode, 1) << command;
        // rfind with position 0 can match at the very start only, which makes this a test for the
        // prefix.
        EXPECT_EQ(run.err.rfind("mrv-tool: " + damaged.string() + ": ", 0), 0u)
            << command << ": " << run.err;
    }
}

} // namespace
} // namespace mrv
