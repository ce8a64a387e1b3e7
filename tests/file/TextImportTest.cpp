// Text data as measuring instruments and spreadsheets write it: the shapes of file the import
// reads as a table, the columns, names and time axis it finds, and where it says a file stops
// being readable. Values are held bit for bit to strtod in the C locale.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "file/ColumnFacts.h"
#include "file/TextImport.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

double Strtod(const std::string& text) {
    // A fixed C locale keeps the decimal point a point whatever locale the process has set. The
    // object is made once, on the first call, and kept until the program ends.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return ::strtod_l(text.c_str(), nullptr, c);
}

bool SameBits(double a, double b) {
    // Comparing bytes tells 0.0 from -0.0, which == treats as equal, and shows a difference in the
    // last bit.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Says which reading accepts the file: the plain reader alone, both, the table reading alone, or
// neither. The test turns this into the expected plainRead, IsTable() and Loaded().
enum class Shape { Plain, PlainAndTable, Table, Invalid };

struct TableCase {
    const char* name;
    std::string text;
    Shape shape;
    std::vector<std::string> names;                // Table shapes: one per column
    // Spelled for strtod and not as in the file, because strtod knows neither a decimal comma nor
    // the exponent letter D: "1,25" in a file is listed as "1.25", and "1D1" as "10".
    std::vector<std::vector<std::string>> columns; // the values, as strtod reads them
    // Counts the columns that hold numbers, so a text column that is left out takes no number
    // here.
    int timeColumn;                                // from 1; 0 for none
    TimeValue interval;                            // ns, with a time column
    uint64_t line = 0;                             // Invalid: where
    // Holds at most 20 characters: the 26 letters of LongTextIsCut are expected back as
    // "abcdefghijklmnopqrst".
    std::string text20 = "";                       // Invalid: the text found there
    uint32_t textColumns = 0;                      // Table shapes: columns of text left out
};

class TableShapes : public TempFolderTest, public ::testing::WithParamInterface<TableCase> {};

// Writes the case to a file, imports it and follows one of three ways. An invalid file is checked
// for its message and place, a plain one for its flags alone, and a table for its names, its
// values, its time axis and the column offered first.
TEST_P(TableShapes, GiveTheirColumnsNamesAndTimeAxis) {
    const TableCase& c = GetParam();
    WriteBytes(Path("data.csv"), std::vector<uint8_t>(c.text.begin(), c.text.end()));
    std::vector<double> plain(kMaxSamples);
    TextImport in;
    ReadTextImport(Path("data.csv").string(), plain, in);

    if (c.shape == Shape::Invalid) {
        EXPECT_EQ(in.status, TextDataStatus::Invalid);
        EXPECT_FALSE(in.Loaded());
        // The place follows the general message after a blank line. RaggedRow, whose third line
        // has three fields under two names, must end with line number 3 and the text "1,2,3".
        EXPECT_EQ(TextImportMessage(in), std::string(TextDataMessage(TextDataStatus::Invalid)) +
                                             "\n\n" + std::to_string(c.line) +
                                             " 行目: " + c.text20);
        return;
    }
    ASSERT_TRUE(in.Loaded()) << TextImportMessage(in);
    // A file can be both: "0,1.5", "1,3.5", "2,2.5" reads as six plain values and also as a table
    // of two columns, so plainRead stays true beside IsTable().
    EXPECT_EQ(in.plainRead, c.shape != Shape::Table);
    ASSERT_EQ(in.IsTable(), c.shape != Shape::Plain);
    if (!in.IsTable()) {
        return;
    }
    // Must stop the test on a mismatch, because the loop below takes as many columns from the
    // table as the case lists.
    ASSERT_EQ(in.table.columnCount, c.columns.size());
    // Text columns are counted apart from columnCount: TextColumnLeftOut has three fields in a
    // row, which give two columns of numbers and one of text.
    EXPECT_EQ(in.table.textColumns, c.textColumns);
    EXPECT_EQ(in.table.names, c.names);
    for (uint32_t column = 0; column < c.columns.size(); ++column) {
        const auto& want = c.columns[column];
        std::vector<double> got(kMaxSamples);
        // TakeColumn numbers columns from 1 while the loop counts from 0. Its return value is the
        // number of rows, which must match before the rows are compared one by one.
        ASSERT_EQ(TakeColumn(in.table, column + 1, got), want.size()) << column;
        for (size_t row = 0; row < want.size(); ++row) {
            EXPECT_TRUE(SameBits(got[row], Strtod(want[row])))
                << "column " << column + 1 << " row " << row << ": " << got[row];
        }
    }
    const auto described = DescribeColumns(in, plain);
    int time = 0;
    TimeValue interval = 0;
    for (const ImportColumn& d : described) {
        // The entry for all values stands for no single column and is passed over. Of the others
        // the first marked as time wins, and later ones leave time and interval alone. Without a
        // time column both stay 0, which is what such a case lists.
        if (d.column != kAllValues && d.time && time == 0) {
            time = static_cast<int>(d.column);
            // The spacing is in seconds and the interval in nanoseconds: rows at -1e-3, -0.5e-3
            // and 0 are 0.5e-3 apart, which gives 500000.
            EXPECT_TRUE(SpacingToInterval(d.spacing, interval));
        }
    }
    EXPECT_EQ(time, c.timeColumn);
    EXPECT_EQ(interval, c.interval);
    // The first column that is no time axis is offered first.
    const size_t first = PreselectedColumn(described);
    EXPECT_EQ(described[first].column, c.timeColumn == 1 ? 2u : 1u);
}

// Joined to the text with + at run time, so digits that follow, as in "1.5", can't become part of
// the last hex escape.
const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Files, TableShapes,
    ::testing::Values(
        TableCase{"ByteOrderMarkOneColumn",
                  kBom + "1.5\n-2.5\n",
                  Shape::Table,
                  {""},
                  {{"1.5", "-2.5"}},
                  0,
                  0},
        TableCase{"HeaderNamesAndTime",
                  "Time,CH1\n-1e-3,0.1\n-0.5e-3,0.30000000000000004\n0,0.2\n",
                  Shape::Table,
                  {"Time", "CH1"},
                  {{"-1e-3", "-0.5e-3", "0"}, {"0.1", "0.30000000000000004", "0.2"}},
                  1,
                  500000},
        TableCase{"ParameterLinesSemicolonsDecimalCommaCrlf",
                  "Record Length=3\r\nSample Interval,2e-6\r\n\"Time\";\"CH1\";\"CH2\"\r\n"
                  "0;1,25;-7\r\n2e-6;1,75;-7,5\r\n4,0e-6;1,5;-8\r\n",
                  Shape::Table,
                  {"Time", "CH1", "CH2"},
                  {{"0", "2e-6", "4.0e-6"}, {"1.25", "1.75", "1.5"}, {"-7", "-7.5", "-8"}},
                  1,
                  2000},
        TableCase{"TabsWithTheTimeLast",
                  "a\tb\tt\n1\t2\t10\n5\t6\t20\n3\t4\t30\n",
                  Shape::Table,
                  {"a", "b", "t"},
                  {{"1", "5", "3"}, {"2", "6", "4"}, {"10", "20", "30"}},
                  3,
                  10000000000},
        TableCase{
            "BlanksAfterAComment",
            "# scope\n  0.0   1.0  1D1  -1\n  0.25  3.0  3D1  -2\n\n  0.75  2.0  2D1  -3\n",
            Shape::Table,
            {"", "", "", ""},
            {{"0.0", "0.25", "0.75"}, {"1", "3", "2"}, {"10", "30", "20"}, {"-1", "-2", "-3"}},
            0,
            0},
        TableCase{"TodaysReaderTakesItButItIsATable",
                  "0,1.5\r\n1,3.5\r\n2,2.5",
                  Shape::PlainAndTable,
                  {"", ""},
                  {{"0", "1", "2"}, {"1.5", "3.5", "2.5"}},
                  1,
                  1000000000},
        TableCase{"OneValueARow", "1\n2\n3\n", Shape::Plain, {}, {}, 0, 0},
        TableCase{"FreeForm", "1 2 3\n4 5\n", Shape::Plain, {}, {}, 0, 0},
        TableCase{"RaggedRow", "Time,CH1\n0,1\n1,2,3\n", Shape::Invalid, {}, {}, 0, 0, 3, "1,2,3"},
        TableCase{"TextInARow", "a;b\n1;2\n3;x5\n", Shape::Invalid, {}, {}, 0, 0, 3, "x5"},
        // Converting the first field must not respell it in the line that is shown.
        TableCase{"RaggedRowShowsItsOwnText",
                  "Time,CH1\n0,1\n1D99,2,3\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  3,
                  "1D99,2,3"},
        TableCase{"NoNumbersAtAll", "hello world\n", Shape::Invalid, {}, {}, 0, 0, 1, "hello"},
        TableCase{"LongTextIsCut",
                  "Time,CH1\n0,1\nabcdefghijklmnopqrstuvwxyz\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  3,
                  "abcdefghijklmnopqrst"},
        // A line of number characters is a row, never a header, so what it holds counts.
        TableCase{"OverflowFirstLine", "1e999\n5\n6\n", Shape::Invalid, {}, {}, 0, 0, 1, "1e999"},
        TableCase{
            "BadExponentFirstLine", "1E3D2,4\n5,6\n", Shape::Invalid, {}, {}, 0, 0, 1, "1E3D2"},
        TableCase{"EmptyFieldsAndUnderflowAreNoHeader",
                  "\"t\",\"v\"\n,,1e-400\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  2,
                  ",,1e-400"},
        // The place is where the reading that got further stops.
        TableCase{"PlainReaderGoesFurther", "1,2\n3\nx\n", Shape::Invalid, {}, {}, 0, 0, 3, "x"},
        TableCase{"HeaderTableStopsAtItsFirstMisfit",
                  "Time,CH1\n0,1\n3\nx\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  3,
                  "3"},
        // The text is the file's own: not empty, not respelled.
        TableCase{"WordAfterEmptyField", ",1,x\n", Shape::Invalid, {}, {}, 0, 0, 1, "x"},
        TableCase{
            "DecimalCommaKept", "1;2\n3;4,5e999\n", Shape::Invalid, {}, {}, 0, 0, 2, "4,5e999"},
        TableCase{
            "ExponentLetterKept", "a;b\n1;2\n3;1D999\n", Shape::Invalid, {}, {}, 0, 0, 3, "1D999"},
        // Spreadsheets quote fields; a column of text is left out.
        TableCase{"QuotedNamesAndNumbers",
                  "\"Time\",\"Ch 1\"\r\n\"0\",\"0.5\"\r\n\"1e-3\",\"0.25\"\r\n",
                  Shape::Table,
                  {"Time", "Ch 1"},
                  {{"0", "1e-3"}, {"0.5", "0.25"}},
                  1,
                  1000000},
        TableCase{"TextColumnLeftOut",
                  "\"Time\",\"Note\",\"Ch 1\"\n0,\"start, slow\",0.5\n1e-3,\"\",0.25\n"
                  "2e-3,\"said \"\"end\"\"\",0.125\n",
                  Shape::Table,
                  {"Time", "Ch 1"},
                  {{"0", "1e-3", "2e-3"}, {"0.5", "0.25", "0.125"}},
                  1,
                  1000000,
                  0,
                  "",
                  1},
        TableCase{"QuotedParametersBeforeTheNames",
                  "\"Model\",\"X1\"\n\"Sample Interval\",2e-6\n\"Points\",3\n"
                  "\"Time\",\"CH \"\"A\"\"\"\n0,1\n2e-6,3\n4e-6,2\n",
                  Shape::Table,
                  {"Time", "CH \"A\""},
                  {{"0", "2e-6", "4e-6"}, {"1", "3", "2"}},
                  1,
                  2000},
        TableCase{"QuotedDecimalCommas",
                  "\"t\";\"v\"\n\"0\";\"1,5\"\n\"1\";\"0,5\"\n",
                  Shape::Table,
                  {"t", "v"},
                  {{"0", "1"}, {"1.5", "0.5"}},
                  1,
                  1000000000},
        TableCase{"QuotedMisfitAfterNumericRows",
                  "\"a\",\"b\"\n1,2\n\"x\",\"y\"\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  3,
                  "\"x\""},
        // Oscilloscopes pad rows with empty fields.
        TableCase{"PaddedRows",
                  "0,0.2,,\r\n0.5,0.4,,\r\n1,0.1,,\r\n",
                  Shape::PlainAndTable,
                  {"", ""},
                  {{"0", "0.5", "1"}, {"0.2", "0.4", "0.1"}},
                  1,
                  500000000},
        TableCase{"PaddedHeaderNames",
                  "Time,CH1,,\n0,1,,\n1,3,,\n2,2,,\n",
                  Shape::Table,
                  {"Time", "CH1"},
                  {{"0", "1", "2"}, {"1", "3", "2"}},
                  1,
                  1000000000},
        TableCase{"PaddedRowsOfOtherWidths",
                  "Time,CH1,,\n0,1,,\n1,,,\n",
                  Shape::Invalid,
                  {},
                  {},
                  0,
                  0,
                  3,
                  "1,,,"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files the plain reader takes read as they always did, table or not: the same values, the
// same status, the same progress.
TEST(TextImport, TodaysFilesReadAsToday) {
    const std::string files[] = {
        "1.5,2.5\r\n3.5;4.5\t5.5 6.5",
        ",,1,,2;;\r\n\r\n 3\t\t",
        "1D3\n1e3\n1d3\n-2.5E-1",
        "",
        "0.125,-1.5,2e-3,7\n-0.5,1.25,3E+2,8\n",
    };
    // This test has no temporary folder of its own, so the process id in the name keeps test
    // processes running at the same time from writing the same file.
    const fs::path path = fs::temp_directory_path() / ("mrv-today-" + std::to_string(getpid()));
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
        std::vector<double> today(kMaxSamples);
        uint32_t count = 0;
        TextDataStatus status = TextDataStatus::Ok;
        std::vector<int> todayProgress;
        // The plain reader's result is the reference for the import below, so a failure here ends
        // the test.
        ASSERT_TRUE(ReadTextData(path.string(), today, count, status,
                                 [&](int p) { todayProgress.push_back(p); }));
        std::vector<double> values(kMaxSamples);
        TextImport in;
        std::vector<int> progress;
        ReadTextImport(path.string(), values, in, [&](int p) { progress.push_back(p); });
        EXPECT_TRUE(in.plainRead);
        EXPECT_EQ(in.status, status);
        // The count must agree before the values are compared, as it sets the length of the
        // comparison. The empty file gives 0 and compares no bytes.
        ASSERT_EQ(in.plainCount, count);
        EXPECT_EQ(std::memcmp(values.data(), today.data(), count * sizeof(double)), 0);
        // For a file the plain reader accepts, looking for a table must add no progress steps of
        // its own and repeat none.
        EXPECT_EQ(progress, todayProgress);
    }
    fs::remove(path);
}

TEST(ColumnFacts, TimeAxesAndRanges) {
    double spacing = 0.0;
    const double ramp[] = {0.0, 1e-6, 2e-6, 3e-6};
    EXPECT_TRUE(FindTimeSpacing(ramp, 4, 1, spacing));
    EXPECT_DOUBLE_EQ(spacing, 1e-6);
    // Each array breaks one condition for a time axis: the steps here are 1.0, 1.1 and 0.9, the
    // next array has steps of -1, and the last has a step of 0.
    const double uneven[] = {0.0, 1.0, 2.1, 3.0};
    const double falling[] = {3.0, 2.0, 1.0};
    const double flat[] = {1.0, 1.0};
    for (const double* values : {uneven, falling, flat}) {
        // The arrays have become plain pointers in the list and lost their lengths, so the address
        // tells which of 4, 3 or 2 values to pass.
        EXPECT_FALSE(FindTimeSpacing(values,
                                     values == uneven    ? 4
                                     : values == falling ? 3
                                                         : 2,
                                     1, spacing));
    }
    // A single value has no step to measure, so it can't be a time axis.
    EXPECT_FALSE(FindTimeSpacing(ramp, 1, 1, spacing));

    TimeValue ns = 0;
    // Rounding noise must not matter: this is a hair over 400 nanoseconds and has to come out as
    // exactly 400.
    EXPECT_TRUE(SpacingToInterval(4e-7 + 1e-19, ns));
    EXPECT_EQ(ns, 400);
    EXPECT_FALSE(SpacingToInterval(4e-10, ns)); // below one nanosecond
    // 1e10 seconds are 1e19 nanoseconds, above the signed 64-bit maximum of about 9.22e18. The
    // conversion must refuse this and not overflow.
    EXPECT_FALSE(SpacingToInterval(1e10, ns));  // past 64 bits of nanoseconds

    // Equal extremes keep the first: "0 -0" has the maximum 0 and the minimum 0.
    const double zeros[] = {0.0, -0.0};
    double low = 1.0;
    // Starts negative so that the sign check on high can pass only if DataRange writes to it.
    double high = -1.0;
    DataRange(zeros, 2, 1, low, high);
    // The sign bit is tested because 0.0 == -0.0 holds, so an ordinary comparison could not tell
    // which of the two zeros was kept.
    EXPECT_FALSE(std::signbit(high));
    EXPECT_FALSE(std::signbit(low));
}

} // namespace
} // namespace mrv::test
