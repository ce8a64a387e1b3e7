/*
 * Checks that saving over an existing file either replaces it completely or leaves it as it was. A
 * save writes a temporary file in the same folder and renames it over the target, and its system
 * calls go through a FileLayer, which lets a test make a chosen step fail. The tests place an old
 * file, attempt a save, then compare the result, the file's bytes and the folder's entries, since
 * a leftover temporary file would show there. Other tests use real limits and permissions from the
 * operating system in place of a simulated failure.
 */
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file/FileLayer.h"
#include "file/FileMessages.h"
#include "file/SampleCsv.h"
#include "file/WaveformFile.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

// Makes one chosen operating-system call of a save fail.
struct FaultyWriteLayer : FileLayer {
    bool failCreate = false;
    // The default of -1 matches no call, so writes succeed unless a test sets an index.
    int failWriteAt = -1; // index of the write call that fails (0 header, 1 samples, 2 footer)
    bool failSync = false;
    bool failClose = false;
    bool failRename = false;
    // Counts calls over the layer's whole life and is not reset, so a test that relies on the
    // index needs a new layer for each save.
    int writes = 0;
    int CreateNew(const std::string& path) override {
        if (failCreate) {
            // Sets errno as a refused open would, for code that looks at the reason.
            errno = EACCES;
            return -1;
        }
        return FileLayer::CreateNew(path);
    }
    bool Write(int fd, const void* data, size_t size) override {
        // The count goes up on every call, failed or not, so just the chosen call fails and later
        // ones would go through.
        if (writes++ == failWriteAt) {
            // Half the bytes reach the disk before the failure, as with a full disk.
            FileLayer::Write(fd, data, size / 2);
            return false;
        }
        return FileLayer::Write(fd, data, size);
    }
    // When the failure is armed, the real flush is skipped.
    bool Sync(int fd) override { return !failSync && FileLayer::Sync(fd); }
    bool Close(int fd) override {
        // Closes the descriptor for real before reporting failure, so that a simulated error does
        // not leak it.
        const bool closed = FileLayer::Close(fd);
        return closed && !failClose;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        // An armed failure skips the real rename; otherwise the target would be replaced despite
        // the reported error.
        return !failRename && FileLayer::Rename(from, to);
    }
};

class SafeSave : public TempFolderTest {
protected:
    // Puts a good file of 20 samples at w.mrv and returns its bytes.
    std::vector<uint8_t> PutOldFile() {
        const auto old = BuildFile(20);
        WriteBytes(Path("w.mrv"), old);
        return old;
    }
    // Saves 1000 samples over the old 20, so new content cannot be mistaken for the old.
    bool SaveBigger(FileLayer& layer, std::string& message) {
        return WriteWaveformFile(layer, Path("w.mrv").string(), MakeHeader(1000), MakeSamples(1000),
                                 MakeDialogs(), message);
    }
};

TEST_F(SafeSave, EveryFailureKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // The lambdas capture nothing and therefore convert to plain function pointers. Failing to
    // create the temporary file is reported as an open error; failures from the first write up to
    // the rename are write errors.
    struct Case {
        const char* name;
        void (*arm)(FaultyWriteLayer&);
        const char* message;
    };
    const Case cases[] = {
        {"create", [](FaultyWriteLayer& l) { l.failCreate = true; }, filemsg::kOpenError},
        {"header write", [](FaultyWriteLayer& l) { l.failWriteAt = 0; }, filemsg::kWriteError},
        {"samples write", [](FaultyWriteLayer& l) { l.failWriteAt = 1; }, filemsg::kWriteError},
        {"footer write", [](FaultyWriteLayer& l) { l.failWriteAt = 2; }, filemsg::kWriteError},
        {"flush", [](FaultyWriteLayer& l) { l.failSync = true; }, filemsg::kWriteError},
        {"close", [](FaultyWriteLayer& l) { l.failClose = true; }, filemsg::kWriteError},
        {"rename", [](FaultyWriteLayer& l) { l.failRename = true; }, filemsg::kWriteError},
    };
    for (const auto& c : cases) {
        // The old file and the layer are set up anew for each case, so no failure flag or write
        // count carries over.
        const auto old = PutOldFile();
        FaultyWriteLayer layer;
        c.arm(layer);
        std::string message;
        EXPECT_FALSE(SaveBigger(layer, message)) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(ReadBytes(Path("w.mrv")), old) << c.name;
        // With the target as the sole entry, the temporary file must have been removed after the
        // failure.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"w.mrv"}) << c.name;
    }
}

