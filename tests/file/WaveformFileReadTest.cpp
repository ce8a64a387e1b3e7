/*
 * Drives ReadWaveformFile with good, damaged and locked files and checks the verdict, the message
 * and what is left in the caller's objects. Most tests build a valid file in memory, change some
 * bytes, write it to the test's own folder and read it back through one of the Read helpers. A
 * change inside the checksummed part of the header needs FixHeaderChecksum afterwards, or the
 * checksum rejects the file before the check under test can matter. Faults during reading come
 * from FileLayer subclasses that override Read.
 */
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file/FileLayer.h"
#include "file/FileMessages.h"
#include "file/WaveformFile.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

using namespace wavefile;

struct ReadResult {
    bool ok = false;
    std::string message;
    FileHeaderInfo header;
    DialogSettings dialogs{};
};

// Starts the dialogs from their initial values, so that a test can tell by a bytewise compare
// whether the reader replaced them. The caller supplies the sample buffer, whose size limits what
// may be read.
ReadResult Read(const fs::path& path, std::vector<double>& samples, FileLayer& layer) {
    ReadResult r;
    r.dialogs = InitialDialogSettings();
    r.ok = ReadWaveformFile(layer, path.string(), CurrentFormatVersion, r.header, samples,
                            r.dialogs, r.message);
    return r;
}

// For tests that look at the verdict alone: the samples are dropped, and the buffer has room for
// the largest count.
ReadResult Read(const fs::path& path) {
    std::vector<double> samples(kMaxSamples);
    return Read(path, samples, FileLayer::Default());
}

// Leaves the header checksum stale, so callers run FixHeaderChecksum afterwards.
void PutTotalTime(std::vector<uint8_t>& b, int64_t total) {
    std::memcpy(b.data() + kTotalTime, &total, 8);
}

// A file of n samples whose header says count and ticks, consistent and checksummed.
std::vector<uint8_t> FileWithCountAndTicks(uint32_t fileSamples, uint32_t count, uint32_t ticks) {
    auto b = BuildFile(fileSamples);
    StoreU32(b.data() + kSampleCount, count);
    StoreU32(b.data() + kSamplingTicks, ticks);
    // The total is made to agree with count and ticks, for example 100 x 3 x 19 = 5700 for
    // Count19, so that a rejection comes from the range of the value and not from a mismatch. The
    // product with the count is taken in 64 bits.
    PutTotalTime(b, static_cast<int64_t>(static_cast<uint32_t>(100 * ticks)) * count);
    FixHeaderChecksum(b);
    return b;
}

// One row of the damage table. The bytes come from a function, so a file is built when its test
// runs and not while the table is initialized.
struct DamageCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message; // nullptr: read succeeds
};

class ReadDamaged : public TempFolderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ReadDamaged, GivesTheMessageOfTheFirstFailedCheck) {
    const auto& c = GetParam();
    const auto path = Path("w.mrv");
    WriteBytes(path, c.make());
    const auto r = Read(path);
    if (c.message == nullptr) {
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.message, filemsg::kOk);
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
}

