// The external data dialog: loading text and waveform files, the data's
// statistics and labels, start by time or data number, the period it offers,
// both interpolations, and the span it combines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ColumnChoiceDialog.h"
#include "dialogs/ExternalDialog.h"
#include "dialogs/ShapeDialogFactory.h"
#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "file/WaveformFile.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;
using D = ExternalDialog;
using S = ShapeDialog;

// Records the progress bar each time the dialog asks for its controls to be
// shown during a long read.
class ProgressHost : public ScriptedHost {
public:
    // Empty unless a test sets it, in which case it runs at each request and can read the controls
    // as they are at that moment.
    std::function<void()> onShowNow;
    void ShowControlsNow() override {
        if (onShowNow) {
            onShowNow();
        }
    }
};

// Gives each test its own folder, host and sample buffer. The host outlives the dialogs: a test
// may call Open several times, and messages and column requests from earlier dialogs stay in the
// host until the test clears them.
class ExternalDialogTest : public ::testing::Test {
protected:
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    ExternalSettings settings = InitialDialogSettings().external;
    ProgressHost host;
    std::unique_ptr<ExternalDialog> dialog;
    fs::path folder;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // folders. Removing the folder first clears what an aborted run with the same name may
        // have left, so no old file can be read by mistake.
        folder = fs::temp_directory_path() /
                 ("mrv-external-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(folder, ec);
    }

