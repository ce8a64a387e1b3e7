// mrv-tool check and the recipe step check as a bench's CI uses them: the exit code gates,
// the lines name what the unit will emit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "recipe/RecipeBuild.h"
#include "tests/recipe/ToolProcess.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and a way to make waveform files with the real tool,
// so that `check` reads what `make` wrote.
class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        folder = fs::temp_directory_path() /
                 ("mrv-check-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The variable belongs to the whole test process, so a test that sets it would otherwise
        // pass its simulated device on to the next.
        unsetenv("MORAV72_SIM_CONFIG");
        fs::remove_all(folder);
    }

    // A 1000-sample waveform of one formula step, saved by mrv-tool make.
    std::string Make(const std::string& name, const std::string& expr,
                     const std::string& output = "") {
        const fs::path recipe = folder / (name + ".recipe");
        // The stream is a temporary that closes at the end of the statement, so the recipe is
        // complete on disk before the tool starts.
        std::ofstream(recipe) << "timebase total=1ms sampling=1us\n"
                              << "formula at=0 period=1ms expr=\"" << expr << "\"\n"
                              << output;
        const std::string file = (folder / (name + ".mrv")).string();
        const test::ToolRun made =
            test::RunToolProcess({"make", recipe.string(), "-o", file}, folder);
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a string.
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return file;
    }

    fs::path folder;
};

// The added newline makes the match reach the end of the line, so "clipped_high = 18" is not found
// in "clipped_high = 187".
bool HasLine(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

TEST_F(CheckCommandTest, ExitCodeGatesOnClampingAndTheSeam) {
    // Exit code 0 means nothing was found and 3 means clamping or a seam; errors such as a missing
    // file give 1. At 2250 Hz the 1 ms waveform holds 2.25 cycles and ends near 5 V. The last code
    // is 3071 and the first 2048, and those 1023 codes of 20/4095 V make the 4.99634 V step.
    // Played once, the same waveform passes.
    const struct {
        const char* name;
        const char* expr;
        const char* output;
        int exitCode;
        std::vector<std::string> lines;
    } cases[] = {
        {"whole",
         "5*sin(2*pi*4k*t)",
         "",
         0,
         {"calibration = nominal", "clipped_high = 0", "clipped_high_first_time_ns = none",
          "not_finite = 0", "seam = no"}},
        {"step", "5*sin(2*pi*2250*t)", "", 3, {"seam = yes", "seam_step_volts = 4.99634"}},
        {"played once",
         "5*sin(2*pi*2250*t)",
         "output mode=repeat count=1\n",
         0,
         {"output_wraps = no", "seam = no"}},
        // 12 V peaks at 3 kHz: above 10 V from asin(10/12) / (2 pi 3 kHz) = 52.3 us, for 62.2
        // samples of each of the 3 cycles; below -10 V half a cycle later.
        {"loud",
         "12*sin(2*pi*3k*t)",
         "",
         3,
         {"clipped_high = 187", "clipped_high_first_time_ns = 53000", "clipped_low = 187",
          "clipped_low_first_time_ns = 219000", "seam = no"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Make(c.name, c.expr, c.output);
        const test::ToolRun run = test::RunToolProcess({"check", file}, folder);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(HasLine(run.out, line)) << line << "\n" << run.out;
        }
        // Findings belong on standard output; standard error stays empty even when the exit code
        // is 3.
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST_F(CheckCommandTest, DeviceCalibrationIsReadAndAMissingUnitIsAnError) {
    const std::string file = Make("whole", "5*sin(2*pi*4k*t)");
    const std::string config = (folder / "sim.conf").string();
    // The calibration line runs through (-9.5 V, 30) and (9.8 V, 4070): 4040 codes over 19.3 V is
    // the 209.326 codes per volt expected below.
    std::ofstream(config) << "[device]\nserial = MV720001\nline_a = -9.5 30 9.8 4070\n";
    setenv("MORAV72_SIM_CONFIG", config.c_str(), 1);
    const test::ToolRun unit = test::RunToolProcess(
        {"check", file, "--device", "MV720001", "--d2xx-library", MRV_SIM_LIBRARY}, folder);
    EXPECT_EQ(unit.exitCode, 0) << unit.err;
    EXPECT_TRUE(HasLine(unit.out, "calibration = unit")) << unit.out;
    EXPECT_TRUE(HasLine(unit.out, "calibration_codes_per_volt = 209.326")) << unit.out;

    // The configuration lists only MV720001. An absent unit has to fail instead of falling back to
    // the nominal line, which would answer for the wrong calibration.
    const test::ToolRun missing = test::RunToolProcess(
        {"check", file, "--device", "MV729999", "--d2xx-library", MRV_SIM_LIBRARY}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("MV729999"), std::string::npos) << missing.err;
    // No report lines may appear on an error, so a script cannot mistake a partial report for a
    // result.
    EXPECT_TRUE(missing.out.empty());

    const test::ToolRun noFile = test::RunToolProcess({"check", "nowhere.mrv"}, folder);
    EXPECT_EQ(noFile.exitCode, 1);
    EXPECT_NE(noFile.err.find("nowhere.mrv"), std::string::npos);
}

TEST_F(CheckCommandTest, RecipeStepFailsTheBuildOnWhatItFinds) {
    const std::string head = "timebase total=1ms sampling=1us\n";
    RecipeOutcome outcome;
    EXPECT_TRUE(BuildRecipe(head + "formula at=0 period=1ms expr=\"5*sin(2*pi*4k*t)\"\ncheck\n", {},
                            outcome));

    ASSERT_FALSE(BuildRecipe(head + "formula at=0 period=1ms expr=\"12*sin(2*pi*3k*t)\"\ncheck\n",
                             {}, outcome));
    // A reference into outcome, so it has to be read before the next BuildRecipe call reuses that
    // object.
    const RecipeMessage& clamped = outcome.messages.back();
    EXPECT_EQ(clamped.line, 3);
    EXPECT_EQ(clamped.text,
              "check: 187 samples clamped high from 53uS, 187 samples clamped low from 219uS");

    ASSERT_FALSE(BuildRecipe(head + "formula at=0 period=1ms expr=\"5*sin(2*pi*2250*t)\"\ncheck\n",
                             {}, outcome));
    // The inner figure is 15 codes: the sine moves at most about 0.0707 V per sample, or 14.5
    // codes, which rounding can stretch to 15. Only this part of the message is compared.
    EXPECT_NE(
        outcome.messages.back().text.find("loop seam: step 4.99634 V against 0.0732601 V inside"),
        std::string::npos)
        << outcome.messages.back().text;
    // The settings of the steps before it count: played once, there is no loop.
    EXPECT_TRUE(BuildRecipe(head + "formula at=0 period=1ms expr=\"5*sin(2*pi*2250*t)\"\n"
                                   "output mode=repeat count=1\ncheck\n",
                            {}, outcome));

    ASSERT_FALSE(BuildRecipe("check\n", {}, outcome));
    EXPECT_EQ(outcome.messages.back().text, "check: a timebase step must come first");
    // A level of 0 V neither clamps nor leaves a seam, so the extra word is the only reason to
    // fail.
    ASSERT_FALSE(BuildRecipe(head + "dc at=0 period=1ms level=0\ncheck strict=1\n", {}, outcome));
    EXPECT_EQ(outcome.messages.back().text, "check: takes no words");
}

} // namespace
} // namespace mrv
