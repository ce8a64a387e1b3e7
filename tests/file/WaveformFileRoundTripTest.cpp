/*
 * Writes waveform files with WriteWaveformFile and checks them from two sides: reading them back
 * with ReadWaveformFile, and looking at the raw bytes. The raw check matters because a field moved
 * in both encoder and decoder would still pass a round trip. The fixture's Write and Read share
 * one file name in the test's folder, so a Read sees what the last Write left. One test skips the
 * writer and stores prepared bytes, to show how unusual stored values are read.
 */
#include "file/FileMessages.h"
#include "file/WaveformFile.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

using namespace wavefile;

class RoundTrip : public TempFolderTest {
protected:
    // Also checks that the message agrees with the verdict, for success and failure alike.
    bool Write(const FileHeaderInfo& h, const std::vector<double>& s, const DialogSettings& d) {
        std::string message;
        const bool ok = WriteWaveformFile(Path("w.mrv").string(), h, s, d, message);
        EXPECT_EQ(message, ok ? filemsg::kOk : filemsg::kWriteError);
        return ok;
    }
    bool Read(FileHeaderInfo& h, std::vector<double>& s, DialogSettings& d) {
        std::string message;
        // Filling the whole buffer with -1.0 lets a test see whether the reader wrote past the
        // sample count.
        s.assign(kMaxSamples, -1.0);
        const bool ok =
            ReadWaveformFile(Path("w.mrv").string(), CurrentFormatVersion, h, s, d, message);
        EXPECT_TRUE(ok) << message;
        return ok;
    }
};

TEST_F(RoundTrip, EveryFieldComesBackExactly) {
    for (const uint32_t n : {20u, 262144u}) {
        // Pairs the smallest count with the largest ticks and the largest count with the smallest
        // ticks. The first gives a total time of 8388608000, which needs more than 32 bits.
        const FileHeaderInfo h = MakeHeader(n, n == 20 ? 4194304 : 1);
        auto samples = MakeSamples(n);
        // Values that a conversion, or a compare with ==, could lose or hide: the sign of zero,
        // infinity, NaN and the smallest subnormal.
        samples[1] = -0.0;
        samples[2] = std::numeric_limits<double>::infinity();
        samples[3] = std::numeric_limits<double>::quiet_NaN();
        samples[4] = std::numeric_limits<double>::denorm_min();
        const DialogSettings d = MakeDialogs();
        ASSERT_TRUE(Write(h, samples, d));
        // 8 bytes a sample plus 1024 of header and 4096 of footer, so 5280 for 20 samples.
        EXPECT_EQ(fs::file_size(Path("w.mrv")), 8ull * n + 5120);

        FileHeaderInfo r;
        std::vector<double> s;
        DialogSettings rd = InitialDialogSettings();
        ASSERT_TRUE(Read(r, s, rd));
        EXPECT_EQ(r.totalTime, h.totalTime);
        EXPECT_EQ(r.samplingTicks, h.samplingTicks);
        EXPECT_EQ(r.sampleCount, n);
        EXPECT_EQ(r.nsPerTick, 100u);
        EXPECT_EQ(r.reserved, 0u);
        EXPECT_EQ(r.dataId, h.dataId);
        EXPECT_EQ(r.documentId, h.documentId);
        EXPECT_EQ(r.editCounter, h.editCounter);
        EXPECT_EQ(r.noteText, h.noteText);
        EXPECT_EQ(r.windowFlag1, h.windowFlag1);
        EXPECT_EQ(r.editProhibited, h.editProhibited);
        EXPECT_EQ(r.windowFlag3, h.windowFlag3);
        EXPECT_EQ(r.windowFlag4, h.windowFlag4);
        EXPECT_EQ(r.appNoteText, h.appNoteText);
        EXPECT_EQ(r.viewState, h.viewState);
        EXPECT_TRUE(SameOutputSettings(r.outputSettings, h.outputSettings));
        EXPECT_EQ(r.formatVersion, CurrentFormatVersion);
        // Bitwise, so that NaN and -0.0 count too.
        EXPECT_EQ(std::memcmp(s.data(), samples.data(), 8 * n), 0);
        if (n < kMaxSamples) {
            EXPECT_EQ(s[n], -1.0) << "nothing past the sample count is read";
        }
        EXPECT_EQ(std::memcmp(&rd, &d, sizeof d), 0);
    }
}