    // 1 ms of 100 ns samples.
    void Open() {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = 10'000;
        request.totalTime = 1'000'000;
        request.samplingTime = 100;
        // Replaces any earlier dialog, so a second Open starts afresh with the current settings
        // member. Settings changed after this point do not reach the dialog through the fixture.
        dialog = std::make_unique<ExternalDialog>(host, request, settings);
        dialog->SetRect(S::kIdPreview, {244, 78, 698, 417});
        dialog->SetRect(D::kIdDataPreview, {20, 150, 219, 229});
        dialog->Open();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        // Binary mode keeps "\r\n" and the byte-order mark as given. The stream is a temporary
        // that closes at the end of the statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string WriteWaveform(const std::string& name, uint32_t ticks,
                              const std::vector<double>& values) {
        FileHeaderInfo header;
        header.samplingTicks = ticks;
        header.sampleCount = static_cast<uint32_t>(values.size());
        // A tick is 100 ns here: 20 ticks and 100 values make 200'000 ns. The 64-bit constant
        // comes first so that the whole product is computed in 64 bits.
        header.totalTime = int64_t{100} * ticks * header.sampleCount;
        const std::string path = (folder / name).string();
        std::string message;
        EXPECT_TRUE(WriteWaveformFile(path, header, values, InitialDialogSettings(), message))
            << message;
        return path;
    }
    void Drop(const std::string& path) { dialog->FilesDropped({path}); }
    const ControlState& C(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    void Choose(int32_t id, int32_t index) { dialog->SelectionChanged(id, index); }
    // Selects the unit before typing the number, so the text is read in the new unit. Both steps
    // notify the dialog, which therefore also sees the old text with the new unit for a moment.
    void Interval(const char* text, TimeUnit unit) {
        Choose(D::kIdIntervalUnit, unit);
        Type(D::kIdInterval, text);
    }
    void Period(const char* text, TimeUnit unit) {
        Choose(S::kIdPeriodUnit, unit);
        Type(S::kIdPeriod, text);
    }
    // Passes the state of both radio buttons before the click, so that exactly one of them is
    // checked when the dialog handles it.
    void Mode(int32_t mode) {
        dialog->ReadChecked(D::kIdStartTimeRadio, mode == D::kModeTime);
        dialog->ReadChecked(D::kIdStartNumberRadio, mode == D::kModeNumber);
        dialog->Clicked(mode == D::kModeTime ? D::kIdStartTimeRadio : D::kIdStartNumberRadio);
    }
    std::vector<double> Span() const {
        // Two pointers cannot become a list of doubles, so the braces pick the range constructor
        // and copy the samples. The result is a snapshot that later conversions do not change.
        return {dialog->Span(), dialog->Span() + dialog->SpanSampleCount()};
    }
    // Loads 0, 1, 2, 3 with the given interval and interpolation, whole data.
    void LoadRamp(const char* interval, TimeUnit unit, int32_t interpolation) {
        Open();
        Choose(D::kIdInterpolation, interpolation);
        Interval(interval, unit);
        Drop(Write("ramp.txt", "0\n1\n2\n3\n"));
        // A failed ASSERT returns from this helper only. The calling test goes on, so it must not
        // take loaded data for granted after a failure here.
        ASSERT_TRUE(dialog->DataLoaded());
    }
};

TEST_F(ExternalDialogTest, OpensWithRememberedSettingsAndNoData) {
    // The interval is in nanoseconds, so 2'000 with the unit us shows as "2". The other values are
    // the unit, the coefficient, the offset and the interpolation's list index.
    settings = ExternalSettings{2'000, kUnitUs, 1.5, -0.25, 1};
    Open();
    EXPECT_EQ(dialog->Title(), "外部データの変換");
    EXPECT_EQ(C(D::kIdInterval).text, "2");
    EXPECT_EQ(C(D::kIdInterval).maxLength, 8);
    EXPECT_EQ(C(D::kIdIntervalUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(C(D::kIdCoefficient).text, "1.500");
    EXPECT_EQ(C(D::kIdOffset).text, "-0.250");
    EXPECT_EQ(C(D::kIdInterpolation).items, (std::vector<std::string>{"補間なし", "直線補間"}));
    EXPECT_EQ(C(D::kIdInterpolation).selectedIndex, 1);
    EXPECT_EQ(C(D::kIdConversionStart).text, "0");
    EXPECT_EQ(C(D::kIdConversionStartUnit).selectedIndex, kUnitNs);
    EXPECT_EQ(C(S::kIdPeriod).text, "0");
    EXPECT_TRUE(C(D::kIdStartTimeRadio).checked);
    EXPECT_FALSE(C(D::kIdStartNumber).enabled);
    // Before any load the count reads "0". After a failed load it is empty instead, as
    // FailedLoadsLeaveNoDataAndSayWhy checks.
    EXPECT_EQ(C(D::kIdCount).text, "0");
    for (int32_t id : {D::kIdMaxValue, D::kIdMinValue, D::kIdDataStartLabel, D::kIdDataEndLabel,
                       D::kIdFileName}) {
        EXPECT_EQ(C(id).text, "") << id;
    }
    EXPECT_FALSE(C(D::kIdProgress).visible);
    EXPECT_FALSE(C(D::kIdConvert).enabled);
    EXPECT_FALSE(C(S::kIdReplace).enabled);
    EXPECT_FALSE(C(D::kIdIntervalMark).visible);
    EXPECT_TRUE(host.messages.empty());

    // A new waveform's block: no interval unit chosen yet.
    settings = InitialDialogSettings().external;
    // The first dialog is replaced here, since settings are taken only when a dialog is built.
    Open();
    EXPECT_EQ(C(D::kIdInterval).text, "");
    EXPECT_EQ(C(D::kIdIntervalUnit).selectedIndex, -1);
    EXPECT_TRUE(C(D::kIdIntervalMark).visible);
    EXPECT_EQ(C(D::kIdCoefficient).text, "1.000");
    EXPECT_EQ(C(D::kIdInterpolation).selectedIndex, 0);
}

TEST_F(ExternalDialogTest, TextFileLoadsEveryNumberWithProgressAndLabels) {
    Open();
    Interval("1", kUnitUs);
    std::vector<std::pair<bool, int32_t>> bar;
    host.onShowNow = [&] {
        bar.emplace_back(C(D::kIdProgress).visible, C(D::kIdProgress).position);
    };
    // Mixes the accepted separators: comma, CR LF, semicolon, tab and space. The last number has
    // no line end after it and must still be read.
    const std::string path = Write("data.csv", "1.5,2.5\r\n3.5;4.5\t5.5 6.5");
    Drop(path);

    ASSERT_TRUE(dialog->DataLoaded());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(C(D::kIdFileName).text, path);
    EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 6),
              (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
    EXPECT_EQ(C(D::kIdCount).text, "6");
    EXPECT_EQ(C(D::kIdMaxValue).text, "6.500");
    EXPECT_EQ(C(D::kIdMinValue).text, "1.500");
    EXPECT_EQ(C(D::kIdDataStartLabel).text, "0");
    // The end is the count times the interval, not the time of the last value: 6 values of 1 us
    // end at 6 us, although the last one starts at 5 us.
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "6 uS");
    // The whole data is offered.
    EXPECT_EQ(C(S::kIdPeriod).text, "6");
    EXPECT_EQ(C(S::kIdPeriodUnit).selectedIndex, kUnitUs);
    EXPECT_TRUE(C(D::kIdConvert).enabled);
    // The smallest value, 1.5, maps to -11 and the largest, 6.5, maps to 11, whatever range the
    // file has.
    EXPECT_EQ(dialog->NormalizedData()[0], -11.0);
    EXPECT_EQ(dialog->NormalizedData()[5], 11.0);

    // The bar is shown at 0, follows the read, and is hidden at 0 after it.
    ASSERT_GE(bar.size(), 3u);
    EXPECT_EQ(bar.front(), std::make_pair(true, 0));
    EXPECT_EQ(bar[bar.size() - 2], std::make_pair(true, 100));
    EXPECT_EQ(bar.back(), std::make_pair(false, 0));
    EXPECT_FALSE(C(D::kIdProgress).visible);
    EXPECT_EQ(host.waitShown, 1);
    // A depth of 0 shows that the wait display was ended as often as it was begun.
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(ExternalDialogTest, FailedLoadsLeaveNoDataAndSayWhy) {
    const std::string many = [] {
        std::string text;
        // The <= writes one line more than fits, 262145 in all, so the limit is passed by a single
        // value.
        for (uint32_t i = 0; i <= kMaxSamples; ++i) {
            text += "1\n";
        }
        return text;
    }();
    // Too many values is the one message that still leaves data: the first 262144 are kept. 1e999
    // is past the range of a double and counts as invalid. The byte-order mark is a literal of its
    // own because the digit 1 would otherwise join its last hex escape. The empty file must stay
    // last, since the checks after the loop look at the dialog it leaves.
    const struct {
        const char* name;
        std::string bytes; // nullopt-like: empty name means no file
        const char* message;
        bool loaded;
        const char* count;
    } cases[] = {
        // Invalid data: the message ends with the line and the text found there.
        {"header.csv", "time,value\n0,1\n2\n",
         "無効なデータが含まれています。\n\n読み込みを中止しました。\n\n3 行目: 2", false, ""},
        {"bom.txt",
         "\xEF\xBB\xBF"
         "1,x\n",
         "無効なデータが含まれています。\n\n読み込みを中止しました。\n\n1 行目: x", false, ""},
        {"huge.txt", "1\n1e999\n",
         "無効なデータが含まれています。\n\n読み込みを中止しました。\n\n2 行目: 1e999", false, ""},
        {"many.txt", many,
         "処理可能な最大データ数を超えています。\n\nすべてのデータを読み込むことができませんでした"
         "。",
         true, "262144"},
        {"bad.mrv", "not a waveform", "ファイルフォーマットエラーです。", false, ""},
        {"empty.txt", " \r\n", "", true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps messages across dialogs. Without this the empty file, which expects no
        // message, would see the one from the row before.
        host.messages.clear();
        Open();
        Interval("1", kUnitUs);
        Drop(Write(c.name, c.bytes));
        EXPECT_EQ(host.LastMessage(), c.message);
        EXPECT_EQ(dialog->DataLoaded(), c.loaded);
        // The file name is shown exactly when data was loaded, so a failed load does not name its
        // file.
        EXPECT_EQ(C(D::kIdFileName).text.empty(), !c.loaded);
        EXPECT_EQ(C(D::kIdCount).text, c.count);
        EXPECT_FALSE(C(D::kIdProgress).visible);
        EXPECT_EQ(host.waitDepth, 0);
    }
    // A file without values has no range and nothing to convert.
    EXPECT_EQ(C(D::kIdMaxValue).text, "");
    EXPECT_EQ(C(D::kIdMinValue).text, "");
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "0 nS");
    EXPECT_FALSE(C(D::kIdConvert).enabled);

    host.messages.clear();
    Open();
    Drop((folder / "missing.txt").string());
    EXPECT_EQ(host.LastMessage(), "ファイルオープンエラーです。");
    EXPECT_EQ(C(D::kIdFileName).text, "");
}

TEST_F(ExternalDialogTest, WaveformFileGivesItsSamplesAndSamplingTime) {
    std::vector<double> values(100);
    for (size_t i = 0; i < values.size(); ++i) {
        // Multiples of 0.25 are exact in binary, so the samples can be compared for equality after
        // the trip through the file. They run from -5 to 19.75.
        values[i] = 0.25 * static_cast<double>(i) - 5.0;
    }
    Open();
    // Typed only to be overridden: the waveform file brings its own sampling time, 20 ticks of 100
    // ns, and the field must then read 2 us.
    Interval("7", kUnitNs);
    // Upper-case names are waveform files too; the predecessor's likewise.
    Drop(WriteWaveform("wave.MRV", 20, values));
    ASSERT_TRUE(dialog->DataLoaded()) << host.LastMessage();
    EXPECT_EQ(C(D::kIdInterval).text, "2");
    EXPECT_EQ(C(D::kIdIntervalUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(dialog->ExternalInterval(), 2'000);
    EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 100), values);
    EXPECT_EQ(C(D::kIdCount).text, "100");
    EXPECT_EQ(C(D::kIdMaxValue).text, "19.750");
    EXPECT_EQ(C(D::kIdMinValue).text, "-5.000");
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "200 uS");
    EXPECT_EQ(C(S::kIdPeriod).text, "200");
}

TEST_F(ExternalDialogTest, BothInterpolationsResampleOntoTheSamplingTime) {
    // Data 0, 1, 2, 3 every 1 us onto 100 ns samples.
    LoadRamp("1", kUnitUs, 0);
    dialog->Clicked(D::kIdConvert);
    ASSERT_TRUE(dialog->PreviewCurrent()) << host.LastMessage();
    std::vector<double> held = Span();
    // Four values of 1 us make 4 us, which is 40 samples of 100 ns.
    ASSERT_EQ(held.size(), 40u);
    for (size_t i = 0; i < held.size(); ++i) {
        // The integer division gives the value in force: sample 19, at 1.9 us, still holds value
        // 1.
        EXPECT_EQ(held[i], static_cast<double>(i / 10)) << i;
    }

    Choose(D::kIdInterpolation, 1);
    EXPECT_FALSE(dialog->PreviewCurrent());
    dialog->Clicked(D::kIdConvert);
    std::vector<double> linear = Span();
    ASSERT_EQ(linear.size(), 40u);
    for (size_t i = 0; i < 30; ++i) {
        // Sample 15 lies at 1.5 us, halfway between the values 1 and 2, and gives 1.5.
        EXPECT_DOUBLE_EQ(linear[i], static_cast<double>(i) / 10.0) << i;
    }
    // Value 3 starts at 3 us and has no successor to run towards, so the last ten samples stay
    // level.
    for (size_t i = 30; i < 40; ++i) {
        EXPECT_EQ(linear[i], 3.0) << "the last value is held for its interval";
    }

    // Coefficient 2 and offset -1 turn 0.5 into 0.
    Type(D::kIdCoefficient, "2");
    Type(D::kIdOffset, "-1");
    dialog->Clicked(D::kIdConvert);
    EXPECT_EQ(Span()[5], 0.0);
    EXPECT_EQ(Span()[0], -1.0);
}

TEST_F(ExternalDialogTest, LinearInterpolationIsExtendedPrecision) {
    // Two thirds of the way from 0.1 to 0.3: in double arithmetic the result
    // lands one unit in the last place lower.
    Open();
    Choose(D::kIdInterpolation, 1);
    // With 300 ns between values and 100 ns samples, sample 2 lies at 200 ns, which gives the
    // ratio 200 / 300.
    Interval("300", kUnitNs);
    Drop(Write("pair.txt", "0.1 0.3"));
    dialog->Clicked(D::kIdConvert);
    ASSERT_GE(dialog->SpanSampleCount(), 3u);
    // Written without the L suffix on purpose of the comparison: it starts from the double nearest
    // 0.1, as a value held in a double does, and only the arithmetic after it is wider.
    const long double a = 0.1;
    const long double b = 0.3;
    const long double r = static_cast<long double>(200) / 300;
    const double extended = static_cast<double>(a + r * (b - a));
    // Checks the test itself. If both ways of computing gave the same double, the next line could
    // not tell them apart. Where long double is no wider than double, the test stops here.
    ASSERT_NE(extended, 0.1 + (200.0 / 300.0) * (0.3 - 0.1));
    EXPECT_EQ(Span()[2], extended);
}

TEST_F(ExternalDialogTest, StartByTimeOrDataNumberFollowEachOther) {
    Open();
    Interval("2", kUnitUs);
    Drop(Write("five.txt", "10 11 12 13 14"));
    Mode(D::kModeNumber);
    EXPECT_FALSE(C(D::kIdConversionStart).enabled);
    EXPECT_TRUE(C(D::kIdStartNumber).enabled);
    // Data numbers count from 1, so number n starts at (n - 1) times 2 us: 3 gives 4 us and 5
    // gives 8 us. Only five values exist, so 6 is refused just like 0 and plain text.
    const struct {
        const char* number;
        bool valid;
        const char* time;
        TimeUnit unit;
    } cases[] = {
        {"1", true, "0", kUnitNs}, {"3", true, "4", kUnitUs}, {"5", true, "8", kUnitUs},
        {"6", false, "", -1},      {"0", false, "", -1},      {"x", false, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Type(D::kIdStartNumber, c.number);
        EXPECT_EQ(C(D::kIdStartNumberMark).visible, !c.valid);
        EXPECT_EQ(C(D::kIdConversionStart).text, c.time);
        if (c.valid) {
            EXPECT_EQ(C(D::kIdConversionStartUnit).selectedIndex, c.unit);
        } else {
            // A refused number counts as a start of 0; the last valid start is not kept.
            EXPECT_EQ(dialog->ConversionStart(), 0);
        }
    }
    // Data number 3 starts 4 us in: the period shrinks to what is left.
    Period("10", kUnitUs);
    Type(D::kIdStartNumber, "3");
    // 10 us of data less the 4 us start leaves 6 us, so the typed 10 is cut. At 100 ns per sample
    // that makes the 60 samples checked below.
    EXPECT_EQ(C(S::kIdPeriod).text, "6");
    dialog->Clicked(D::kIdConvert);
    ASSERT_TRUE(dialog->PreviewCurrent());
    EXPECT_EQ(Span().size(), 60u);
    // The third value is 12, so the span begins with the data at the chosen start and runs to the
    // last value, 14.
    EXPECT_EQ(Span().front(), 12.0);
    EXPECT_EQ(Span().back(), 14.0);

    Mode(D::kModeTime);
    EXPECT_FALSE(C(D::kIdStartNumberMark).visible);
    // Switching the mode alone already makes the preview stale, before any new start is typed.
    EXPECT_FALSE(dialog->PreviewCurrent());
    // A time inside an interval belongs to the value that began it: 4.1 us / 2 us is 2.05, which
    // gives number 3. The data ends at 10 us, so 9.9 leaves exactly one 100 ns sample and passes,
    // while 9.95 leaves only 50 ns and is refused.
    const struct {
        const char* time;
        TimeUnit unit;
        bool valid;
        const char* number;
    } times[] = {
        {"0", kUnitNs, true, "1"},    {"4.1", kUnitUs, true, "3"}, {"9.9", kUnitUs, true, "5"},
        {"9.95", kUnitUs, false, ""}, {"-1", kUnitUs, false, ""},  {"?", kUnitUs, false, ""},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.time);
        Choose(D::kIdConversionStartUnit, c.unit);
        Type(D::kIdConversionStart, c.time);
        EXPECT_EQ(C(D::kIdConversionStartMark).visible, !c.valid);
        EXPECT_EQ(C(D::kIdStartNumber).text, c.number);
        EXPECT_EQ(C(D::kIdConvert).enabled, c.valid);
    }
}

TEST_F(ExternalDialogTest, IntervalChangeResetsThePeriodToTheRemainingData) {
    Open();
    Interval("1", kUnitUs);
    Drop(Write("ten.txt", "0 1 2 3 4 5 6 7 8 9"));
    // The start unit is ns when the dialog opens, so this is 3 us, and 7 of the 10 us remain.
    Type(D::kIdConversionStart, "3000");
    EXPECT_EQ(C(S::kIdPeriod).text, "7");
    Period("2", kUnitUs);
    dialog->Clicked(D::kIdConvert);
    ASSERT_TRUE(dialog->PreviewCurrent());

    Interval("2", kUnitUs);
    // Ten values of 2 us last 20 us, less the 3 us start. The reset replaces the 2 us typed by
    // hand.
    EXPECT_EQ(C(S::kIdPeriod).text, "17");
    EXPECT_EQ(C(S::kIdPeriodUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "20 uS");
    // The start time stays at 3 us when the interval changes, and its data number follows: 3 / 2
    // rounds down to 1, which is the second value.
    EXPECT_EQ(C(D::kIdStartNumber).text, "2");
    EXPECT_TRUE(dialog->PreviewShown());
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_FALSE(C(S::kIdReplace).enabled);

    // An invalid interval leaves no data length: nothing to convert.
    Type(D::kIdInterval, "0");
    EXPECT_TRUE(C(D::kIdIntervalMark).visible);
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "0 nS");
    EXPECT_FALSE(C(D::kIdConvert).enabled);
}

TEST_F(ExternalDialogTest, AnIntervalTooLongForTheDataFailsItsCheck) {
    Open();
    std::string values;
    for (uint32_t i = 0; i < kMaxSamples; ++i) {
        values += "1\n";
    }
    // Loaded before an interval is chosen, so loading does not depend on a valid one.
    Drop(Write("full.txt", values));
    ASSERT_EQ(dialog->ExternalCount(), kMaxSamples);
    // 262144 x 35185 s is past 64 bits of nanoseconds, and so is the
    // largest interval the field takes.
    Interval("35185", kUnitS);
    EXPECT_TRUE(C(D::kIdIntervalMark).visible);
    Interval("99999999", kUnitS);
    EXPECT_TRUE(C(D::kIdIntervalMark).visible);
    EXPECT_EQ(dialog->ExternalTotal(), 0);
    EXPECT_FALSE(C(D::kIdConvert).enabled);
    Mode(D::kModeNumber);
    // The number itself is within the data, but without a valid interval it has no time, so the
    // start stays 0.
    Type(D::kIdStartNumber, "262144");
    EXPECT_EQ(dialog->ConversionStart(), 0);
    // The largest interval that fits is accepted.
    Interval("35184", kUnitS);
    EXPECT_FALSE(C(D::kIdIntervalMark).visible);
    EXPECT_EQ(dialog->ExternalTotal(), int64_t{35'184'000'000'000} * kMaxSamples);
    // Nobody types the number again: the dialog works out the start anew from the number it kept
    // once the interval is valid.
    EXPECT_EQ(dialog->ConversionStart(), int64_t{35'184'000'000'000} * (kMaxSamples - 1));
}

TEST_F(ExternalDialogTest, StaleAndCurrentPreviewsAndANewLoadClearsThem) {
    LoadRamp("1", kUnitUs, 0);
    dialog->Clicked(D::kIdConvert);
    ASSERT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(C(S::kIdReplace).enabled);
    EXPECT_EQ(C(S::kIdStartTime).text, "0 mS");
    EXPECT_EQ(C(S::kIdEndTime).text, "0.004 mS");

    // The edit start only says where in the waveform the span goes. It does not alter the
    // converted samples, so no new conversion is needed.
    Type(S::kIdEditStart, "0.5");
    EXPECT_TRUE(dialog->PreviewCurrent()) << "the edit start keeps the span";
    EXPECT_TRUE(C(S::kIdReplace).enabled);

    // Every input that shapes the converted samples must make the preview stale. The changes pile
    // up from one round to the next, so the start of 1 us is still set when the period becomes 2
    // us, which fits in the 3 us left.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { Type(D::kIdCoefficient, "3"); },
             [&] { Type(D::kIdOffset, "1"); },
             [&] { Choose(D::kIdInterpolation, 1); },
             [&] { Type(D::kIdConversionStart, "1000"); },
             [&] { Period("2", kUnitUs); },
         }) {
        // Converts again so that each round begins with a current preview and the change alone is
        // what makes it stale.
        dialog->Clicked(D::kIdConvert);
        ASSERT_TRUE(dialog->PreviewCurrent());
        change();
        EXPECT_FALSE(dialog->PreviewCurrent());
        EXPECT_TRUE(dialog->PreviewShown());
        EXPECT_FALSE(C(S::kIdReplace).enabled);
    }

    dialog->Clicked(D::kIdConvert);
    Drop(Write("other.txt", "5 6"));
    // A changed input only makes the preview stale, but new data removes it altogether.
    EXPECT_FALSE(dialog->PreviewShown());
    EXPECT_FALSE(C(S::kIdReplace).enabled);
    EXPECT_EQ(C(D::kIdCount).text, "2");
}

TEST_F(ExternalDialogTest, ConvertSnapsThePeriodAndNeedsAnInterpolation) {
    LoadRamp("1", kUnitUs, 0);
    Period("1.05", kUnitUs);
    dialog->Clicked(D::kIdConvert);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "サンプリング時間の整数倍にするため、[期間] を調節します。\n\n1.05 uS　→　1 uS");
    // 1.05 us would be ten and a half samples; the period is brought down to 1 us, which is ten.
    EXPECT_EQ(dialog->SpanSampleCount(), 10u);

    Choose(D::kIdInterpolation, -1);
    EXPECT_TRUE(C(D::kIdInterpolationMark).visible);
    EXPECT_FALSE(C(D::kIdConvert).enabled);
    // The click is sent to the dialog directly although the button is disabled, so this shows that
    // the dialog checks its inputs itself. No second message appears.
    dialog->Clicked(D::kIdConvert);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(dialog->PreviewCurrent());
}

TEST_F(ExternalDialogTest, CombineWritesTheSpanAndTheSettingsGoBack) {
    LoadRamp("1", kUnitUs, 1);
    Type(D::kIdCoefficient, "2");
    // The edit start is in ms: 0.1 ms is 100'000 ns, which is index 1'000 at 100 ns per sample.
    Type(S::kIdEditStart, "0.1");
    dialog->Clicked(D::kIdConvert);
    dialog->Clicked(S::kIdAdd);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[999], 0.5);
    // The first span value is 0 x 2, so adding it leaves the old 0.5.
    EXPECT_EQ(samples[1'000], 0.5);
    // Span sample 15 interpolates to 1.5, doubled by the coefficient to 3. The last sample, 39,
    // holds the value 3 and adds 6.
    EXPECT_DOUBLE_EQ(samples[1'015], 0.5 + 3.0);
    EXPECT_EQ(samples[1'039], 0.5 + 6.0);
    // 4 us cover 40 samples, 1'000 to 1'039, so this one must be unchanged.
    EXPECT_EQ(samples[1'040], 0.5);
    EXPECT_EQ(dialog->Result().startTime, 100'000);
    EXPECT_EQ(dialog->Result().span, 4'000);

    DialogSettings stored = InitialDialogSettings();
    dialog->StoreSettings(stored);
    EXPECT_EQ(+stored.external.externalInterval, 1'000);
    EXPECT_EQ(+stored.external.externalIntervalUnit, kUnitUs);
    EXPECT_EQ(+stored.external.coefficient, 2.0);
    EXPECT_EQ(+stored.external.offset, 0.0);
    EXPECT_EQ(+stored.external.interpolation, 1);
}

TEST_F(ExternalDialogTest, BrowseOffersTheFileKindsAndLoadsTheChoice) {
    Open();
    Interval("1", kUnitMs);
    // The answers are used in order: the first click finds no file chosen and must leave the
    // dialog without data, and the second gets the path.
    host.fileAnswers = {std::nullopt, Write("a.txt", "1 2 3")};
    dialog->Clicked(D::kIdBrowse);
    EXPECT_FALSE(dialog->DataLoaded());
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_FALSE(host.fileRequests[0].save);
    EXPECT_EQ(host.fileRequests[0].filter,
              "CSVﾌｧｲﾙ (*.csv;*.txt)|*.csv;*.txt|MORAV-7 MORAV-72ﾌｧｲﾙ (*.mrq;*.mrv)|*.mrq;*.mrv|"
              "すべてのﾌｧｲﾙ (*.*)|*.*|");
    dialog->Clicked(D::kIdBrowse);
    EXPECT_TRUE(dialog->DataLoaded());
    EXPECT_EQ(C(D::kIdCount).text, "3");
    EXPECT_EQ(C(D::kIdDataEndLabel).text, "3 mS");
}

TEST_F(ExternalDialogTest, DataPreviewShowsTheWholeDataScaled) {
    Open();
    Interval("1", kUnitUs);
    const Rect outer = C(D::kIdDataPreview).rect;
    RasterCanvas before(720, 440, kDefaultFaceColor);
    dialog->Paint(before, {0, 0, 719, 439});
    // Without data there is only the frame, black on its edge and white inside, with no trace in
    // it.
    EXPECT_EQ(before.CountPixels(kTraceColor, outer), 0u);
    EXPECT_EQ(before.Pixel(outer.left, outer.top), kBlack);
    EXPECT_EQ(before.Pixel(outer.left + 1, outer.top + 1), kWhite);

    // All values equal: a flat line through the middle row.
    Drop(Write("flat.txt", "4 4 4 4"));
    RasterCanvas flat(720, 440, kDefaultFaceColor);
    dialog->Paint(flat, {0, 0, 719, 439});
    const Rect inner = outer.Inset(1);
    // Two rows are accepted below, since an area with an even height has no single middle row.
    const int32_t middle = inner.top + inner.Height() / 2;
    // As many trace pixels as the area is wide: a flat line takes one in each column, and none may
    // lie elsewhere in the frame.
    EXPECT_EQ(flat.CountPixels(kTraceColor, outer), static_cast<size_t>(inner.Width()));
    EXPECT_EQ(flat.CountPixels(kTraceColor, {inner.left, middle - 1, inner.right, middle}),
              static_cast<size_t>(inner.Width()));

    // Rising data reaches the top and the bottom rows, without clip markers.
    Drop(Write("rise.txt", "-3 -1 1 3"));
    RasterCanvas rise(720, 440, kDefaultFaceColor);
    dialog->Paint(rise, {0, 0, 719, 439});
    // Rows grow downwards, so the lowest value belongs in the bottom left corner and the highest
    // in the top right.
    EXPECT_EQ(rise.Pixel(inner.left, inner.bottom), kTraceColor);
    EXPECT_EQ(rise.Pixel(inner.right, inner.top), kTraceColor);
    // The extremes sit right on the edge of the range and must not be drawn as clipped.
    EXPECT_EQ(rise.CountPixels(kClipMarkerColor), 0u);
}

TEST_F(ExternalDialogTest, WithoutMemoryItSaysSoAndEnds) {
    // Derived so that memory runs out at a chosen moment. The fixture's Open always builds a plain
    // ExternalDialog, so the request is set up by hand below.
    class Starved : public ExternalDialog {
    public:
        using ExternalDialog::ExternalDialog;
        int calls = 0;

    protected:
        // The span buffer is had; the data buffers are not.
        std::unique_ptr<double[]> AllocateBuffer() override {
            // The first call gets a real buffer and each later one gets null, so the failure comes
            // only after the span buffer exists. This relies on the span buffer being requested
            // first.
            return ++calls == 1 ? ExternalDialog::AllocateBuffer() : nullptr;
        }
    };
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = 1'000;
    request.totalTime = 1'000'000;
    request.samplingTime = 1'000;
    Starved starved(host, request, settings);
    starved.Open();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "外部波形読込みのためのメモリが確保できませんでした");
    // The dialog closes itself as cancelled after its single message; the user has nothing left to
    // press.
    EXPECT_EQ(host.result, DialogResult::Cancel);
}

TEST_F(ExternalDialogTest, TheFactoryMakesIt) {
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = 1'000;
    request.totalTime = 1'000'000;
    request.samplingTime = 1'000;
    DialogSettings all = InitialDialogSettings();
    // Differs from the initial coefficient, so the text checked at the end can only come from this
    // settings block.
    all.external.coefficient = 4.0;
    auto made = MakeShapeDialog(ShapeDialogKind::External, host, request, all);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), ShapeDialogKind::External);
    made->Open();
    EXPECT_EQ(made->State(D::kIdCoefficient).text, "4.000");
}

} // namespace
} // namespace mrv

namespace mrv {
namespace {

// A scope's file: a header line, a time column in seconds and two channels.
const char* const kScopeFile = "\xEF\xBB\xBF"
                               "Time,CH1,CH2\r\n"
                               "-2e-6,0.5,-1\r\n"
                               "-1e-6,2.5,-2\r\n"
                               "0,1.5,-3\r\n"
                               "1e-6,3.5,-4\r\n";

// Plays a user in "列の選択" through its model: checks what it offers, picks entry (or
// keeps the preselection when entry < 0), sets the check box and presses OK or Cancel.
struct ChooserUser {
    // An index into the list as shown, which is not a file column: a row for all values may come
    // first, and text columns are left out.
    int32_t entry = -1;
    bool useTime = true;
    bool ok = true;
    std::vector<std::string> rows; // what the list showed
    int32_t preselected = -1;
    bool checkShown = false;
    std::string leftOut; // the line about text columns, when shown

    bool operator()(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) {
        // The chooser gets a host of its own, so its result and messages do not mix with those of
        // the external data dialog that is waiting for the answer.
        ScriptedHost chooserHost;
        ColumnChoiceDialog chooser(chooserHost, request);
        chooser.Open();
        rows = chooser.State(ColumnChoiceDialog::kIdList).items;
        preselected = chooser.State(ColumnChoiceDialog::kIdList).selectedIndex;
        // True only when the check box is both visible and already checked as the chooser opens,
        // before useTime is applied.
        checkShown = chooser.State(ColumnChoiceDialog::kIdUseTime).visible &&
                     chooser.State(ColumnChoiceDialog::kIdUseTime).checked;
        const ControlState& leftOutLine = chooser.State(ColumnChoiceDialog::kIdLeftOut);
        leftOut = leftOutLine.visible ? leftOutLine.text : "";
        if (entry >= 0) {
            chooser.SelectionChanged(ColumnChoiceDialog::kIdList, entry);
        }
        // Given before the click, because OK closes the chooser with the state it has at that
        // time.
        chooser.ReadChecked(ColumnChoiceDialog::kIdUseTime, useTime);
        chooser.Clicked(ok ? ColumnChoiceDialog::kIdOk : ColumnChoiceDialog::kIdCancel);
        // The answer is filled in after Cancel too. The return value alone tells the caller
        // whether to use it.
        answer = chooser.Answer();
        return chooserHost.result == DialogResult::Ok;
    }
};

TEST_F(ExternalDialogTest, ATableAsksForItsColumnAndTheTimeColumnGivesTheInterval) {
    struct Case {
        const char* name;
        int32_t entry;
        bool useTime;
        std::vector<double> data;
        const char* interval; // the field after the load, in its unit
        TimeUnit unit;
    };
    // The interval field is set to 7 ms before each load. It turns into the file's 1 us when the
    // time column is used and stays at 7 ms when the box is unchecked. The time column can also be
    // chosen as data.
    const Case cases[] = {
        {"PreselectedChannelWithTheTimeInterval", -1, true, {0.5, 2.5, 1.5, 3.5}, "1", kUnitUs},
        {"SecondChannelWithoutIt", 2, false, {-1, -2, -3, -4}, "7", kUnitMs},
        {"TheTimeColumnItself", 0, true, {-2e-6, -1e-6, 0, 1e-6}, "1", kUnitUs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Interval("7", kUnitMs);
        ChooserUser user;
        user.entry = c.entry;
        user.useTime = c.useTime;
        // Passed by reference, since a copy would keep the recorded rows to itself and leave
        // user.rows empty. The user object must live as long as the host may call it.
        host.chooseColumn = std::ref(user);
        Drop(Write("scope.csv", kScopeFile));

        ASSERT_EQ(host.columnRequests.size(), 1u);
        const ColumnChoiceRequest& request = host.columnRequests.back();
        // Not readable as one stream (a byte-order mark), so only its columns are offered.
        ASSERT_EQ(user.rows.size(), 3u);
        EXPECT_EQ(user.rows[0].substr(0, user.rows[0].find('\t')), "1 Time (時間)");
        // A row holds tab-separated cells: number and name, the first values, the count, the
        // smallest and the largest value. The checks that cut at the first tab look at the name
        // cell alone.
        EXPECT_EQ(user.rows[1], "2 CH1\t0.5, 2.5, 1.5, …\t4\t0.5\t3.5");
        // The first channel is preselected, because column 0 is taken as the time axis.
        EXPECT_EQ(user.preselected, 1);
        EXPECT_TRUE(user.checkShown);
        // The steps of 1e-6 s become 1000 ns.
        EXPECT_EQ(request.timeInterval, 1000);

        ASSERT_TRUE(dialog->DataLoaded());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 4), c.data);
        EXPECT_EQ(C(D::kIdCount).text, "4");
        EXPECT_EQ(C(D::kIdInterval).text, c.interval);
        EXPECT_EQ(C(D::kIdIntervalUnit).selectedIndex, c.unit);
        EXPECT_FALSE(C(D::kIdIntervalMark).visible);
        // The host lives through all the cases, so the next one would otherwise count two
        // requests.
        host.columnRequests.clear();
    }
}

TEST_F(ExternalDialogTest, ASpreadsheetsTextColumnIsLeftOutAndSaidSo) {
    Open();
    Interval("1", kUnitUs);
    ChooserUser user;
    // List index 1 is CH1, although it is the third column of the file. Note is left out, and the
    // rows are numbered without it.
    user.entry = 1;
    host.chooseColumn = std::ref(user);
    // The comma inside the quoted "a, b" must not split the field, or the columns after it would
    // shift.
    Drop(Write("sheet.csv", "\"Time\",\"Note\",\"CH1\",\"CH2\"\r\n0,\"a, b\",1,5\r\n"
                            "1e-6,\"\",3,4\r\n2e-6,\"c\",2,6\r\n"));
    ASSERT_EQ(user.rows.size(), 3u);
    EXPECT_EQ(user.rows[1].substr(0, user.rows[1].find('\t')), "2 CH1");
    EXPECT_EQ(user.rows[2].substr(0, user.rows[2].find('\t')), "3 CH2");
    EXPECT_EQ(user.leftOut, "数値でない 1 列は選べません。");
    ASSERT_TRUE(dialog->DataLoaded());
    EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 3),
              (std::vector<double>{1, 3, 2}));

    // Without text columns the line is not shown.
    Drop(Write("scope.csv", kScopeFile));
    EXPECT_EQ(user.leftOut, "");
}

TEST_F(ExternalDialogTest, CancelInTheChooserLeavesTheDialogAsItWas) {
    Open();
    Interval("1", kUnitUs);
    const std::string first = Write("first.txt", "4\n5\n6\n");
    Drop(first);
    ASSERT_TRUE(dialog->DataLoaded());
    // A copy of all the control states, so the comparison below covers every control and not just
    // a few named fields.
    const auto before = dialog->Controls();
    // Copied for the same reason: a pointer would show whatever the buffer holds after the second
    // load.
    const std::vector<double> data(dialog->ExternalData(), dialog->ExternalData() + 3);

    ChooserUser user;
    user.ok = false;
    host.chooseColumn = std::ref(user);
    Drop(Write("scope.csv", kScopeFile));
    // Makes sure that the chooser really ran. If it had not, the equality checks below would prove
    // nothing about Cancel.
    EXPECT_EQ(host.columnRequests.size(), 1u);
    EXPECT_EQ(dialog->Controls(), before);
    EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 3), data);
    EXPECT_EQ(dialog->ExternalCount(), 3u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ExternalDialogTest, AFileReadableAsTodayOffersAllValuesFirst) {
    Open();
    Interval("1", kUnitUs);
    ChooserUser user;
    user.entry = 0;
    host.chooseColumn = std::ref(user);
    Drop(Write("pairs.csv", "0,10\n1,30\n2,20\n"));
    ASSERT_EQ(user.rows.size(), 3u);
    EXPECT_EQ(user.rows[0].substr(0, user.rows[0].find('\t')), ColumnChoiceDialog::kAllValuesText);
    // Row 0 is all values and row 1 is the first column, so index 2 is the second column, the one
    // with the data.
    EXPECT_EQ(user.preselected, 2); // the first column is a time axis
    ASSERT_TRUE(dialog->DataLoaded());
    // Taken as one stream, the file is read line by line, so the two columns alternate.
    EXPECT_EQ(std::vector<double>(dialog->ExternalData(), dialog->ExternalData() + 6),
              (std::vector<double>{0, 10, 1, 30, 2, 20}));

    // A plain column of numbers asks nothing.
    host.columnRequests.clear();
    Drop(Write("column.txt", "1\n2\n"));
    EXPECT_TRUE(host.columnRequests.empty());
    EXPECT_EQ(dialog->ExternalCount(), 2u);
}

TEST_F(ExternalDialogTest, AStartNearTheEndOfLongDataClipsThePeriodWithoutOverflow) {
    // The longest waveform: 262144 samples of 419.4304 ms.
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = kMaxSamples;
    request.samplingTime = 419'430'400;
    // About 109'951.16 s in all, so the 109'951 s period typed below still fits in the waveform.
    request.totalTime = int64_t{419'430'400} * kMaxSamples;
    dialog = std::make_unique<ExternalDialog>(host, request, settings);
    dialog->SetRect(S::kIdPreview, {244, 78, 698, 417});
    dialog->SetRect(D::kIdDataPreview, {20, 150, 219, 229});
    dialog->Open();
    std::string values;
    for (uint32_t i = 0; i < kMaxSamples; ++i) {
        values += "1\n";
    }
    Drop(Write("full.txt", values));
    Interval("35184", kUnitS);
    ASSERT_FALSE(C(D::kIdIntervalMark).visible);
    Choose(D::kIdInterpolation, 0);
    Period("109951", kUnitS);
    // One second before the data's end: start + period is past 64 bits of nanoseconds.
    Choose(D::kIdConversionStartUnit, kUnitS);
    // The data lasts 262144 x 35184 s = 9'223'274'496 s, which leaves 1 s. Start plus period would
    // be 9'223'384'446 s, above the limit of about 9'223'372'036 s, so the period has to be
    // compared with what remains and not by adding.
    Type(D::kIdConversionStart, "9223274495");
    ASSERT_FALSE(C(D::kIdConversionStartMark).visible);
    EXPECT_EQ(C(S::kIdPeriod).text, "1");
    EXPECT_EQ(C(S::kIdPeriodUnit).selectedIndex, kUnitS);
    dialog->Clicked(D::kIdConvert);
    // The period of 1 s is not a multiple of 419.4304 ms, so a message about adjusting it may
    // appear. Only the conversion error is ruled out.
    for (const auto& m : host.messages) {
        EXPECT_NE(m.text, D::kConvertError);
    }
    EXPECT_TRUE(dialog->PreviewCurrent());
}

} // namespace
} // namespace mrv
