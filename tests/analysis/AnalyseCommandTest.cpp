// mrv-tool analyse as a script runs it: its key = value lines, the spectrum CSV, a stretch, and
// the errors.
#include <gtest/gtest.h>

#include "tests/recipe/ToolProcess.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "file/WaveformFile.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named after the process id and the test, so tests run in
// parallel processes do not touch each other's files.
class AnalyseCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mrv-analyse-tool-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder from an earlier process with the same id would otherwise bring its
        // files into this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A waveform file of samples every 1 µs.
    std::string WriteWaveform(const std::vector<double>& samples) {
        FileHeaderInfo header;
        header.samplingTicks = 10;
        header.sampleCount = static_cast<uint32_t>(samples.size());
        // The 64-bit constant widens the product, which would wrap in 32 bits above 4,294,967
        // samples. 1000 samples give 1,000,000, that is 1000 time units for each 1 µs sample.
        header.totalTime = 1000LL * header.sampleCount;
        const std::string path = (folder / "wave.mrv").string();
        std::string message;
        // This has to be EXPECT: the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(WriteWaveformFile(path, header, samples, InitialDialogSettings(), message))
            << message;
        return path;
    }

    // The subcommand goes in front, so tests pass only what follows it. The tool runs as a
    // separate process, and the exit code and both output texts come back in the result.
    test::ToolRun Analyse(std::vector<std::string> args) {
        args.insert(args.begin(), "analyse");
        return test::RunToolProcess(args, folder);
    }

    // Splits each line at the first " = " and reads the number behind those three characters.
    // strtod stops at the first character that is not part of a number, and it also accepts nan
    // and inf. A name that comes twice keeps its last value.
    static std::map<std::string, double> Keys(const std::string& out) {
        std::map<std::string, double> keys;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const auto eq = line.find(" = ");
            EXPECT_NE(eq, std::string::npos) << line;
            keys[line.substr(0, eq)] = std::strtod(line.c_str() + eq + 3, nullptr);
        }
        return keys;
    }

    fs::path folder;
};

// 1 V DC plus a 2 V sine of 10 kHz, samples of 1 µs.
std::vector<double> OffsetSine(size_t count = 1000) {
    std::vector<double> x(count);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = 1.0 + 2.0 * std::sin(2.0 * std::numbers::pi * 0.01 * static_cast<double>(i));
    }
    return x;
}