// The offsets are written as plain numbers and not taken from the layout constants, so changing a
// constant by mistake fails here.
TEST_F(RoundTrip, FieldsLandAtTheirOffsets) {
    FileHeaderInfo h = MakeHeader(20, 3);
    h.outputSettings.triggerSource = 0;
    // Beyond the 256 that reading allows, to show that the writer stores the count as given; the
    // clamp belongs to reading.
    h.outputSettings.repeatCount = 0x1234;
    ASSERT_TRUE(Write(h, MakeSamples(20), MakeDialogs()));
    const auto b = ReadBytes(Path("w.mrv"));
    ASSERT_EQ(b.size(), 20u * 8 + 5120);
    auto u32 = [&](size_t at) { return LoadU32(b.data() + at); };
    // The total time is 100 x 3 x 20 = 6000, low word first, with the high word at 0x004.
    EXPECT_EQ(u32(0x000), 6000u);
    EXPECT_EQ(u32(0x004), 0u);
    EXPECT_EQ(u32(0x008), 3u);
    EXPECT_EQ(u32(0x00C), 20u);
    EXPECT_EQ(u32(0x010), 100u);
    EXPECT_EQ(u32(0x014), 0u);
    EXPECT_EQ(u32(0x018), static_cast<uint32_t>(-123456));
    EXPECT_EQ(u32(0x01C), 0x7ABCDEF0u);
    EXPECT_EQ(u32(0x020), 42u);
    // Texts are padded with spaces to their full width, 8 bytes here and 16 for the one at 0x03C.
    EXPECT_EQ(std::string(b.begin() + 0x024, b.begin() + 0x02C), "note    ");
    EXPECT_EQ(u32(0x02C), 1u);
    EXPECT_EQ(u32(0x030), 1u);
    EXPECT_EQ(u32(0x034), 0u);
    EXPECT_EQ(u32(0x038), 1u);
    EXPECT_EQ(std::string(b.begin() + 0x03C, b.begin() + 0x04C), "application     ");
    // The view state, its flags widened to 32 bits.
    const ViewState v = h.viewState;
    EXPECT_EQ(u32(0x04C), 0x01020304u);
    EXPECT_EQ(u32(0x050), 0x05060708u);
    EXPECT_EQ(u32(0x054), static_cast<uint32_t>(-77));
    EXPECT_EQ(u32(0x058), 1u);
    EXPECT_EQ(u32(0x05C), 0x0A0B0C0Du);
    EXPECT_EQ(u32(0x060), 1234u);
    for (uint32_t i = 0; i < kHistorySlots; ++i) {
        const uint32_t expected = v.history[i]; // packed: copy out
        ASSERT_EQ(u32(0x064 + 4 * i), expected) << i;
    }
    EXPECT_EQ(u32(0x264), 5u);
    EXPECT_EQ(u32(0x268), 126u);
    EXPECT_EQ(u32(0x26C), 125u);
    // In file order these are historyEmpty, backPossible, forwardPossible, onEntry and
    // zoomEnabled, then a sixth word that is stored as 0.
    const uint32_t flags[] = {u32(0x270), u32(0x274), u32(0x278),
                              u32(0x27C), u32(0x280), u32(0x284)};
    EXPECT_EQ(std::vector<uint32_t>(std::begin(flags), std::end(flags)),
              (std::vector<uint32_t>{0, 1, 0, 1, 1, 0}));
    for (uint32_t i = 0; i < kZoomLevels; ++i) {
        const uint32_t expected = v.zoomTable[i]; // packed: copy out
        ASSERT_EQ(u32(0x288 + 4 * i), expected) << i;
    }
    EXPECT_EQ(u32(0x308), 6u);
    EXPECT_EQ(u32(0x30C), 12u);
    EXPECT_EQ(u32(0x310), 9u);
    EXPECT_EQ(u32(0x314), 0u);
    EXPECT_EQ(u32(0x318), 1u);
    EXPECT_EQ(u32(0x31C), 1u);
    EXPECT_EQ(u32(0x320), 0x1234u);
    EXPECT_TRUE(
        std::all_of(b.begin() + 0x324, b.begin() + 0x3F8, [](uint8_t x) { return x == 0; }));
    // The sum covers the bytes before 0x3F8, so neither itself nor the word at 0x3FC is part of
    // it.
    EXPECT_EQ(u32(0x3F8), ByteSum(b.data(), 0x3F8));
    EXPECT_EQ(u32(0x3FC), 0u);
    double second;
    std::memcpy(&second, b.data() + 1024 + 8, 8);
    EXPECT_EQ(second, MakeSamples(20)[1]);

    // The footer follows the header and 20 samples of 8 bytes.
    const uint8_t* foot = b.data() + 1024 + 160;
    const DialogSettings d = MakeDialogs();
    int64_t sinePeriod;
    std::memcpy(&sinePeriod, foot + 0x000, 8);
    EXPECT_EQ(sinePeriod, int64_t{d.sine.period});
    double sigma;
    std::memcpy(&sigma, foot + 0x110, 8);
    EXPECT_EQ(sigma, 0.125);
    EXPECT_EQ(LoadU32(foot + 0x164), 1u); // interpolation, last field of the record
    // The rest of the footer up to its checksum must be zero when written, though reading accepts
    // other values there.
    EXPECT_TRUE(std::all_of(foot + 0x168, foot + 0xFFC, [](uint8_t x) { return x == 0; }));
    EXPECT_EQ(LoadU32(foot + 0xFFC), ByteSum(foot, 0xFFC));
}

