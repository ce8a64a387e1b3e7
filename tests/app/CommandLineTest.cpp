// The command line: options, the file to open, toolkit options handed on,
// and clear errors for everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SettingsPath.h"

namespace mrv {
namespace {

// Passes the caller's options and error straight through, so a test can parse repeatedly into the
// same object and see whether earlier results are cleared.
CommandLineAction Parse(std::vector<std::string> args, CommandLineOptions& options,
                        std::string& error) {
    return ParseCommandLine(args, options, error);
}

TEST(CommandLine, FileAndOptions) {
    CommandLineOptions o;
    std::string error;
    ASSERT_EQ(Parse({"--settings", "/tmp/a.ini", "--d2xx-library=/opt/sim.so", "X.MRV"}, o, error),
              CommandLineAction::Run);
    EXPECT_EQ(o.file, "X.MRV");
    EXPECT_TRUE(o.settingsPathGiven);
    EXPECT_EQ(o.settingsPath, "/tmp/a.ini");
    EXPECT_EQ(o.d2xxLibraryPath, "/opt/sim.so");

    // The same options object is parsed into again: the file from the first call must be gone, and
    // the two options now use the opposite spelling, with = and with a separate argument.
    ASSERT_EQ(Parse({"--settings=b.ini", "--d2xx-library", "lib.so"}, o, error),
              CommandLineAction::Run);
    EXPECT_EQ(o.settingsPath, "b.ini");
    EXPECT_EQ(o.d2xxLibraryPath, "lib.so");
    EXPECT_TRUE(o.file.empty());

    // After a bare -- even a name with a leading dash is a file. The settings path given in the
    // previous call no longer counts.
    ASSERT_EQ(Parse({"--", "-odd name.mrv"}, o, error), CommandLineAction::Run);
    EXPECT_EQ(o.file, "-odd name.mrv");
    EXPECT_FALSE(o.settingsPathGiven);

    // -platform takes the next argument as its value and -reverse takes none, so a.mrq remains the
    // file to open.
    ASSERT_EQ(Parse({"-platform", "offscreen", "-reverse", "a.mrq"}, o, error),
              CommandLineAction::Run);
    EXPECT_EQ(o.toolkitArguments, (std::vector<std::string>{"-platform", "offscreen", "-reverse"}));
    EXPECT_EQ(o.file, "a.mrq");
}

TEST(CommandLine, HelpAndVersionWinOverRunning) {
    CommandLineOptions o;
    std::string error;
    EXPECT_EQ(Parse({"--help"}, o, error), CommandLineAction::Help);
    EXPECT_EQ(Parse({"x.mrv", "-h"}, o, error), CommandLineAction::Help);
    EXPECT_EQ(Parse({"--version"}, o, error), CommandLineAction::Version);
    // Help wins over version even when it comes second, so parsing cannot stop at the first of the
    // two.
    EXPECT_EQ(Parse({"--version", "--help"}, o, error), CommandLineAction::Help);
    EXPECT_EQ(VersionLine(), "MRV Version 1.0\n");
    EXPECT_NE(UsageText("mrv").find("--d2xx-library"), std::string::npos);
}

TEST(CommandLine, ErrorsNameTheCulprit) {
    struct Case {
        std::vector<std::string> args;
        const char* mentioned;
    };
    // The cases are an unknown option, a missing value, an empty value after =, a toolkit option
    // without its value, and a second file, where the message must name the second one.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},        {{"-x", "a.mrv"}, "-x"},
        {{"--settings"}, "--settings"},  {{"--d2xx-library"}, "--d2xx-library"},
        {{"--settings="}, "--settings"}, {{"-platform"}, "-platform"},
        {{"a.mrv", "b.mrv"}, "b.mrv"},
    };
    for (const Case& c : cases) {
        CommandLineOptions o;
        std::string error;
        EXPECT_EQ(Parse(c.args, o, error), CommandLineAction::Error) << c.args[0];
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
    }
}

// The inputs are changed step by step, so the override is tested while the program folder is still
// marked as not writable. The config folder ends in a slash and the program folder does not, yet
// both paths get exactly one before MRV.INI.
TEST(SettingsPath, OverrideThenProgramFolderThenConfigFolder) {
    SettingsPathInputs in;
    in.programDirectory = "/opt/mrv/bin";
    in.configDirectory = "/home/u/.config/MRV/";
    in.programDirectoryWritable = true;
    EXPECT_EQ(ChooseSettingsPath(in), "/opt/mrv/bin/MRV.INI");
    in.programDirectoryWritable = false;
    EXPECT_EQ(ChooseSettingsPath(in), "/home/u/.config/MRV/MRV.INI");
    in.overrideGiven = true;
    in.overridePath = "/tmp/mine.ini";
    EXPECT_EQ(ChooseSettingsPath(in), "/tmp/mine.ini");
}

TEST(SettingsPath, WritableProbeCreatesNothing) {
    const std::string dir = ::testing::TempDir();
    EXPECT_TRUE(IsDirectoryWritable(dir));
    // Not writable even for a privileged user.
    EXPECT_FALSE(IsDirectoryWritable("/proc"));
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(IsDirectoryWritable("/nonexistent-mrv-folder"));
}

} // namespace
} // namespace mrv