// The 1000 samples hold exactly 10 cycles, so the sine sits on bin 10 without leakage and the
// levels can be held to closed forms.
TEST_F(AnalyseCommandTest, PrintsEveryKeyForTheSamplesAndTheEmittedLevels) {
    const test::ToolRun run = Analyse({WriteWaveform(OffsetSine())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto keys = Keys(run.out);
    const char* names[] = {"minimum",
                           "maximum",
                           "vpp",
                           "mean",
                           "rms",
                           "ac_rms",
                           "crest_factor",
                           "fundamental_hz",
                           "fundamental_dbv",
                           "thd_percent",
                           "thd_db",
                           "sinad_db",
                           "sfdr_db",
                           "enob"};
    // The emitted levels use the same 14 names behind a prefix, so this loop checks 28 keys.
    for (const char* name : names) {
        EXPECT_EQ(keys.count(name), 1u) << name;
        EXPECT_EQ(keys.count(std::string("emitted_") + name), 1u) << name;
    }
    EXPECT_NEAR(keys.at("mean"), 1.0, 1e-12);
    // Samples 25 and 75 hit the peaks, 3 V and -1 V.
    EXPECT_NEAR(keys.at("vpp"), 4.0, 1e-9);
    EXPECT_NEAR(keys.at("ac_rms"), std::numbers::sqrt2, 1e-12);
    // DC and sine add as squares: 1² + (2/√2)² = 3.
    EXPECT_NEAR(keys.at("rms"), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(keys.at("fundamental_hz"), 10000.0, 1e-6);
    EXPECT_NEAR(keys.at("fundamental_dbv"), 20.0 * std::log10(std::numbers::sqrt2), 1e-9);
    // Rounding to output levels shifts the amplitude a little, hence the wider tolerance than for
    // the samples.
    EXPECT_NEAR(keys.at("emitted_fundamental_dbv"), keys.at("fundamental_dbv"), 0.01);
    // The samples are a pure sine up to double rounding, so almost nothing but the fundamental and
    // DC is left.
    EXPECT_GT(keys.at("sinad_db"), 200.0);
    // A 4 Vpp sine uses a fifth of the range: 20·log10(5) dB, 2.3 bits, less than full scale.
    EXPECT_NEAR(keys.at("emitted_enob"), 9.7, 0.3);
}

// 1000 samples of 1 µs give bins 1 kHz apart from 0 to 500 kHz, both ends included, hence 501 rows
// with the sine in row 10.
TEST_F(AnalyseCommandTest, WritesOneCsvLinePerBinFromDcToHalfTheRate) {
    const std::string csv = (folder / "spectrum.csv").string();
    const test::ToolRun run = Analyse({WriteWaveform(OffsetSine()), "--spectrum", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(test::ReadWholeFile(csv));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "frequency_hz,volts_rms,dbv");
    std::vector<std::vector<double>> rows;
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            row.push_back(std::strtod(cell.c_str(), nullptr));
        }
        // The checks below index three cells per row, so a malformed row has to end the test here.
        ASSERT_EQ(row.size(), 3u) << line;
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 501u);
    EXPECT_EQ(rows[0][0], 0.0);
    EXPECT_NEAR(rows[0][1], 1.0, 1e-12); // DC reads the mean
    EXPECT_NEAR(rows[10][0], 10000.0, 1e-9);
    EXPECT_NEAR(rows[10][1], std::numbers::sqrt2, 1e-12);
    EXPECT_NEAR(rows[10][2], 20.0 * std::log10(std::numbers::sqrt2), 1e-9);
    EXPECT_NEAR(rows[500][0], 500000.0, 1e-6);
}

TEST_F(AnalyseCommandTest, StretchTakesItsTimesAndWindow) {
    // 20.5 cycles: enough for the flat-top's wide lobe to stand clear of DC.
    const std::string file = WriteWaveform(OffsetSine(4000));
    const std::string csv = (folder / "stretch.csv").string();
    // 100 µs to 2.15 ms takes 2050 samples, so bins lie about 488 Hz apart and the sine falls
    // midway between bins 20 and 21. The nearest bin alone would be some 244 Hz off, so the 10 Hz
    // tolerance needs an estimate between bins.
    const test::ToolRun run = Analyse(
        {file, "--from", "100us", "--to", "2.15ms", "--window", "flattop", "--spectrum", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto keys = Keys(run.out);
    EXPECT_NEAR(keys.at("fundamental_hz"), 10000.0, 10.0);
    EXPECT_NEAR(keys.at("fundamental_dbv"), 20.0 * std::log10(std::numbers::sqrt2), 0.05);
    const std::string text = test::ReadWholeFile(csv);
    // One header line, then 2050 / 2 + 1 bins.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 1026); // 2050 samples
}

TEST_F(AnalyseCommandTest, RefusesBadArgumentsWithAReason) {
    // This waveform lasts 1 ms, so the case ending at 2 s lies outside it while the other times
    // stay inside.
    const std::string file = WriteWaveform(OffsetSine());
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{}, "usage: mrv-tool analyse"},
        {{file, "--window", "kaiser"}, "unknown window 'kaiser'"},
        {{file, "--from", "1ms"}, "--from and --to go together"},
        {{file, "--from", "0", "--to", "2s"}, "outside the waveform"},
        {{file, "--from", "0.5ms", "--to", "0.2ms"}, "--to must come after --from"},
        {{file, "--from", "x", "--to", "1ms"}, "bad time 'x'"},
        {{(folder / "missing.mrv").string()}, "missing.mrv: "},
        {{file, "--spectrum", (folder / "no" / "such" / "dir.csv").string()}, "cannot create"},
    };
    // Only a fragment of each message is compared, so its wording around that may change. EXPECT
    // lets the remaining cases run after one fails.
    for (const auto& c : cases) {
        const test::ToolRun run = Analyse(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace mrv