TEST_F(RoundTrip, TextFieldsAreCutPaddedAndTrimmed) {
    struct Case {
        std::string written, read;
    };
    // Writing cuts to 8 characters, and reading ends the text at a NUL and trims white space at
    // both ends but not inside. The text with the NUL needs its length given, as a string built
    // from the bare literal would stop after the a.
    const Case notes[] = {
        {"", ""},         {"12345678", "12345678"},      {"123456789", "12345678"},
        {"  ab\t", "ab"}, {std::string("a\0b", 3), "a"}, {"\r\n\v\fx y\n", "x y"},
    };
    for (const auto& c : notes) {
        FileHeaderInfo h = MakeHeader();
        h.noteText = c.written;
        h.appNoteText = c.written + c.written;
        ASSERT_TRUE(Write(h, MakeSamples(20), MakeDialogs()));
        FileHeaderInfo r;
        std::vector<double> s;
        DialogSettings d{};
        ASSERT_TRUE(Read(r, s, d));
        EXPECT_EQ(r.noteText, c.read) << "'" << c.written << "'";
    }
    FileHeaderInfo h = MakeHeader();
    // The cut to 16 characters comes before the trim: the two leading spaces use up two places and
    // 14 characters remain. Trimming first would keep the e and f as well.
    h.appNoteText = "  0123456789abcdefXYZ";
    ASSERT_TRUE(Write(h, MakeSamples(20), MakeDialogs()));
    FileHeaderInfo r;
    std::vector<double> s;
    DialogSettings d{};
    ASSERT_TRUE(Read(r, s, d));
    EXPECT_EQ(r.appNoteText, "0123456789abcd");
}

TEST_F(RoundTrip, ReadingWidensFlagsAndNarrowsOutputSettings) {
    auto b = BuildFile(20);
    // A window flag is true for a nonzero value in any of its 32 bits, so 0x100 counts although
    // its low byte is 0.
    StoreU32(b.data() + kWindowFlag1, 0x100);
    StoreU32(b.data() + kWindowFlag3, 0xFFFFFFFF);
    StoreU32(b.data() + kEditProhibited, 0);
    StoreU32(b.data() + kTriggerSource, 0x201);
    // The low 16 bits are 5, which is within 1 to 256 and so passes the clamp unchanged.
    StoreU32(b.data() + kRepeatCount, 0x10005);
    FixHeaderChecksum(b);
    WriteBytes(Path("w.mrv"), b);
    FileHeaderInfo r;
    std::vector<double> s;
    DialogSettings d{};
    ASSERT_TRUE(Read(r, s, d));
    EXPECT_TRUE(r.windowFlag1);
    EXPECT_TRUE(r.windowFlag3);
    EXPECT_FALSE(r.editProhibited);
    EXPECT_EQ(r.outputSettings.triggerSource, 1);
    EXPECT_EQ(int{r.outputSettings.repeatCount}, 5);
}

} // namespace
} // namespace mrv::test
