/*
 * Supplies the waveform file tests with known content, whole files in memory and a folder of their
 * own. MakeHeader, MakeSamples and MakeDialogs give fixed values, and BuildFile joins them as
 * header, samples and footer. A test then changes bytes, repairs the header sum with
 * FixHeaderChecksum where needed and stores the result with WriteBytes. TempFolderTest creates the
 * folder before each test and removes it afterwards.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "core/DialogSettings.h"
#include "file/ByteSum.h"
#include "file/FileHeaderInfo.h"
#include "file/HeaderCodec.h"
#include "file/WaveformFileLayout.h"

namespace mrv::test {

namespace fs = std::filesystem;

// A header this program would write for n samples of ticks x 100 ns, with every field set to
// something that is not its default so that a dropped field shows.
// Every field of the view state different from its neighbours and from 0.
inline ViewState MakeViewState() {
    ViewState v;
    v.cursorIndex = 0x01020304;
    v.firstVisible = 0x05060708;
    v.cursorColumn = -77;
    v.timeMarkSet = 1;
    v.timeMarkIndex = 0x0A0B0C0D;
    v.timeMarkColumn = 1234;
    for (uint32_t i = 0; i < kHistorySlots; ++i) {
        // Both 16-bit halves change from slot to slot (1, 0x10008, 0x2000F), so a shifted or
        // shortened entry shows.
        v.history[i] = 0x10000 * i + 7 * i + 1;
    }
    v.historyOldest = 5;
    v.historyNext = 126;
    v.historyRead = 125;
    v.historyEmpty = 0;
    v.backPossible = 1;
    v.forwardPossible = 0;
    v.onEntry = 1;
    v.zoomEnabled = 1;
    for (uint32_t i = 0; i < kZoomLevels; ++i) {
        // 262144 is 2^18, so the values run from 262144 down to 1 at i = 18 and start again at i =
        // 19. Without the remainder, later entries would be 0.
        v.zoomTable[i] = 262144u >> (i % 19);
    }
    v.zoomStandard = 6;
    v.zoomMax = 12;
    v.zoomLevel = 9;
    return v;
}

inline FileHeaderInfo MakeHeader(uint32_t n = 20, uint32_t ticks = 3) {
    FileHeaderInfo h;
    h.sampleCount = n;
    h.samplingTicks = ticks;
    // The cast comes first so that the whole product is formed in TimeValue: 100 x 4194304 x 20 =
    // 8388608000 would wrap in 32 bits.
    h.totalTime = static_cast<TimeValue>(100) * ticks * n;
    h.dataId = -123456;
    h.documentId = 0x7ABCDEF0;
    h.editCounter = 42;
    h.noteText = "note";
    h.windowFlag1 = true;
    h.editProhibited = true;
    // The one window flag that is false, so that mixing it up with a neighbour is noticed.
    h.windowFlag3 = false;
    h.windowFlag4 = true;
    h.appNoteText = "application";
    h.viewState = MakeViewState();
    h.outputSettings.triggerSource = 1;
    h.outputSettings.outputMode = 1;
    h.outputSettings.triggerEdge = 1;
    h.outputSettings.repeatCount = 256;
    return h;
}

inline std::vector<double> MakeSamples(uint32_t n) {
    std::vector<double> s(n);
    for (uint32_t i = 0; i < n; ++i) {
        // For n = 20 the values run from -10/3 to 3 in steps of a third. Most have no exact binary
        // form, so a loss of precision would change their bits.
        s[i] = (static_cast<double>(i) - n / 2.0) / 3.0;
    }
    return s;
}

// Dialog settings whose bytes all differ from the initial ones.
inline DialogSettings MakeDialogs() {
    // Fields not set below keep their initial values, so the record stays complete.
    DialogSettings d = InitialDialogSettings();
    d.sine.period = 123456789012LL;
    d.sine.delayUnit = 2;
    d.sine.startPhase = 45.5;
    d.pulse.lowTime = -5;
    d.pulse.lowTimeUnit = 3;
    d.pulse.mode = 1;
    d.dc.level = -2.25;
    d.ramp.finalValue = 9.75;
    d.exp.timeConstant = 777;
    d.noise.sigma = 0.125;
    d.modify.operation = -1;
    d.modify.lowerLimit = -9.5;
    d.external.interpolation = 1;
    return d;
}

// The bytes of a whole file, built from the same encoders the writer uses.
inline std::vector<uint8_t> BuildFile(const FileHeaderInfo& h, const std::vector<double>& samples,
                                      const DialogSettings& d) {
    // The size follows samples.size() while the header carries h.sampleCount; nothing here
    // compares them, so a caller who wants a valid file must pass equal counts.
    std::vector<uint8_t> bytes(wavefile::kHeaderSize + 8 * samples.size() + wavefile::kFooterSize);
    EncodeHeader(h, bytes.data());
    std::memcpy(bytes.data() + wavefile::kHeaderSize, samples.data(), 8 * samples.size());
    EncodeFooter(d, bytes.data() + wavefile::kHeaderSize + 8 * samples.size());
    return bytes;
}

inline std::vector<uint8_t> BuildFile(uint32_t n = 20) {
    return BuildFile(MakeHeader(n), MakeSamples(n), MakeDialogs());
}

// Puts the header checksum right again after a deliberate change of a header field.
inline void FixHeaderChecksum(std::vector<uint8_t>& bytes) {
    // Call this after the last header change, because a later one inside the summed bytes makes
    // the sum stale again.
    StoreU32(bytes.data() + wavefile::kHeaderChecksum,
             ByteSum(bytes.data(), wavefile::kHeaderChecksum));
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE returns from this function alone, which must therefore return void; the calling
    // test goes on after a failure.
    ASSERT_TRUE(out.good()) << path;
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, as in Table/ReadDamaged, which would
        // otherwise turn into nested folders.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        folder_ =
            fs::temp_directory_path() / ("mrv-file-" + std::to_string(::getpid()) + "-" + name);
        // The process id keeps parallel runs apart, but ids are reused, so a folder left by an
        // earlier run is cleared first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken rights away from the folder, which would block its removal. The
        // error code versions do not throw, so cleanup trouble does not fail the test.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }
    fs::path Path(const std::string& name) const { return folder_ / name; }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // The order of directory entries is unspecified, so sort the names before comparing more
        // than one.
        for (const auto& e : fs::directory_iterator(folder_)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    // Set in SetUp, so a fixture that overrides SetUp must call this one before it uses Path.
    fs::path folder_;
};

} // namespace mrv::test
