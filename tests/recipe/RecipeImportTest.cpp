// The import step: data files through the external data dialog's model, as a file dropped on
// the dialog in the windows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ExternalDialog.h"
#include "file/WaveformFile.h"
#include "recipe/RecipeBuild.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;
using D = ExternalDialog;
using S = ShapeDialog;

// 10 ms of 1 us samples.
constexpr uint32_t kCount = 10'000;
// One line long; the line numbers expected below build on that.
const std::string kTimebase = "timebase total=10ms sampling=1us\n";

// Supplies a private folder with a small data file, and a way to drive the dialog by hand that
// yields the samples a recipe must match.
class RecipeImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mrv-import-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Seven values separated by commas, a semicolon, a tab, blanks and line ends, one of them
        // with an exponent. The lines hold different numbers of values, and the data is used as
        // one run counted from 1.
        std::ofstream(folder / "data.csv") << "0, 1.5\n3;2.25\t-1 -4e-1\n7\n";
        // Recipes here name files without a folder, and this is where such names are looked up.
        options.baseFolder = folder.string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The samples after the dialog, opened on a zero waveform, has had path dropped on it and
    // been driven by acts, then "ﾃﾞｰﾀ変換" and "置換".
    std::vector<double> ByHand(const std::string& path, const std::function<void(D&)>& acts) {
        // Zeros match what the recipe has after its timebase step, before the import.
        std::vector<double> samples(kMaxSamples, 0.0);
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = kCount;
        request.totalTime = 10'000'000;
        request.samplingTime = 1'000;
        test::ScriptedHost host;
        D dialog(host, request, InitialDialogSettings().external);
        dialog.SetRect(S::kIdPreview, {244, 78, 698, 417});
        dialog.Open();
        // The file is dropped before acts runs, so what acts types is applied with the data
        // already loaded.
        dialog.FilesDropped({path});
        acts(dialog);
        // Convert turns the data into a shape, and Replace writes that shape into samples and
        // closes the dialog.
        dialog.Clicked(D::kIdConvert);
        dialog.Clicked(S::kIdReplace);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_EQ(host.result, DialogResult::Ok);
        // Cuts the buffer back to the waveform's length so that its size matches the recipe's
        // result.
        samples.resize(kCount);
        return samples;
    }

    fs::path folder;
    RecipeOptions options;
};

// Exact equality is intended, with no tolerance: the recipe and the dialog must do the same
// arithmetic in the same order.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(RecipeImportTest, TextDataGivesTheSamplesOfTheDialogDrivenByHand) {
    RecipeOutcome outcome;
    ASSERT_TRUE(BuildRecipe(kTimebase +
                                "import file=data.csv interval=1.5ms start-data=2 coefficient=2 "
                                "offset=-0.5 interpolation=linear at=1ms period=6ms mode=replace\n",
                            options, outcome))
        << outcome.messages.back().text;
    EXPECT_TRUE(outcome.messages.empty());
    // Each act mirrors one word of the recipe line above; a word added there needs its act here.
    const std::vector<double> expected = ByHand((folder / "data.csv").string(), [](D& d) {
        // Both radio buttons report their new state before the click, so the dialog sees the start
        // given as a data number and no longer as a time.
        d.ReadChecked(D::kIdStartTimeRadio, false);
        d.ReadChecked(D::kIdStartNumberRadio, true);
        d.Clicked(D::kIdStartNumberRadio);
        d.SelectionChanged(D::kIdIntervalUnit, kUnitMs);
        d.TextChanged(D::kIdInterval, "1.5");
        d.TextChanged(D::kIdStartNumber, "2");
        d.TextChanged(D::kIdCoefficient, "2");
        d.TextChanged(D::kIdOffset, "-0.5");
        // Index 1 stands for interpolation=linear, as the check on the stored settings at the end
        // confirms.
        d.SelectionChanged(D::kIdInterpolation, 1);
        d.SelectionChanged(S::kIdEditStartUnit, kUnitMs);
        d.TextChanged(S::kIdEditStart, "1");
        d.SelectionChanged(S::kIdPeriodUnit, kUnitMs);
        d.TextChanged(S::kIdPeriod, "6");
    });
    EXPECT_TRUE(SameBits(outcome.samples, expected));
    // The last sample before at=1ms keeps its zero.
    EXPECT_EQ(outcome.samples[999], 0.0);
    EXPECT_EQ(outcome.samples[1000], 2.5); // data number 2 (1.5) x 2 - 0.5
    // Sample 1750 lies 750 of 1500 samples towards data number 3. Linear interpolation gives (1.5
    // + 3) / 2 = 2.25 there, or 4.0 after coefficient and offset, so it has left the first value.
    EXPECT_NE(outcome.samples[1750], outcome.samples[1000]);
    EXPECT_EQ(outcome.dialogs.external.interpolation, 1);
}

