// The header line of printed and saved plots, and the figure options the
// save dialog and the command-line tool share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/FigureFormat.h"
#include "view/PlotHeader.h"

namespace mrv {
namespace {

TEST(PlotHeaderTest, SaysWhatThePlotShowsAndTheMarkOnlyWhenSet) {
    // 10 ms at 1 us: the dialog bar's unit is mS with three decimals.
    std::vector<double> samples(10000, 0.0);
    samples[1500] = 2.5;
    samples[9999] = -1.25;
    const PlotData data{samples.data(), 10000, 1000, 10000000, {}};
    PlotState state;
    state.window = {0, 10000};
    state.cursor = 1500;
    const PlotHeaderInfo info{"wave.mrv", "2026-12-17 13:45", "bench-3"};

    EXPECT_EQ(PlotHeaderItems(data, state, info),
              (std::vector<std::string>{"wave.mrv", "2026-12-17 13:45", "トータル時間 10.000 mS",
                                        "サンプリング 1 uS", "サンプリングデータ数 10000",
                                        "メモ bench-3", "カーソル 1.500 mS 2.50 V"}));

    // The mark at the end position reads the last sample; the interval is
    // in the unit its own size calls for. No note, no note item.
    state.timeMarkSet = true;
    state.timeMark = 10000;
    const auto items = PlotHeaderItems(data, state, {"無題", "2026-12-17 13:45", ""});
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], "無題");
    EXPECT_EQ(items[5], "カーソル 1.500 mS 2.50 V");
    EXPECT_EQ(items[6], "タイムマーク 10.000 mS -1.25 V");
    EXPECT_EQ(items[7], "カーソル－タイムマーク -8.500 mS");
}

TEST(PlotHeaderTest, FigureFormatsAndSizes) {
    struct FormatCase {
        const char* path;
        bool known;
        FigureFormat format;
    };
    const FormatCase formats[] = {
        {"out.png", true, FigureFormat::Png},      {"dir/OUT.SVG", true, FigureFormat::Svg},
        {"a.b/plot.Pdf", true, FigureFormat::Pdf}, {"plot", false, FigureFormat::Png},
        {"my.pdf/plot", false, FigureFormat::Png}, {"plot.jpg", false, FigureFormat::Png},
    };
    for (const FormatCase& c : formats) {
        FigureFormat format = FigureFormat::Png;
        EXPECT_EQ(FigureFormatFromPath(c.path, format), c.known) << c.path;
        EXPECT_EQ(format, c.format) << c.path;
    }

    struct SizeCase {
        const char* text;
        bool valid;
    };
    const SizeCase sizes[] = {
        {"1920x1080", true},  {"200x200", true},  {"16384x16384", true},  {"199x600", false},
        {"600x16385", false}, {"x600", false},    {"600x", false},        {"600", false},
        {"-600x600", false},  {"6e2x600", false}, {"0001920x600", false},
    };
    for (const SizeCase& c : sizes) {
        int32_t width = 7;
        int32_t height = 7;
        EXPECT_EQ(ParseFigureSize(c.text, width, height), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(width, 7) << c.text; // a refused size leaves the outputs alone
        }
    }
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(ParseFigureSize("1920x1080", width, height));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

} // namespace
} // namespace mrv