TEST_F(SafeSave, FileSizeLimitReachedMidwayKeepsTheOldFile) {
    // A real write failure from the kernel: the file size limit stands in for a full disk.
    const auto old = PutOldFile();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when the limit is passed. Ignoring it makes the write
    // return an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    tiny.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string message;
    const bool ok = SaveBigger(FileLayer::Default(), message);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks, which may themselves write output.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, filemsg::kWriteError);
    EXPECT_EQ(ReadBytes(Path("w.mrv")), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"w.mrv"});
}

// Saves as a user without write permission: this process itself, or, when the tests run as
// root (whom permissions do not bind), a child that drops to the unprivileged user.
std::string SaveWithoutPrivileges(const fs::path& target) {
    // Returns the message alone, because a string is easy to send from a child process through the
    // pipe.
    auto save = [&] {
        std::string message;
        WriteWaveformFile(target.string(), MakeHeader(1000), MakeSamples(1000), MakeDialogs(),
                          message);
        return message;
    };
    if (::geteuid() != 0) {
        return save();
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "pipe failed";
    }
    // Dropping root through setuid cannot be undone in the same process, so a child does it and
    // the test process keeps its rights.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // If dropping fails, this text reaches the parent and matches none of the expected
        // messages, so the test fails visibly.
        std::string message = "could not drop privileges";
        // The group has to go first: after setuid the process would no longer be allowed to change
        // it.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            message = save();
        }
        (void)!::write(pipeFds[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[256];
    ssize_t n;
    // Reads until the pipe reports its end. That comes once no write end is open, which is why the
    // parent closed its own copy first.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        message.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    // The child is collected after the pipe is drained, so that no zombie remains.
    int status = 0;
    ::waitpid(child, &status, 0);
    return message;
}

TEST_F(SafeSave, ReadOnlyFolderOrTargetIsAnOpenErrorAndKeepsTheOldFile) {
    const auto old = PutOldFile();
    const auto rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(folder_, rx);
    // The owner may still write the file itself, so for a run as an ordinary user the refusal
    // comes from the folder, where no temporary file can be created.
    fs::permissions(Path("w.mrv"), r | fs::perms::owner_write);
    EXPECT_EQ(SaveWithoutPrivileges(Path("w.mrv")), filemsg::kOpenError) << "read-only folder";
    EXPECT_EQ(ReadBytes(Path("w.mrv")), old);

    // A writable folder but a read-only file: a rename could replace it, which writing in
    // place never could, so the save is refused.
    fs::permissions(folder_, rx | fs::perms::all);
    fs::permissions(Path("w.mrv"), r);
    EXPECT_EQ(SaveWithoutPrivileges(Path("w.mrv")), filemsg::kOpenError) << "read-only file";
    EXPECT_EQ(ReadBytes(Path("w.mrv")), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"w.mrv"});
}

TEST_F(SafeSave, FolderAsTargetIsRefused) {
    fs::create_directory(Path("dir.mrv"));
    std::string message;
    EXPECT_FALSE(WriteWaveformFile(Path("dir.mrv").string(), MakeHeader(20), MakeSamples(20),
                                   MakeDialogs(), message));
    // An open error rather than a write error: the folder is recognised before the final rename,
    // whose failure would count as a write error.
    EXPECT_EQ(message, filemsg::kOpenError);
    EXPECT_TRUE(fs::is_directory(Path("dir.mrv")));
}

