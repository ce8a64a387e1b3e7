// Start-up: the settings it reads and writes, the order of its steps, the
// single-instance refusal and the command-line file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MemoryProfile.h"
#include "app/Startup.h"
#include "app/StartupSettings.h"

namespace mrv {
namespace {

// One stored text, the number it must yield and the text left in the profile afterwards. The last
// two part ways when the text cannot be used: 300 counts as 1 but stays 300.
struct MaxNumberCase {
    const char* stored; // nullptr: the key is missing
    int32_t expected;
    const char* afterwards;
};

class MaxNumberTest : public ::testing::TestWithParam<MaxNumberCase> {};

TEST_P(MaxNumberTest, CountsAndKeepsTheUsersText) {
    const MaxNumberCase& c = GetParam();
    MemoryProfile profile;
    // Stored beforehand with the value start-up wants, so a write counted below can only belong to
    // MaxNumber.
    profile.WriteString("MRV", "Version", "1.0");
    if (c.stored != nullptr)
        profile.WriteString("MORAV-72", "MaxNumber", c.stored);
    const int writesBefore = profile.WriteCount();

    EXPECT_EQ(ApplyStartupSettings(profile), c.expected);
    EXPECT_EQ(profile.ReadString("MORAV-72", "MaxNumber", "<none>"), c.afterwards);
    // Only a missing or empty value is replaced, by 1 and with a single write. Text that is merely
    // unusable is left as the user typed it.
    const bool shouldWrite = c.stored == nullptr || std::string(c.stored).empty();
    EXPECT_EQ(profile.WriteCount() - writesBefore, shouldWrite ? 1 : 0);
}

// 2 and 255 are taken as they stand. 0 and 256 lie just outside the range and count as 1, as do a
// negative number, a fraction, a word and a number too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Values, MaxNumberTest,
    ::testing::Values(MaxNumberCase{nullptr, 1, "1"}, MaxNumberCase{"", 1, "1"},
                      MaxNumberCase{"0", 1, "0"}, MaxNumberCase{"300", 1, "300"},
                      MaxNumberCase{"256", 1, "256"}, MaxNumberCase{"abc", 1, "abc"},
                      MaxNumberCase{"1.5", 1, "1.5"}, MaxNumberCase{"-2", 1, "-2"},
                      MaxNumberCase{"99999999999999999999", 1, "99999999999999999999"},
                      MaxNumberCase{"2", 2, "2"}, MaxNumberCase{"255", 255, "255"}));

TEST(StartupSettings, NoFileGetsVersionAndSingleInstance) {
    MemoryProfile profile;
    EXPECT_EQ(ApplyStartupSettings(profile), 1);
    EXPECT_EQ(profile.ReadString("MRV", "Version", ""), "1.0");
    EXPECT_EQ(profile.ReadString("MORAV-72", "MaxNumber", ""), "1");
}

TEST(StartupSettings, VersionRewrittenOnlyWhenDifferent) {
    MemoryProfile profile;
    // With MaxNumber already in place, the one write counted is Version going from 0.9 to 1.0. The
    // second run finds both values as wanted and writes nothing.
    profile.WriteString("MORAV-72", "MaxNumber", "3");
    profile.WriteString("MRV", "Version", "0.9");
    int writes = profile.WriteCount();
    ApplyStartupSettings(profile);
    EXPECT_EQ(profile.ReadString("MRV", "Version", ""), "1.0");
    EXPECT_EQ(profile.WriteCount() - writes, 1);

    writes = profile.WriteCount();
    ApplyStartupSettings(profile);
    EXPECT_EQ(profile.WriteCount(), writes);
}

// Records the calls start-up makes, in order.
class ScriptedHost : public StartupHost {
public:
    // The answers the host gives. A test sets them before RunStartup to steer it into the branch
    // it wants to see.
    bool lockFree = true;
    bool windowCreated = true;
    std::vector<std::string> calls;
    std::vector<std::string> messages;