// Limits appear in pairs, the last accepted value beside the first refused one: counts 19 and 20,
// 262144 and 262145, ticks 0 and 1, 4194304 and 4194305.
const DamageCase kDamageCases[] = {
    {"Length1023", [] { return std::vector<uint8_t>(1023, 0); }, filemsg::kFormatError},
    {"Length1024ValidHeader",
     [] {
         // The header stays valid with its checksum, but the 160 sample bytes and the footer it
         // promises are gone.
         auto b = BuildFile(20);
         b.resize(1024);
         return b;
     },
     filemsg::kFormatError},
    {"Length1024Zeros", [] { return std::vector<uint8_t>(1024, 0); }, filemsg::kFormatError},
    {"Count19", [] { return FileWithCountAndTicks(19, 19, 3); }, filemsg::kFormatError},
    {"Count20", [] { return FileWithCountAndTicks(20, 20, 3); }, nullptr},
    {"Count262144", [] { return FileWithCountAndTicks(262144, 262144, 1); }, nullptr},
    {"Count262145", [] { return FileWithCountAndTicks(262145, 262145, 1); }, filemsg::kFormatError},
    {"Ticks0", [] { return FileWithCountAndTicks(20, 20, 0); }, filemsg::kFormatError},
    {"Ticks1", [] { return FileWithCountAndTicks(20, 20, 1); }, nullptr},
    {"Ticks4194304", [] { return FileWithCountAndTicks(20, 20, 4194304); }, nullptr},
    {"Ticks4194305", [] { return FileWithCountAndTicks(20, 20, 4194305); }, filemsg::kFormatError},
    {"TotalTimeLowWordOffByOne",
     [] {
         auto b = FileWithCountAndTicks(20, 20, 4194304);
         // The right total is 8388608000, which is 1 in the high word and 4093640704 in the low
         // word. Adding 1 changes the low word alone.
         PutTotalTime(b, 100LL * 4194304 * 20 + 1);
         FixHeaderChecksum(b);
         return b;
     },
     filemsg::kFormatError},
    {"TotalTimeHighWordOffByOne",
     [] {
         auto b = FileWithCountAndTicks(20, 20, 4194304);
         // Adding 2^32 raises the high word from 1 to 2 and leaves the low word as it was, so a
         // compare of 32 bits would miss it.
         PutTotalTime(b, 100LL * 4194304 * 20 + (1LL << 32));
         FixHeaderChecksum(b);
         return b;
     },
     filemsg::kFormatError},
    {"TickProductWrapsIn32Bits",
     [] {
         // 0x010 x ticks wraps to 100 in 32 bits, so a total of 100 x N still passes.
         auto b = FileWithCountAndTicks(20, 20, 1);
         // FileWithCountAndTicks stored a total of 100 x 1 x 20 = 2000. Now 2 x 0x80000032 is
         // 0x100000064, whose low 32 bits are 0x64 = 100, and 100 x 20 gives 2000 again.
         StoreU32(b.data() + kSamplingTicks, 2);
         StoreU32(b.data() + kNsPerTickField, 0x80000032u);
         FixHeaderChecksum(b);
         return b;
     },
     nullptr},
    {"HeaderChecksumWrong",
     [] {
         auto b = BuildFile(20);
         b[kHeaderChecksum] ^= 1;
         return b;
     },
     filemsg::kFormatError},
    {"FooterCutOff",
     [] {
         auto b = BuildFile(20);
         b.resize(b.size() - kFooterSize);
         return b;
     },
     filemsg::kFormatError},
    {"FooterCutOffOtherVersion",
     [] {
         auto b = BuildFile(20);
         // Another version lifts the footer's checksum test but not the length test, so the
         // missing 4096 bytes still count as a format error.
         StoreU32(b.data() + kFormatVersion, 1);
         b.resize(b.size() - kFooterSize);
         return b;
     },
     filemsg::kFormatError},
    {"OneByteTooLong",
     [] {
         auto b = BuildFile(20);
         b.push_back(0);
         return b;
     },
     filemsg::kFormatError},
    {"FooterChecksumWrong",
     [] {
         auto b = BuildFile(20);
         // The last four bytes of the file are the footer checksum, so this changes the stored sum
         // and not the data it covers.
         b[b.size() - 1] ^= 0x40;
         return b;
     },
     filemsg::kFormatError},
    {"FooterReservedNonZeroWithRightChecksum",
     [] {
         auto b = BuildFile(20);
         uint8_t* foot = b.data() + b.size() - kFooterSize;
         // This byte lies behind the dialog record, in the part the writer fills with zeros. With
         // the sum put right the file is accepted, so readers must not demand zeros there.
         foot[0x200] = 0x55;
         StoreU32(foot + kFooterChecksum, ByteSum(foot, kFooterChecksum));
         return b;
     },
     nullptr},
    {"OtherVersionWithBrokenFooter",
     [] {
         auto b = BuildFile(20);
         // No FixHeaderChecksum is needed: the version field lies outside the bytes that the
         // header sum covers.
         StoreU32(b.data() + kFormatVersion, 7);
         b[b.size() - 1] ^= 0x40;
         return b;
     },
     nullptr},
};

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReadDamaged, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReadWaveform : public TempFolderTest {};