TEST_F(RecipeImportTest, AWaveformFileBringsItsOwnIntervalAndThePeriodDefaultsToTheRest) {
    FileHeaderInfo header;
    header.samplingTicks = 20; // 2 us
    header.sampleCount = 2'000;
    // 2'000 samples of 2 us last 4 ms, given in nanoseconds.
    header.totalTime = 4'000'000;
    std::vector<double> values(2'000);
    for (size_t i = 0; i < values.size(); ++i) {
        // A sawtooth from 0 to 4.9 that repeats every 50 samples.
        values[i] = static_cast<double>(i % 50) / 10.0;
    }
    std::string message;
    ASSERT_TRUE(WriteWaveformFile((folder / "saw.mrv").string(), header, values,
                                  InitialDialogSettings(), message));

    RecipeOutcome outcome;
    // Neither interval= nor period= is given. The file brings 2 us, and 4 ms of data less the 1 ms
    // skipped leaves 3 ms. The acts below leave out both as well, so the dialog's own values are
    // compared.
    ASSERT_TRUE(BuildRecipe(kTimebase + "import file=saw.mrv start=1ms coefficient=1 offset=0 "
                                        "interpolation=none at=0\n",
                            options, outcome))
        << outcome.messages.back().text;
    const std::vector<double> expected = ByHand((folder / "saw.mrv").string(), [](D& d) {
        d.SelectionChanged(D::kIdConversionStartUnit, kUnitMs);
        d.TextChanged(D::kIdConversionStart, "1");
        d.TextChanged(D::kIdCoefficient, "1");
        d.TextChanged(D::kIdOffset, "0");
        d.SelectionChanged(D::kIdInterpolation, 0);
        d.SelectionChanged(S::kIdEditStartUnit, kUnitNs);
        d.TextChanged(S::kIdEditStart, "0");
    });
    EXPECT_TRUE(SameBits(outcome.samples, expected));
    // The rest of the data from 1 ms: 3 ms, so the cursor stands at 3 ms.
    EXPECT_EQ(outcome.header.viewState.cursorIndex, 3'000u);
    // 1 ms into the file at 2 us per sample is value 500.
    EXPECT_EQ(outcome.samples[0], values[500]);
}

TEST_F(RecipeImportTest, FileProblemsAreErrorsOnTheStepsLine) {
    // Only a piece of each message is compared. For missing.csv the piece stops after the file
    // name, leaving the reason free.
    const struct {
        const char* step;
        const char* text;
    } cases[] = {
        {"import interval=1ms coefficient=1 offset=0 interpolation=none",
         "import: file= is needed"},
        {"import file=missing.csv interval=1ms coefficient=1 offset=0 interpolation=none",
         "import: file=missing.csv: "},
        {"import file=data.csv interval=1ms coefficient=1 offset=0 interpolation=cubic",
         "interpolation=cubic is not none or linear"},
        {"import file=data.csv interval=1ms start=0 start-data=1 coefficient=1 offset=0 "
         "interpolation=none",
         "give start= or start-data=, not both"},
        {"import file=data.csv interval=0 coefficient=1 offset=0 interpolation=none",
         "interval=0 is not valid"},
    };
    for (const auto& c : cases) {
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(kTimebase + "# data\n" + c.step + "\n", options, outcome))
            << c.step;
        ASSERT_FALSE(outcome.messages.empty()) << c.step;
        EXPECT_EQ(outcome.messages.back().line, 3) << c.step;
        EXPECT_NE(outcome.messages.back().text.find(c.text), std::string::npos)
            << c.step << "\n"
            << outcome.messages.back().text;
    }
}

TEST_F(RecipeImportTest, ATableNeedsItsColumnAndTheTimeColumnGivesTheInterval) {
    // A heading row, CR LF line ends and a time column rising by 1e-3 s, which is where the
    // table's 1 ms interval comes from.
    std::ofstream(folder / "scope.csv") << "Time,CH1,CH2\r\n0,1,10\r\n1e-3,3,25\r\n"
                                           "2e-3,2,20\r\n3e-3,4,40\r\n";
    // The CH2 column alone. It has no time column, so its import must state interval=1ms.
    std::ofstream(folder / "ch2.txt") << "10\n25\n20\n40\n";
    const std::string rest = " coefficient=1 offset=0 interpolation=linear at=0 period=3ms\n";
    RecipeOutcome table;
    // Columns count from 1 and Time is the first, so column=3 reads CH2.
    ASSERT_TRUE(BuildRecipe(kTimebase + "import file=scope.csv column=3" + rest, options, table))
        << table.messages.back().text;
    RecipeOutcome plain;
    ASSERT_TRUE(BuildRecipe(kTimebase + "import file=ch2.txt interval=1ms" + rest, options, plain));
    EXPECT_TRUE(SameBits(table.samples, plain.samples));
    // Halfway between 25 at 1 ms and 20 at 2 ms.
    EXPECT_EQ(table.samples[1500], 22.5);

    // A table without column= gets its columns listed, with the time column marked. The ch2.txt
    // cases lack interval= too, but the message checked is the one about the column.
    const struct {
        const char* words;
        const char* text;
    } errors[] = {
        {"file=scope.csv",
         "file=scope.csv is a table: say which column to read (column=1 \"Time\" (time), "
         "column=2 \"CH1\", column=3 \"CH2\")"},
        {"file=scope.csv column=4", "file=scope.csv has no column=4 ("},
        {"file=ch2.txt column=2", "file=ch2.txt holds one column of values, so column=2"},
        {"file=ch2.txt column=0", "column=0 is not all or a column number from 1"},
    };
    for (const auto& e : errors) {
        RecipeOutcome outcome;
        EXPECT_FALSE(BuildRecipe(kTimebase + "import " + e.words + rest, options, outcome));
        ASSERT_FALSE(outcome.messages.empty()) << e.words;
        EXPECT_NE(outcome.messages.back().text.find(e.text), std::string::npos)
            << outcome.messages.back().text;
    }
}

} // namespace
} // namespace mrv
