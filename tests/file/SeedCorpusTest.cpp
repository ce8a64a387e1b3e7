// The fuzz target's seed files: small files of each kind the reader meets. They are made here
// (MRV_WRITE_SEED_CORPUS=1 rewrites them) and every run replays them through the reader.
#include <cstdlib>

#include "file/FileMessages.h"
#include "file/WaveformFile.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

using namespace wavefile;

struct Seed {
    const char* name;
    // The lambdas below capture nothing, so they convert to plain function pointers, and a seed's
    // bytes are built when the test calls make(), not at static initialisation.
    std::vector<uint8_t> (*make)();
    // The message the reader must give for this seed. The test derives the expected return value
    // from it too: true for kOk, false for anything else.
    const char* message;
};

const Seed kSeeds[] = {
    {"valid-20.mrv", [] { return BuildFile(20); }, filemsg::kOk},
    {"valid-97.mrv", [] { return BuildFile(97); }, filemsg::kOk},
    {"predecessor-20.mrq",
     [] {
         auto b = BuildFile(20);
         // Only the version field changes; the other bytes stay as BuildFile made them, and the
         // reader must still report kOk.
         StoreU32(b.data() + kFormatVersion, 1);
         return b;
     },
     filemsg::kOk},
    {"footer-checksum.mrv",
     [] {
         auto b = BuildFile(20);
         // XOR with a nonzero mask changes the byte whatever it held, and the file keeps its full
         // size, so only the content can cause the refusal.
         b.back() ^= 0x10;
         return b;
     },
     filemsg::kFormatError},
    {"footer-missing.mrv",
     [] {
         auto b = BuildFile(20);
         b.resize(b.size() - kFooterSize);
         return b;
     },
     filemsg::kFormatError},
    {"header-only.mrv",
     [] {
         auto b = BuildFile(20);
         b.resize(kHeaderSize);
         return b;
     },
     filemsg::kFormatError},
    {"short.mrv", [] { return std::vector<uint8_t>(100, 0x20); }, filemsg::kFormatError},
};

fs::path CorpusFolder() {
    return fs::path(MRV_SOURCE_DIR) / "fuzz" / "corpus" / "WaveformFile";
}

TEST(SeedCorpus, EachSeedReadsAsItsKindAndIsUpToDate) {
    const bool rewrite = std::getenv("MRV_WRITE_SEED_CORPUS") != nullptr;
    std::vector<double> samples(kMaxSamples);
    for (const auto& seed : kSeeds) {
        const auto path = CorpusFolder() / seed.name;
        const auto bytes = seed.make();
        // The size is checked before the rewrite, so a seed of 20000 bytes or more is never
        // written into the corpus.
        ASSERT_LT(bytes.size(), 20000u) << seed.name;
        if (rewrite) {
            fs::create_directories(CorpusFolder());
            WriteBytes(path, bytes);
        }
        // Runs after a rewrite too, where it confirms that the bytes can be read back.
        EXPECT_EQ(ReadBytes(path), bytes) << seed.name << " is stale; rerun with "
                                          << "MRV_WRITE_SEED_CORPUS=1";
        FileHeaderInfo header;
        DialogSettings dialogs{};
        std::string message;
        const bool ok = ReadWaveformFile(path.string(), CurrentFormatVersion, header, samples,
                                         dialogs, message);
        EXPECT_EQ(message, seed.message) << seed.name;
        EXPECT_EQ(ok, std::string(seed.message) == filemsg::kOk) << seed.name;
    }
}

} // namespace
} // namespace mrv::test
