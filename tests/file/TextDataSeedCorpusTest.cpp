// The text data fuzz target's seed files: small files of each kind the reader meets. They are
// made here (MRV_WRITE_SEED_CORPUS=1 rewrites them) and every run reads them with the reader.
#include <cstdlib>

#include "file/TextDataReader.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

struct TextSeed {
    const char* name;
    std::string text;
    TextDataStatus status;
};

const TextSeed kTextSeeds[] = {
    {"six-values.csv", "1.5,2.5\r\n3.5;4.5\t5.5 6.5", TextDataStatus::Ok},
    {"columns.csv", "0.125,-1.5,2e-3,7\n-0.5,1.25,3E+2,8\n0,0,0,9\n", TextDataStatus::Ok},
    {"exponents.txt", "1D3\r\n1d-3\r\n-2.5E-1\r\n+.5\r\n1e-400\r\n4.9406564584124654e-324\r\n",
     TextDataStatus::Ok},
    {"long-mantissa.txt",
     "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899 "
     "0.000000000000000000000000000000000000000000000000000000000000000000000000000001e-250",
     TextDataStatus::Ok},
    {"separators-only.txt", " \t\r\n,;;,\n", TextDataStatus::Ok},
    {"header.csv", "time,value\n0,1\n", TextDataStatus::Invalid},
    {"byte-order-mark.csv",
     "\xEF\xBB\xBF"
     "1,2\n",
     TextDataStatus::Invalid},
    {"overflow.txt", "1\n1e999\n", TextDataStatus::Invalid},
    {"two-signs.txt", "1 +-1", TextDataStatus::Invalid},
    {"lone-exponent.txt", "2,1e", TextDataStatus::Invalid},
    // Tables: the plain reader refuses the first two, the import reads them.
    {"scope-table.csv", "Model=X\r\nTime;CH1;CH2\r\n-1e-6;0,5;1\r\n0;1,5;-1\r\n1e-6;0,25;2\r\n",
     TextDataStatus::Invalid},
    {"bom-blanks-table.txt",
     "\xEF\xBB\xBF"
     "# t v\n 0.0  1\n 0.5  2\n\n 1.0  -3",
     TextDataStatus::Invalid},
    {"ragged-table.csv", "a\tb\n1\t2\n3\n", TextDataStatus::Invalid},
    {"plain-two-columns.csv", "0,1.5\r\n1,2.5\r\n", TextDataStatus::Ok},
    // Spreadsheets quote fields and add columns of text; scopes pad rows with empty fields.
    {"quoted-text-column.csv",
     "\"Model\",\"X1\"\r\n\"Time\",\"Note\",\"Ch \"\"1\"\"\"\r\n\"0\",\"a, b\",0.5\r\n"
     "1e-3,\"\",\"0.25\"\r\n",
     TextDataStatus::Invalid},
    {"padded-rows.csv", "Time,CH1,,\n0,0.1,,\n1e-6,0.2,,\n", TextDataStatus::Invalid},
    {"number-first-line.txt", "1e999\n5\n6\n", TextDataStatus::Invalid},
};

fs::path TextCorpusFolder() {
    return fs::path(MRV_SOURCE_DIR) / "fuzz" / "corpus" / "TextData";
}

TEST(SeedCorpus, EachTextSeedReadsAsItsKindAndIsUpToDate) {
    const bool rewrite = std::getenv("MRV_WRITE_SEED_CORPUS") != nullptr;
    std::vector<double> values(262144);
    for (const auto& seed : kTextSeeds) {
        const auto path = TextCorpusFolder() / seed.name;
        const std::vector<uint8_t> bytes(seed.text.begin(), seed.text.end());
        if (rewrite) {
            fs::create_directories(TextCorpusFolder());
            WriteBytes(path, bytes);
        }
        EXPECT_EQ(ReadBytes(path), bytes) << seed.name << " is stale; rerun with "
                                          << "MRV_WRITE_SEED_CORPUS=1";
        uint32_t count = 0;
        TextDataStatus status = TextDataStatus::Ok;
        ReadTextData(path.string(), values, count, status);
        EXPECT_EQ(status, seed.status) << seed.name;
    }
}

} // namespace
} // namespace mrv::test
