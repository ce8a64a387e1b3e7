// mrv-tool against what a user can get wrong: a file given by mistake as a recipe, bytes that
// are not text, a full standard output, a unit that is not there. Each is a message and exit 1,
// never a crash or a silent success.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/recipe/ToolProcess.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own for recipes, waves and the caught output of the tool, and
// removes it afterwards along with the simulator's environment variables.
class ToolFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folder. Anything left under the same name by an earlier run is removed before
        // the folder is made.
        folder = fs::temp_directory_path() /
                 ("mrv-tool-faults-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Environment variables belong to the whole test process and are inherited by each tool it
        // starts, so one left set would reach the tests that follow. Unsetting a variable that was
        // never set does no harm.
        unsetenv("MORAV72_SIM_CONFIG");
        unsetenv("MRV_D2XX_LIBRARY");
        fs::remove_all(folder);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is handed to the tool. Binary mode keeps them unchanged.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    // With no output given, standard output is caught in the result. Standard input is left empty,
    // so the tool reads from /dev/null.
    test::ToolRun Run(const std::vector<std::string>& args, const fs::path& output = {}) {
        return test::RunToolProcess(args, folder, {}, output);
    }

    fs::path folder;
};

TEST_F(ToolFaultsTest, MakeReadsARecipeOnlyAsFarAsItsFirstRefusedLineOrOneMebibyte) {
    // A data file given by mistake: its first line is refused and the rest is never read.
    const fs::path data = folder / "data.csv";
    {
        // The stream is closed at the end of this inner block. Only then is it certain that
        // file_size below sees the 8 bytes of the line.
        std::ofstream out(data, std::ios::binary);
        out << "0.1,0.2\n";
    }
    fs::resize_file(data, fs::file_size(data) + (uint64_t{2} << 30)); // 2 GiB, sparse
    test::ToolRun run = Run({"make", "--check", data.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, data.string() + ":1: unknown step '0.1,0.2'; the steps are timebase, "
                                       "sine, pulse, dc, ramp, exp, noise, modify, import, "
                                       "formula, output, note\n");

    // Endless input and a recipe of comments past the limit stop at the limit.
    const std::string tooLarge = ": the recipe is larger than 1 MiB: a recipe is a text of "
                                 "steps, one a line\n";
    run = Run({"make", "--check", "/dev/zero"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "/dev/zero:1" + tooLarge);
    std::string comments = "timebase total=1ms\n";
    // Each turn adds 103 bytes, and the loop ends as soon as the text is larger than 1 MiB, so the
    // recipe is over the limit by one comment at most.
    while (comments.size() <= (size_t{1} << 20)) {
        comments += "# " + std::string(100, 'c') + "\n";
    }
    const fs::path big = Write("big.recipe", comments);
    run = Run({"make", "--check", big.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(tooLarge), std::string::npos) << run.err;
    // Just under the limit is a recipe like any other.
    const fs::path fits = Write("fits.recipe", comments.substr(0, (size_t{1} << 20) - 200));
    run = Run({"make", "--check", fits.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ToolFaultsTest, MakeUnderAMemoryLimitEndsWithAMessage) {
#ifdef MRV_SANITIZER_BUILD
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    // The child inherits the limit; before, reading /dev/zero whole died of std::bad_alloc.
    const pid_t child = fork();
    if (child == 0) {
        // Soft and hard limits are both 256 MiB of address space. They are set in a forked child
        // so that the test process keeps its own, and they pass through the next fork and execv to
        // the tool.
        rlimit limit{size_t{256} << 20, size_t{256} << 20};
        setrlimit(RLIMIT_AS, &limit);
        const test::ToolRun run = test::RunToolProcess({"make", "--check", "/dev/zero"}, folder);
        // The child can report only through its exit code. _exit leaves without running the exit
        // handlers or flushing the buffers it copied from the test process, which would otherwise
        // print twice.
        _exit(run.exitCode == 1 && run.err.find("larger than 1 MiB") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal fails WIFEXITED, so a crash is not mistaken for exit code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}

TEST_F(ToolFaultsTest, ControlBytesInAMessageAreShownNotCutShort) {
    // The text has a zero byte in its middle. The length is therefore taken from the array, less
    // the closing zero; a string built from the pointer alone would end after "bo".
    const char bytes[] = "timebase total=1ms\nbo\0gus\x1b[2J x=1\n";
    const fs::path recipe = Write("nul.recipe", std::string(bytes, sizeof bytes - 1));
    const test::ToolRun run = Run({"make", "--check", recipe.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The doubled backslashes stand for one each: the message shows the four characters \x00 in
    // place of the byte.
    EXPECT_NE(run.err.find(":2: unknown step 'bo\\x00gus\\x1B[2J'"), std::string::npos) << run.err;
}

TEST_F(ToolFaultsTest, AFullStandardOutputIsAFailure) {
    const fs::path recipe = Write("ok.recipe", "timebase total=1ms\ndc period=1ms level=1\n");
    const fs::path wave = folder / "w.mrv";
    // The wave has to be made first, since info and export-csv read it below.
    ASSERT_EQ(Run({"make", recipe.string(), "-o", wave.string()}).exitCode, 0);
    const fs::path data = Write("d.txt", "1\n2\n3\n");
    const std::vector<std::vector<std::string>> commands = {
        {"info", wave.string()},
        {"import", data.string()},
        {"make", "--check", recipe.string()},
        {"export-csv", wave.string()},
    };
    for (const auto& args : commands) {
        // Every write to /dev/full fails as if the disk had no space left.
        const test::ToolRun full = Run(args, "/dev/full");
        EXPECT_EQ(full.exitCode, 1) << args[0];
        EXPECT_NE(full.err.find("mrv-tool: cannot write standard output"), std::string::npos)
            << args[0] << ": " << full.err;
        // The same command with its output caught has to succeed, which shows that the failure
        // above came from the output and not from the arguments.
        EXPECT_EQ(Run(args).exitCode, 0) << args[0];
    }
}

// Adds simulated units to the fixture. The tool finds them through environment variables, so
// StartSim must come before Run, and calling it again replaces the configuration for later runs.
class ToolDeviceTest : public ToolFaultsTest {
protected:
    void StartSim(const std::string& config) {
        const fs::path conf = Write("sim.conf", config);
        // setenv copies the string, so the path may go out of scope when this returns.
        setenv("MORAV72_SIM_CONFIG", conf.c_str(), 1);
        setenv("MRV_D2XX_LIBRARY", MRV_SIM_LIBRARY, 1);
    }
};

TEST_F(ToolDeviceTest, SerialNumberThatIsNotAttachedIsNamedWithThoseThatAre) {
    StartSim("[device]\nserial = MV720001\n[device]\nserial = MV720002\n");
    test::ToolRun run = Run({"device", "--serial", "XYZ", "status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mrv-tool: MORAV-72 未接続\nno MORAV-72 with serial number XYZ is "
                       "attached; attached: MV720001, MV720002\n");
    run = Run({"device", "--serial", "XYZ", "start"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no MORAV-72 with serial number XYZ is attached"), std::string::npos);
    run = Run({"device", "--serial", "MV720002", "status"});
    EXPECT_EQ(run.exitCode, 0) << run.err;

    // With no units configured the message ends in "none is" instead of a list of serial numbers.
    StartSim("");
    run = Run({"device", "--serial", "XYZ", "status"});
    EXPECT_EQ(
        run.err,
        "mrv-tool: MORAV-72 未接続\nno MORAV-72 with serial number XYZ is attached; none is\n");
}

TEST_F(ToolDeviceTest, StatusGivesTheReasonAndListReportsUnreadableSerialNumbers) {
    // The unit is listed but never answers, so the second line of the message has to give the
    // timeout as the reason.
    StartSim("[device]\nserial = MV720001\nno_reply_after = 0\n");
    test::ToolRun run = Run({"device", "status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "mrv-tool: MORAV-72 未接続\n原因: MORAV-72 の応答がありません (タイムアウト)\n");

    // The 4 at the end of the fail setting comes back as the library status in the message.
    StartSim("[device]\nserial = MV720001\nfail = FT_ListDevices:serial 4\n");
    run = Run({"device", "list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mrv-tool: cannot read the serial number of 1 MORAV-72 unit(s) (converter "
                       "library status 4)\n");
    // Finding no unit is a valid answer to list: it exits 0 with a note on standard error, whereas
    // a serial number that cannot be read exits 1.
    StartSim("");
    run = Run({"device", "list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "mrv-tool: no MORAV-72 attached\n");
}

} // namespace
} // namespace mrv
