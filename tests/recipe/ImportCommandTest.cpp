// mrv-tool import as a script runs it: what it prints for a plain file and for each column of
// a table, and the errors that name the file.
#include <gtest/gtest.h>

#include "tests/recipe/ToolProcess.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mrv {
namespace {

namespace fs = std::filesystem;

using test::ToolRun;

// Writes small input files to a folder of its own and runs the real tool on them, so that exit
// code, output and error text are tested together.
class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, and removing it first clears what an
        // interrupted run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("mrv-import-tool-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends and the byte order mark exactly as written. The
        // temporary stream closes here, before the tool opens the file.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    // Runs mrv-tool import with args, without a shell.
    ToolRun Import(std::vector<std::string> args) {
        // args is a copy, so adding the subcommand leaves the caller's list as it was.
        args.insert(args.begin(), "import");
        return test::RunToolProcess(args, folder);
    }

    fs::path folder;
};

TEST_F(ImportCommandTest, PrintsTheColumnItsHeaderRangeAndTimeInterval) {
    // A European style export: byte order mark, semicolons between columns, commas as decimal
    // points and CRLF line ends. The times are 1e-7 s apart, hence the interval of 100 ns.
    const std::string scope = Write("scope.csv", "\xEF\xBB\xBFTime;CH1;CH2\r\n"
                                                 "-2e-7;0,5;3\r\n-1e-7;-0;1\r\n0;0;2\r\n");
    const std::string pairs = Write("pairs.csv", "0 -0\n");
    // The CH1 values are 0.5, -0 and 0; -0 equals 0 and comes first, so it is the minimum. The
    // option may stand before or after the file name. A file that is not a table reports "all"
    // even when column 1 is asked for, and prints no interval.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{scope, "--column", "2"},
         "column = 2\nheader = CH1\ncount = 3\nminimum = -0\nmaximum = 0.5\n"
         "interval = 100 ns\n"},
        {{"--column", "1", scope},
         "column = 1\nheader = Time\ncount = 3\nminimum = -1.9999999999999999e-07\nmaximum = 0\n"
         "interval = 100 ns\n"},
        // Equal extremes keep the first, as the dialog does: the maximum of "0 -0" is 0.
        {{pairs}, "column = all\nheader = \ncount = 2\nminimum = 0\nmaximum = 0\n"},
        {{pairs, "--column", "1"},
         "column = all\nheader = \ncount = 2\nminimum = 0\nmaximum = 0\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Import(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The whole output is compared, so an added, missing or reordered line fails.
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(ImportCommandTest, ErrorsStartWithTheFileName) {
    // Only column 1 rises in even steps and is marked as time. Column 2 goes 1, 3, 2, and column 3
    // rises by 1 and then by 3.
    const std::string table = Write("table.csv", "0,1,5\n1,3,6\n2,2,9\n");
    const std::string bad = Write("bad.csv", "Time,CH1\n0,1\n1,x\n");
    const std::string sheet =
        Write("sheet.csv", "\"t\",\"note\",\"a\",\"b\"\n0,\"x\",1,5\n1,\"y\",3,6\n");
    const std::string missing = (folder / "missing.csv").string();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{table},
         "mrv-tool: " + table +
             ": a table of 3 columns; say which to read:\n  --column all\n  --column 1 (time)\n"
             "  --column 2\n  --column 3\n"},
        {{table, "--column", "4"}, "mrv-tool: " + table + ": there is no --column 4;"},
        {{sheet},
         "mrv-tool: " + sheet +
             ": a table of 3 columns (and 1 of text, left out); say which to read:\n"
             "  --column 1 \"t\" (time)\n  --column 2 \"a\" (time)\n  --column 3 \"b\" (time)\n"},
        {{bad},
         "mrv-tool: " + bad +
             ": 無効なデータが含まれています。\n\n読み込みを中止しました。\n\n3 行目: x\n"},
        {{missing}, "mrv-tool: " + missing + ": ファイルオープンエラーです。\n"},
        {{table, "--column"}, "mrv-tool: usage: mrv-tool import FILE [--column N|all]\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Import(c.args);
        EXPECT_EQ(run.exitCode, 1);
        // Only the beginning is compared, as an error may continue: the one for column 4 stops
        // here at its semicolon. substr also copes with output shorter than expected.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace mrv