    bool AcquireInstanceLock() override {
        calls.push_back("lock");
        return lockFree;
    }
    void ShowMessage(const std::string& text) override {
        calls.push_back("message");
        messages.push_back(text);
    }
    bool CreateMainWindow() override {
        calls.push_back("create");
        return windowCreated;
    }
    void ShowMainWindow() override { calls.push_back("show"); }
    void ChooseDevice(int32_t maxNumber) override {
        // The number is part of the entry, so the order check also proves which value start-up
        // passed on.
        calls.push_back("device " + std::to_string(maxNumber));
    }
    bool OpenWaveformFile(const std::string& path) override {
        calls.push_back("open " + path);
        return true;
    }
    bool handOverTaken = false;
    bool HandOverFile(const std::string& path) override {
        calls.push_back("hand over " + path);
        return handOverTaken;
    }
};

CommandLineOptions WithFile(const std::string& file) {
    CommandLineOptions options;
    options.file = file;
    return options;
}

TEST(Startup, SingleInstanceRunsTheStepsInOrder) {
    MemoryProfile profile;
    ScriptedHost host;
    // An empty profile yields 1, which is what makes the lock the first step. The file comes last,
    // once the window is shown and the device chosen.
    EXPECT_TRUE(RunStartup(profile, WithFile("/data/X.MRV"), host));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"lock", "create", "show", "device 1", "open /data/X.MRV"}));
}

TEST(Startup, SecondInstanceIsRefusedWithoutAWindow) {
    MemoryProfile profile;
    ScriptedHost host;
    host.lockFree = false;
    // Without a file there is nothing to hand over, so the message follows the failed lock
    // directly.
    EXPECT_FALSE(RunStartup(profile, {}, host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lock", "message"}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"既に起動しています。"});
}

TEST(Startup, SecondInstanceHandsAWaveformFileToTheRunningOne) {
    struct Case {
        const char* file;
        bool taken;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"/w/a.MRV", true, {"lock", "hand over /w/a.MRV"}},
        // The running one did not take it (an older instance, or it refused).
        {"/w/a.mrq", false, {"lock", "hand over /w/a.mrq", "message"}},
        // A name the program would ignore is not handed over.
        {"/w/a.txt", true, {"lock", "message"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MemoryProfile profile;
        ScriptedHost host;
        host.lockFree = false;
        host.handOverTaken = c.taken;
        // RunStartup returns false even when the file was taken: this instance ends either way,
        // and the answer only decides whether the message appears. For /w/a.txt the host would
        // have said yes, which shows that it is not asked.
        EXPECT_FALSE(RunStartup(profile, WithFile(c.file), host));
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(Startup, SeveralInstancesTakeNoLock) {
    // Unusable values count as 1, so they keep the single-instance rule, and the lock held
    // elsewhere still refuses the start.
    for (const char* bad : {"0", "abc"}) {
        MemoryProfile profile;
        profile.WriteString("MORAV-72", "MaxNumber", bad);
        ScriptedHost host;
        host.lockFree = false;
        EXPECT_FALSE(RunStartup(profile, {}, host)) << bad;
    }
    MemoryProfile profile;
    profile.WriteString("MORAV-72", "MaxNumber", "2");
    ScriptedHost host;
    host.lockFree = false; // another instance holds it; this one does not care
    EXPECT_TRUE(RunStartup(profile, {}, host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"create", "show", "device 2"}));
}

TEST(Startup, OpensOnlyWaveformNamesFromTheCommandLine) {
    struct Case {
        const char* file;
        bool opened;
    };
    // The end of the whole name decides, whatever its letter case: dir.mrv/x.txt is ignored
    // although its folder ends in .mrv.
    for (const Case& c : {Case{"X.MRV", true}, Case{"old.Mrq", true}, Case{"dir.mrv/x.txt", false},
                          Case{"x.txt", false}, Case{"", false}}) {
        MemoryProfile profile;
        ScriptedHost host;
        EXPECT_TRUE(RunStartup(profile, WithFile(c.file), host));
        const bool opened = host.calls.back() == std::string("open ") + c.file;
        EXPECT_EQ(opened, c.opened) << c.file;
        // Lock, create, show and device make 4 calls, and an opened file adds the fifth. An
        // ignored file is no failure: start-up still returns true.
        EXPECT_EQ(host.calls.size(), c.opened ? 5u : 4u) << c.file;
    }
}

TEST(Startup, FailedWindowEndsStartUp) {
    MemoryProfile profile;
    ScriptedHost host;
    host.windowCreated = false;
    // Nothing may follow the failed create: no show, no device choice, no file, and no message
    // from RunStartup itself.
    EXPECT_FALSE(RunStartup(profile, WithFile("X.MRV"), host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lock", "create"}));
}

} // namespace
} // namespace mrv