TEST_F(SafeSave, SuccessfulSaveReplacesTheFileKeepsItsModeAndFollowsLinks) {
    PutOldFile();
    // A mode of 0640, unlike what a new file gets under a common umask, so a save that did not
    // copy the mode would show.
    fs::permissions(Path("w.mrv"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link's target is relative and is resolved from the link's own folder.
    fs::create_symlink("w.mrv", Path("link.mrv"));
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(Path("link.mrv").string(), MakeHeader(1000), MakeSamples(1000),
                                  MakeDialogs(), message));
    EXPECT_EQ(message, filemsg::kOk);
    // Renaming onto the link's path would replace the link itself, so the save has to find the
    // real file first.
    EXPECT_TRUE(fs::is_symlink(Path("link.mrv")));
    EXPECT_EQ(ReadBytes(Path("w.mrv")), BuildFile(1000));
    // The mask leaves just the nine permission bits to compare.
    EXPECT_EQ(fs::status(Path("w.mrv")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto entries = FolderEntries();
    // Folder entries are sorted first because directory listings come in no fixed order.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"link.mrv", "w.mrv"}));
}

TEST_F(SafeSave, HeaderTheReaderWouldRefuseOrTooFewSamplesAreNotWritten) {
    const auto old = PutOldFile();
    FileHeaderInfo inconsistent = MakeHeader(20);
    // One unit off makes the total time disagree with the rest of the header.
    inconsistent.totalTime += 1;
    FileHeaderInfo tooFew = MakeHeader(19);
    struct Case {
        FileHeaderInfo header;
        size_t samples;
    };
    // The second case is consistent but has too few samples; in the third the header is fine and
    // promises 30 samples while 29 are supplied. All three are reported as write errors.
    const Case cases[] = {{inconsistent, 20}, {tooFew, 19}, {MakeHeader(30), 29}};
    for (const auto& c : cases) {
        std::string message;
        EXPECT_FALSE(WriteWaveformFile(Path("w.mrv").string(), c.header, MakeSamples(c.samples),
                                       MakeDialogs(), message));
        EXPECT_EQ(message, filemsg::kWriteError);
        EXPECT_EQ(ReadBytes(Path("w.mrv")), old);
    }
}

// A process id that no process has: a child's, once it has been reaped.
pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    // Until the child is collected it remains as a zombie whose process id still counts as
    // existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(SafeSave, TemporaryFilesOfKilledSavesGoButThoseOfLiveProcessesAndOthersStay) {
    PutOldFile();
    const std::string gone = std::to_string(GonePid());
    // The parent process is alive during the test and is not the process doing the save.
    const std::string alive = std::to_string(::getppid());
    // The name is a dot, the target's name, a dot, a process id, a hyphen, a number and .tmp. The
    // second entry shows that leftovers of saves to other targets are removed too.
    const std::vector<std::string> left = {
        ".w.mrv." + gone + "-12345.tmp",
        ".other.csv." + gone + "-7.tmp",
    };
    // Apart from the first, these each break the pattern in one way: no leading dot, an extra
    // ending, a letter for the number, a missing number, a missing process id or seven digits.
    // notes.tmp has none of the structure.
    const std::vector<std::string> kept = {
        ".w.mrv." + alive + "-1.tmp", // a save still running elsewhere
        "w.mrv." + gone + "-1.tmp",   // not hidden: not a name a save makes
        ".w.mrv." + gone + "-1.tmp~",      ".w.mrv." + gone + "-x.tmp",
        ".w.mrv." + gone + ".tmp",         ".w.mrv.-1.tmp",
        ".w.mrv." + gone + "-1234567.tmp", "notes.tmp",
    };
    for (const auto& name : left) {
        WriteBytes(Path(name), {1, 2, 3});
    }
    for (const auto& name : kept) {
        WriteBytes(Path(name), {1, 2, 3});
    }
    // The name fits the pattern and the process is gone, but this is a folder and has to stay.
    fs::create_directory(Path(".dir." + gone + "-1.tmp"));
    std::string message;
    // The cleaning happens as part of an ordinary successful save.
    ASSERT_TRUE(SaveBigger(FileLayer::Default(), message));
    auto entries = FolderEntries();
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> want = kept;
    want.push_back("w.mrv");
    want.push_back(".dir." + gone + "-1.tmp");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(entries, want);
}

TEST_F(SafeSave, SampleCsvGoesThroughTheSafeSave) {
    const std::vector<uint8_t> old(200, 'x');
    WriteBytes(Path("w.csv"), old);
    const std::vector<double> samples = {0.1, -2.5, 1e-300, 5.0};
    const std::string text = SampleCsvText(samples);
    // Seventeen significant digits are enough to restore any double exactly, which is why 0.1
    // shows its rounding while 5.0 needs one digit. Each sample ends with a newline, the last one
    // included.
    EXPECT_EQ(text, "0.10000000000000001\n-2.5\n1e-300\n5\n");

    // A full disk halfway through: the old file stays, no temporary file is left.
    FaultyWriteLayer full;
    // The first write is the one that fails, after half its bytes have gone to the temporary file.
    full.failWriteAt = 0;
    EXPECT_EQ(WriteSampleCsv(full, Path("w.csv").string(), samples), SaveStatus::WriteFailed);
    EXPECT_EQ(ReadBytes(Path("w.csv")), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"w.csv"});

    EXPECT_EQ(WriteSampleCsv(FileLayer::Default(), Path("w.csv").string(), samples),
              SaveStatus::Saved);
    const auto written = ReadBytes(Path("w.csv"));
    // The file holds exactly the generated text, with nothing left of the longer old content.
    EXPECT_EQ(std::string(written.begin(), written.end()), text);
}

} // namespace
} // namespace mrv::test