TEST_F(ReadWaveform, AnySingleChangedHeaderByteIsRejected) {
    const auto good = BuildFile(20);
    const auto path = Path("w.mrv");
    WriteBytes(path, good);
    // Flips one byte in place and back, so the loop costs two small writes per byte.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // One buffer serves the whole loop, as the short form of Read would allocate a full-size one
    // for each byte tried.
    std::vector<double> samples(kMaxSamples);
    // Stops before the checksum field, which the HeaderChecksumWrong row covers. The descriptor
    // used for the changes holds no lock, so the reader can still open the file.
    for (size_t i = 0; i < kHeaderChecksum; ++i) {
        const uint8_t flipped = good[i] ^ 0x01;
        ASSERT_EQ(::pwrite(fd, &flipped, 1, static_cast<off_t>(i)), 1);
        const auto r = Read(path, samples, FileLayer::Default());
        // Put back before the next pass, so that exactly one byte is wrong at a time.
        ASSERT_EQ(::pwrite(fd, &good[i], 1, static_cast<off_t>(i)), 1);
        ASSERT_FALSE(r.ok) << "byte " << i;
        ASSERT_EQ(r.message, filemsg::kFormatError) << "byte " << i;
    }
    ::close(fd);
    // Shows that the restored file is good again, and so that the rejections came from the flipped
    // bytes.
    EXPECT_TRUE(Read(path).ok);
}

TEST_F(ReadWaveform, OtherVersionSkipsFooterButKeepsTimebaseSamplesAndOutput) {
    auto b = BuildFile(20);
    StoreU32(b.data() + kFormatVersion, 1);
    const auto path = Path("old.mrq");
    WriteBytes(path, b);
    std::vector<double> samples(kMaxSamples);
    const auto r = Read(path, samples, FileLayer::Default());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.header.formatVersion, 1u);
    EXPECT_EQ(r.header.sampleCount, 20u);
    EXPECT_EQ(r.header.samplingTicks, 3u);
    EXPECT_EQ(int{r.header.outputSettings.repeatCount}, 256); // packed: copy out
    EXPECT_EQ(std::vector<double>(samples.begin(), samples.begin() + 20), MakeSamples(20));
    // BuildFile stored the MakeDialogs values in the footer, so finding the initial ones here
    // means that the footer was not taken over.
    const DialogSettings initial = InitialDialogSettings();
    EXPECT_EQ(std::memcmp(&r.dialogs, &initial, sizeof initial), 0) << "dialogs must stay as given";
}

TEST_F(ReadWaveform, RepeatCountOutsideTheDevicesRangeIsClamped) {
    // The stored 32 bits are cut to the low 16 before the limits 1 to 256 apply. So 0x10000
    // becomes 0 and then 1, and 0x10101 becomes 0x101 = 257 and then 256. Clamping first would
    // give 256 for 0x10000.
    const std::pair<uint32_t, int> cases[] = {{0, 1},      {1, 1},       {256, 256},
                                              {1000, 256}, {0x10000, 1}, {0x10101, 256}};
    for (const auto& [stored, expected] : cases) {
        auto b = BuildFile(20);
        StoreU32(b.data() + kRepeatCount, stored);
        FixHeaderChecksum(b);
        const auto path = Path("count.mrv");
        WriteBytes(path, b);
        std::vector<double> samples(kMaxSamples);
        const auto r = Read(path, samples, FileLayer::Default());
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(int{r.header.outputSettings.repeatCount}, expected) << stored; // packed: copy out
    }
}

TEST_F(ReadWaveform, MissingFolderAndSpecialFilesAreOpenErrors) {
    // A plain blocking open of a FIFO for reading waits until a writer appears, so a reader that
    // opened it that way would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const auto& p : {Path("missing.mrv"), folder_, Path("fifo")}) {
        const auto r = Read(p);
        EXPECT_FALSE(r.ok) << p;
        EXPECT_EQ(r.message, filemsg::kOpenError) << p;
    }
}

TEST_F(ReadWaveform, FileLockedByAWriterCannotBeOpened) {
    const auto path = Path("w.mrv");
    WriteBytes(path, BuildFile(20));
    const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // flock locks belong to the open file description, so two opens in one process conflict just
    // as two programs would.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Read(path).message, filemsg::kOpenError);
    ::close(writer);
    // Closing the descriptor dropped the lock, so the same file can now be read.
    EXPECT_TRUE(Read(path).ok);
}

TEST_F(ReadWaveform, ReaderHoldsASharedLockWhileReading) {
    // While the reader works, a cooperating writer's exclusive lock must be refused.
    struct ProbeLayer : FileLayer {
        std::string path;
        int writerLockResult = 0;
        int64_t Read(int fd, void* data, size_t size) override {
            const int other = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            // Without LOCK_NB this would wait forever, since the reader cannot release its lock
            // while it is inside this call. The result of the last read call is the one kept.
            writerLockResult = ::flock(other, LOCK_EX | LOCK_NB);
            ::close(other);
            return FileLayer::Read(fd, data, size);
        }
    } layer;
    layer.path = Path("w.mrv").string();
    WriteBytes(layer.path, BuildFile(20));
    std::vector<double> samples(kMaxSamples);
    EXPECT_TRUE(Read(layer.path, samples, layer).ok);
    // The field starts at 0, so a reader that never came through Read would fail here too.
    EXPECT_EQ(layer.writerLockResult, -1);
}

// Fails or disturbs the n-th read call of the reader.
struct FaultyReadLayer : FileLayer {
    int failAt = -1;    // this read call reports an error
    int shortAt = -1;   // this read call returns one byte less
    int growAfter = -1; // after this read call the file gains a byte
    std::string path;
    int calls = 0;
    int64_t Read(int fd, void* data, size_t size) override {
        const int call = calls++;
        if (call == failAt) {
            return -1;
        }
        // The real read has already happened when the count is lowered, so the buffer is full but
        // the reader is told otherwise.
        int64_t n = FileLayer::Read(fd, data, size);
        if (call == shortAt && n > 0) {
            n -= 1;
        }
        if (call == growAfter) {
            // The temporary stream is closed at the end of the statement, so the extra byte is in
            // the file before the reader goes on.
            std::ofstream(path, std::ios::binary | std::ios::app).put('x');
        }
        return n;
    }
};

TEST_F(ReadWaveform, FileLayerFailuresAreReadErrors) {
    struct Case {
        const char* name;
        int failAt, shortAt, growAfter;
    };
    // Reads: 0 header, 1 samples, 2 footer.
    const Case cases[] = {
        {"header read fails", 0, -1, -1},     {"samples read fails", 1, -1, -1},
        {"footer read fails", 2, -1, -1},     {"header read short", -1, 0, -1},
        {"samples read short", -1, 1, -1},    {"footer read short", -1, 2, -1},
        {"file grows while read", -1, -1, 1},
    };
    for (const auto& c : cases) {
        FaultyReadLayer layer;
        layer.failAt = c.failAt;
        layer.shortAt = c.shortAt;
        layer.growAfter = c.growAfter;
        layer.path = Path("w.mrv").string();
        WriteBytes(layer.path, BuildFile(20));
        std::vector<double> samples(kMaxSamples);
        const auto r = Read(layer.path, samples, layer);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, filemsg::kReadError) << c.name;
    }
}

TEST_F(ReadWaveform, SampleBufferSmallerThanTheFileIsRefusedWithoutOverrun) {
    const auto path = Path("w.mrv");
    WriteBytes(path, BuildFile(40));
    // One element too few for the 40 samples. The file itself is valid, hence a read error and not
    // a format error.
    std::vector<double> samples(39);
    const auto r = Read(path, samples, FileLayer::Default());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, filemsg::kReadError);
}

TEST_F(ReadWaveform, FailedReadLeavesHeaderAndDialogsUntouched) {
    auto b = BuildFile(20);
    // The footer is the last part read, so the header has been read by the time the failure shows.
    // A reader that filled the caller's header as it went would leave -123456 in dataId instead of
    // 99.
    b[b.size() - 1] ^= 1; // footer checksum
    const auto path = Path("w.mrv");
    WriteBytes(path, b);
    FileHeaderInfo header;
    header.dataId = 99;
    DialogSettings dialogs = InitialDialogSettings();
    std::vector<double> samples(kMaxSamples);
    std::string message;
    EXPECT_FALSE(
        ReadWaveformFile(path.string(), CurrentFormatVersion, header, samples, dialogs, message));
    EXPECT_EQ(header.dataId, 99);
    const DialogSettings initial = InitialDialogSettings();
    EXPECT_EQ(std::memcmp(&dialogs, &initial, sizeof initial), 0);
}

} // namespace
} // namespace mrv::test
