/*
 * Draws small waveforms into an in-memory canvas and checks single pixels, colour counts, recorded
 * text calls and the read-out strings. The fixture fills a sample vector, points the plot data at
 * it and redraws everything through RebuildView, while a sink collects the read-outs. The
 * parameterised tests start from such a full redraw, apply one partial redraw and compare the
 * canvas with a fresh full redraw of the resulting state. The renderer and the sink live through a
 * whole test, so the results of a partial redraw have to be read before the next full one
 * overwrites them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "draw/Palette.h"
#include "draw/RasterCanvas.h"
#include "draw/VoltageScale.h"
#include "view/MarkerPictures.h"
#include "view/PlotRenderer.h"

namespace mrv {
namespace {

// Keeps the latest text of each field. A field that was never written has no entry, which is how a
// test can tell silence from an empty text.
class RecordingSink : public ReadoutSink {
public:
    void SetReadoutText(int32_t fieldId, const std::string& text) override {
        texts[fieldId] = text;
    }
    std::map<int32_t, std::string> texts;
};

// Pixel-exact comparison that names the first differing pixel.
::testing::AssertionResult SamePixels(const RasterCanvas& a, const RasterCanvas& b) {
    // The bounds come from the first canvas, so the second must be at least as large. The failure
    // text takes the second one as the full redraw, so the argument order matters.
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            const Color p = a.Pixel(x, y);
            const Color q = b.Pixel(x, y);
            if (!(p == q)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g)
                       << "," << int(p.b) << " but a full redraw gives " << int(q.r) << ","
                       << int(q.g) << "," << int(q.b);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

int32_t CountColor(const RasterCanvas& c, int32_t x, int32_t top, int32_t bottom, Color color) {
    // A Rect with equal left and right edges is one column wide, because the edges are inclusive;
    // top and bottom are both counted.
    return static_cast<int32_t>(c.CountPixels(color, Rect{x, top, x, bottom}));
}

class PlotRendererTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 420;
    static constexpr int32_t kHeight = 260;

    PlotRendererTest() : renderer_(ComputePlotLayout(kWidth, kHeight)) {
        renderer_.SetReadoutSink(&sink_);
    }

    // n samples of a sine of +-12 V (clipped at the peaks) with a sampling time.
    void MakeWaveform(uint32_t n, TimeValue s) {
        samples_.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            // One period is about 126 samples (2 pi / 0.05), so a waveform of 1000 samples has
            // nearly eight, with peaks beyond the 11 V edge.
            samples_[i] = 12.0 * std::sin(i * 0.05);
        }
        SetData(s);
    }
    // Has to follow every change of samples_, since resizing or assigning may move the buffer and
    // change the count. The times are in nanoseconds: 1000 samples at 100 make a total of 100000,
    // that is 100 uS.
    void SetData(TimeValue s) {
        data_ = {samples_.data(),
                 static_cast<uint32_t>(samples_.size()),
                 s,
                 s * static_cast<TimeValue>(samples_.size()),
                 {}};
    }
    const Rect& Plot() const { return renderer_.Layout().plotArea; }
    // Starts on a fresh canvas each time, so nothing from an earlier drawing can show through. It
    // also replaces the renderer's remembered marker columns and the texts in sink_.
    RasterCanvas Full(const PlotState& state) {
        RasterCanvas canvas(kWidth, kHeight);
        renderer_.RebuildView(canvas, data_, state);
        return canvas;
    }

    PlotRenderer renderer_;
    RecordingSink sink_;
    std::vector<double> samples_;
    // Points into samples_ without owning it.
    PlotData data_;
};

TEST_F(PlotRendererTest, ElevenVoltsIsTheTopRowAndBeyondItGetsAClipMarker) {
    samples_ = {11.0, 11.5, -11.0, -11.5, 0.0, 0.0};
    SetData(100);
    // The fields are the window (first sample and count), the cursor, whether the time mark is
    // set, and the time mark.
    const PlotState state{{0, 6}, 0, false, 0};
    const RasterCanvas c = Full(state);
    const Rect& p = Plot();
    // 6 samples over the plot: sample i starts at IndexToX(i).
    const int32_t x11 = renderer_.IndexToX(state.window, 0) + 2;
    // Two columns in, the probe is past the column that joins a step to the previous level, and
    // for sample 0 past the cursor line.
    const int32_t x115 = renderer_.IndexToX(state.window, 1) + 2;
    const int32_t xm11 = renderer_.IndexToX(state.window, 2) + 2;
    const int32_t xm115 = renderer_.IndexToX(state.window, 3) + 2;
    EXPECT_EQ(c.Pixel(x11, p.top), kTraceColor);
    EXPECT_EQ(c.Pixel(x115, p.top), kClipMarkerColor);
    EXPECT_EQ(c.Pixel(x115, p.top + 1), kWhite);
    EXPECT_EQ(c.Pixel(xm11, p.bottom), kTraceColor);
    EXPECT_EQ(c.Pixel(xm115, p.bottom), kClipMarkerColor);
    // Columns without a sample of their own repeat the flag of the one before.
    const auto columnsOf = [&](uint32_t i) {
        return renderer_.IndexToX(state.window, i + 1) - renderer_.IndexToX(state.window, i);
    };
    // A clipped column holds exactly one marker pixel, so the count over the whole plot equals the
    // widths of samples 1 and 3 together.
    EXPECT_EQ(c.CountPixels(kClipMarkerColor, p), size_t(columnsOf(1) + columnsOf(3)));
}

TEST_F(PlotRendererTest, NonFiniteSamplesDrawAsZeroOrClipped) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values come in pairs so that the second of each pair continues the same level. Its
    // columns then have no joining stroke, and a NaN column shows a single trace pixel on the zero
    // row.
    samples_ = {std::nan(""), std::nan(""), inf, inf, -inf, -inf};
    SetData(100);
    const PlotState state{{0, 6}, 0, false, 0};
    const RasterCanvas c = Full(state);
    const Rect& p = Plot();
    const int32_t zeroRow = VoltageScale::Of(p).Row(0.0);
    const int32_t xNan = renderer_.IndexToX(state.window, 1) + 1;
    EXPECT_EQ(c.Pixel(xNan, zeroRow), kTraceColor);
    EXPECT_EQ(CountColor(c, xNan, p.top, p.bottom, kTraceColor), 1);
    EXPECT_EQ(c.Pixel(renderer_.IndexToX(state.window, 3) + 1, p.top), kClipMarkerColor);
    EXPECT_EQ(c.Pixel(renderer_.IndexToX(state.window, 5) + 1, p.bottom), kClipMarkerColor);
    // The read-out of a NaN sample is text, not a conversion to an integer.
    EXPECT_EQ(sink_.texts[kReadoutCursorVolts].back(), 'V');
}

TEST_F(PlotRendererTest, FewSamplesDrawAsStepsAndManyAsABand) {
    // A plot of exactly 1000 columns.
    PlotRenderer wide(ComputePlotLayout(1094, 400));
    const Rect p = wide.Layout().plotArea;
    // The column arithmetic below needs exactly 1000 columns: 100 samples give 10 columns each,
    // and 100000 samples give 100 samples to a column.
    ASSERT_EQ(p.Width(), 1000);
    const VoltageScale scale = VoltageScale::Of(p);

    samples_.assign(100, 0.0);
    for (size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] = i % 2 ? 5.0 : -5.0;
    }
    SetData(100);
    RasterCanvas steps(1094, 400);
    // The cursor at the end stands on the border, off the trace.
    wide.RebuildView(steps, data_, {{0, 100}, 100, false, 0});
    for (int32_t c = 0; c < 1000; ++c) {
        // Columns 0 to 9 show sample 0, columns 10 to 19 sample 1, and so on. Column 0 is left out
        // of the joining case because no level precedes it.
        const double v = samples_[c / 10];
        if (c % 10 == 0 && c > 0) {
            // The first column of a step joins it to the previous level.
            ASSERT_EQ(CountColor(steps, p.left + c, p.top, p.bottom, kTraceColor),
                      scale.Row(-5.0) - scale.Row(5.0) + 1)
                << c;
        } else {
            ASSERT_EQ(CountColor(steps, p.left + c, p.top, p.bottom, kTraceColor), 1) << c;
            ASSERT_EQ(steps.Pixel(p.left + c, scale.Row(v)), kTraceColor) << c;
        }
    }

    samples_.assign(100000, 0.0);
    for (size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] = i % 2 ? 5.0 : -5.0;
    }
    SetData(100);
    RasterCanvas band(1094, 400);
    wide.RebuildView(band, data_, {{0, 100000}, 100000, false, 0});
    for (int32_t c = 0; c < 1000; ++c) {
        // Each column covers 100 alternating samples and so contains both levels. The stroke fills
        // the rows from 5 V to -5 V, both ends included, hence the 1.
        ASSERT_EQ(CountColor(band, p.left + c, p.top, p.bottom, kTraceColor),
                  scale.Row(-5.0) - scale.Row(5.0) + 1)
            << c;
    }
}

TEST_F(PlotRendererTest, TimeGridLinesTicksAndLabels) {
    MakeWaveform(1000, 100); // 100 uS in all, a line every 20 uS
    const PlotState state{{0, 1000}, 500, false, 0};
    const RasterCanvas c = Full(state);
    const PlotLayout& l = renderer_.Layout();
    std::vector<std::string> labels;
    for (const TextCall& t : c.TextCalls()) {
        // Centred alignment picks the time labels out of all the texts drawn on the canvas.
        if (t.style.align == TextAlign::Center) {
            labels.push_back(t.text);
            EXPECT_EQ(t.y, 18);
            EXPECT_EQ(t.style.background, c.FaceColor());
        }
    }
    // The end of the window at 100 uS gets no label, although it is a multiple of the step.
    EXPECT_EQ(labels, (std::vector<std::string>{"0 uS", "20 uS", "40 uS", "60 uS", "80 uS"}));
    // 20 uS at 100 ns a sample is sample 200, the first line after zero. The cursor at 500 falls
    // between two lines and cannot cover it.
    const int32_t x = renderer_.IndexToX(state.window, 200);
    EXPECT_EQ(c.Pixel(x, 18), kBlack);
    EXPECT_EQ(c.Pixel(x, 21), kBlack);
    EXPECT_EQ(c.Pixel(x + 1, 21), c.FaceColor());
    // The sine is near -6.5 V at sample 200, so the trace stays well away from this row near the
    // top.
    EXPECT_EQ(c.Pixel(x, l.plotArea.top + 3), kGridGray);
}

TEST_F(PlotRendererTest, ZoomedWindowLeavesOutSampleZeroAndShortStepsDrawNothing) {
    MakeWaveform(1000, 300);
    // 5 samples of 300 ns: the 200 ns step is below one sample.
    RasterCanvas c = Full({{0, 5}, 0, false, 0});
    int labels = 0;
    for (const TextCall& t : c.TextCalls()) {
        labels += t.style.align == TextAlign::Center;
    }
    // The one label belongs to sample 0. The second window starts at sample 7, so not even that
    // one is in view.
    EXPECT_EQ(labels, 1);
    c = Full({{7, 5}, 7, false, 0});
    labels = 0;
    for (const TextCall& t : c.TextCalls()) {
        labels += t.style.align == TextAlign::Center;
    }
    EXPECT_EQ(labels, 0);
}

TEST_F(PlotRendererTest, MarkersAndBackgroundColours) {
    MakeWaveform(1000, 100);
    const PlotState state{{0, 1000}, 300, true, 600};
    const RasterCanvas c = Full(state);
    const PlotLayout& l = renderer_.Layout();
    const int32_t xc = renderer_.IndexToX(state.window, 300);
    const int32_t xm = renderer_.IndexToX(state.window, 600);
    // The marker picture reaches five pixels to the left of its line. Its corner pixel has a
    // colour of its own, and the black outline begins one row lower.
    EXPECT_EQ(c.Pixel(xc - 5, 24), kMarkerCornerColor);
    EXPECT_EQ(c.Pixel(xc - 5, 25), kBlack);
    EXPECT_EQ(c.Pixel(xc, 29), kCursorColor);
    EXPECT_EQ(c.Pixel(xc, 35), kCursorColor);
    EXPECT_EQ(c.Pixel(xc, 40), kCursorColor); // the cursor line crosses the time-mark strip
    EXPECT_EQ(c.Pixel(xc, l.plotArea.bottom), kCursorColor);
    EXPECT_EQ(c.Pixel(xc, l.plotArea.bottom + 1), kBlack);
    EXPECT_EQ(c.Pixel(xm, 41), kTimeMarkColor);
    // The time mark starts in its own strip and leaves the cursor strip above it untouched.
    EXPECT_EQ(c.Pixel(xm, 30), kPlotBackgroundColor);
    EXPECT_EQ(c.Pixel(xm, l.y0), kTimeMarkColor);
    EXPECT_EQ(c.Pixel(xm, l.plotArea.bottom), kTimeMarkColor);
    EXPECT_EQ(c.Pixel(2, l.y0 + 10), kPlotBackgroundColor);
    EXPECT_EQ(c.Pixel(l.panel.left + 2, l.panel.top + 2), c.FaceColor());
    EXPECT_EQ(c.Pixel(5, 22), kBlack);
    EXPECT_EQ(c.Pixel(5, 10), c.FaceColor());
}

TEST_F(PlotRendererTest, ReadoutsOfAFullRedraw) {
    samples_.assign(100000, 0.0); // 10 ms at 100 ns
    samples_[15] = 1.234;
    samples_.back() = -2.5;
    SetData(100);
    // Only the texts matter here, so the returned canvas is dropped. Sample 15 lies at 15 * 100 ns
    // = 1500 ns, or 0.0015 mS.
    Full({{0, 100000}, 15, false, 0});
    EXPECT_EQ(sink_.texts[kReadoutTotalTime], "10.0000 mS");
    EXPECT_EQ(sink_.texts[kReadoutSamplingTime], "100 nS");
    EXPECT_EQ(sink_.texts[kReadoutCursorTime], "0.0015 mS");
    EXPECT_EQ(sink_.texts[kReadoutCursorVolts], "1.23 V");
    EXPECT_EQ(sink_.texts[kReadoutMarkTime], "");

    // The end position shows the last sample.
    Full({{0, 100000}, 100000, false, 0});
    EXPECT_EQ(sink_.texts[kReadoutCursorVolts], "-2.50 V");

    // A time mark out of view: its time and voltage stay empty, the interval shows.
    Full({{50000, 1000}, 50500, true, 10});
    EXPECT_EQ(sink_.texts[kReadoutMarkTime], "");
    EXPECT_EQ(sink_.texts[kReadoutMarkVolts], "");
    // The interval is cursor minus mark: (50500 - 10) * 100 ns = 5049000 ns. With the cursor at 10
    // and the mark at 15 it turns negative, -500 ns, and is shown in nS.
    EXPECT_EQ(sink_.texts[kReadoutMarkInterval], "5.0490 mS");
    Full({{0, 100000}, 10, true, 15});
    EXPECT_EQ(sink_.texts[kReadoutMarkTime], "0.0015 mS");
    EXPECT_EQ(sink_.texts[kReadoutMarkVolts], "1.23 V");
    EXPECT_EQ(sink_.texts[kReadoutMarkInterval], "-500 nS");

    samples_.assign(5, 0.0); // 500 ns: shown in nS
    SetData(100);
    Full({{0, 5}, 5, false, 0});
    EXPECT_EQ(sink_.texts[kReadoutCursorTime], "500 nS");
    EXPECT_EQ(sink_.texts[kReadoutTotalTime], "500 nS");

    // The left edge of the plot is position 0 and the cursor stands at 5, so mouse minus cursor
    // gives -5 * 100 ns. This read-out needs no canvas.
    renderer_.WriteMouseReadout(data_, {{0, 5}, 5, false, 0}, Plot().left);
    EXPECT_EQ(sink_.texts[kReadoutMouseInterval], "-500 nS");
}

TEST_F(PlotRendererTest, NoWaveformIsAPlainGreyArea) {
    RasterCanvas c(kWidth, kHeight);
    renderer_.RebuildView(c, PlotData{}, PlotState{});
    // Without samples even the label strip takes the background colour, and no read-out field is
    // written.
    EXPECT_EQ(c.CountPixels(kPlotBackgroundColor), size_t{kWidth} * kHeight);
    EXPECT_TRUE(sink_.texts.empty());
}

TEST_F(PlotRendererTest, WindowBeyondTheSamplesIsClampedNotOverrun) {
    MakeWaveform(100, 100);
    // first + count > n would read past the array.
    const RasterCanvas c = Full({{50, 100}, 60, false, 0});
    EXPECT_GT(c.CountPixels(kTraceColor), 0u);
}

// The extreme old columns stand for positions far outside any canvas; the partial redraws have to
// cope with them without running over in their arithmetic or drawing outside.
TEST_F(PlotRendererTest, TinyClientsAndStrayColumnsDrawWithoutFault) {
    MakeWaveform(1000, 100);
    for (const auto& [w, h] : {std::pair{1, 1}, {30, 20}, {90, 60}, {120, 80}}) {
        PlotRenderer r(ComputePlotLayout(w, h));
        RasterCanvas c(w, h);
        PlotState state{{0, 1000}, 500, true, 200};
        r.RebuildView(c, data_, state);
        state.cursor = 700;
        r.RedrawCursorMove(c, data_, state, std::numeric_limits<int32_t>::max());
        state.timeMarkSet = false;
        r.EraseTimeMark(c, data_, state, std::numeric_limits<int32_t>::min());
        // Row 0 is the label strip at every size.
        EXPECT_EQ(c.Pixel(0, 0), c.FaceColor()) << w << "x" << h;
    }
}

TEST_F(PlotRendererTest, RemembersWhereTheMarkersWereDrawn) {
    MakeWaveform(1000, 100);
    const PlotState state{{0, 1000}, 300, true, 600};
    Full(state);
    // IndexToX gives the expected columns, the same values that callers pass as the old column of
    // a partial redraw.
    EXPECT_EQ(renderer_.LastCursorX(), renderer_.IndexToX(state.window, 300));
    EXPECT_EQ(renderer_.LastTimeMarkX(), renderer_.IndexToX(state.window, 600));
}

// The partial redraws must leave the back buffer exactly as a full redraw of
// the state they lead to.
struct CursorMove {
    const char* name;
    ViewWindow window;
    uint32_t from;
    uint32_t to;
    bool markSet;
    // Ignored by the cursor test's drawing when markSet is false; the two time-mark tests then put
    // the mark at from instead.
    uint32_t mark;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CursorMove. Failures then print the case name instead of raw bytes.
void PrintTo(const CursorMove& m, std::ostream* os) {
    *os << m.name;
}

class PartialRedrawTest : public PlotRendererTest,
                          public ::testing::WithParamInterface<CursorMove> {};

TEST_P(PartialRedrawTest, CursorMoveEqualsFullRedraw) {
    const CursorMove& m = GetParam();
    MakeWaveform(3000, 100);
    const PlotState before{m.window, m.from, m.markSet, m.mark};
    const PlotState after{m.window, m.to, m.markSet, m.mark};
    RasterCanvas partial = Full(before);
    // The new state no longer holds the old cursor, so its column is passed separately to let the
    // redraw restore what the marker covered.
    renderer_.RedrawCursorMove(partial, data_, after, renderer_.IndexToX(m.window, m.from));
    // Copied now because the full redraw below writes the same fields of the sink.
    const auto partialTexts = sink_.texts;
    const RasterCanvas full = Full(after);
    EXPECT_TRUE(SamePixels(partial, full));
    EXPECT_EQ(partialTexts.at(kReadoutCursorTime), sink_.texts.at(kReadoutCursorTime));
    EXPECT_EQ(partialTexts.at(kReadoutCursorVolts), sink_.texts.at(kReadoutCursorVolts));
    EXPECT_EQ(partialTexts.at(kReadoutMarkInterval), sink_.texts.at(kReadoutMarkInterval));
}

TEST_P(PartialRedrawTest, TimeMarkRemovalEqualsFullRedraw) {
    const CursorMove& m = GetParam();
    // Cases without a mark borrow the cursor's starting point, so there is always a mark to
    // remove.
    const uint32_t mark = m.markSet ? m.mark : m.from;
    MakeWaveform(3000, 100);
    const PlotState with{m.window, m.to, true, mark};
    const PlotState without{m.window, m.to, false, mark};
    RasterCanvas partial = Full(with);
    renderer_.EraseTimeMark(partial, data_, without, renderer_.IndexToX(m.window, mark));
    // Checked before the full redraw, which would otherwise be able to clear these fields itself.
    EXPECT_EQ(sink_.texts.at(kReadoutMarkTime), "");
    EXPECT_EQ(sink_.texts.at(kReadoutMarkInterval), "");
    EXPECT_TRUE(SamePixels(partial, Full(without)));
}

TEST_P(PartialRedrawTest, SettingAVisibleTimeMarkEqualsFullRedraw) {
    const CursorMove& m = GetParam();
    MakeWaveform(3000, 100);
    const uint32_t mark = m.markSet ? m.mark : m.from;
    const PlotState without{m.window, m.to, false, 0};
    const PlotState with{m.window, m.to, true, mark};
    RasterCanvas partial = Full(without);
    // The cursor is drawn again along with the mark because the two can share a column, as in
    // OntoTimeMark. For a mark outside the window the result must equal a full redraw that shows
    // no mark.
    renderer_.DrawTimeMarkAndCursor(partial, data_, with);
    EXPECT_TRUE(SamePixels(partial, Full(with)));
}

// Each entry gives the window, the old and new cursor, and the mark. Position 3000 is one past the
// last sample and stands on the right border. In the full window more than seven samples share a
// column, while a window of 80 spreads each sample over several columns. The cases with close
// markers matter because the cursor line crosses the time-mark strip and can run through the
// mark's picture.
const CursorMove kMoves[] = {
    {"Inside", {0, 3000}, 1000, 1800, false, 0},
    {"InsideWithMark", {0, 3000}, 1000, 1800, true, 1400},
    {"OneColumnOver", {0, 3000}, 1000, 1010, true, 2500},
    {"ToFirstColumn", {0, 3000}, 1000, 0, true, 5},
    {"FromFirstColumn", {0, 3000}, 0, 1500, true, 2999},
    {"ToEndOfWaveform", {0, 3000}, 1000, 3000, true, 2990},
    {"FromEndOfWaveform", {0, 3000}, 3000, 2995, false, 0},
    {"OntoTimeMark", {0, 3000}, 1000, 2000, true, 2000},
    {"OffTimeMark", {0, 3000}, 2000, 1000, true, 2000},
    {"NextToTimeMark", {0, 3000}, 1000, 2010, true, 2000},
    {"ZoomedInside", {1200, 80}, 1210, 1270, true, 1240},
    {"ZoomedNextToLeftEdge", {1200, 80}, 1240, 1201, true, 1202},
    {"ZoomedNextToRightEdge", {1200, 80}, 1240, 1279, true, 1278},
    {"ZoomedMarkOutOfView", {1200, 80}, 1240, 1250, true, 100},
    {"ZoomedAtEnd", {2920, 80}, 2950, 3000, true, 2999},
    {"DenseBand", {500, 2500}, 900, 2900, true, 2950},
};

// The case name becomes the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Moves, PartialRedrawTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotRendererTest, DragThroughManyColumnsStaysEqualToFullRedraw) {
    MakeWaveform(3000, 100);
    const ViewWindow w{100, 400};
    PlotState state{w, 150, true, 300};
    RasterCanvas canvas = Full(state);
    // All moves act on one canvas, so a leftover from any step would remain for the final
    // comparison. The window holds samples 100 to 499: the path steps across the mark at 300,
    // reaches the last sample, then jumps back to the second one.
    for (uint32_t c : {151u, 152u, 160u, 299u, 300u, 301u, 302u, 498u, 499u, 101u, 400u}) {
        // Has to be taken before state.cursor changes, or the old line would stay on the canvas.
        const int32_t oldX = renderer_.IndexToX(w, state.cursor);
        state.cursor = c;
        renderer_.RedrawCursorMove(canvas, data_, state, oldX);
    }
    state.timeMarkSet = false;
    renderer_.EraseTimeMark(canvas, data_, state, renderer_.IndexToX(w, 300));
    EXPECT_TRUE(SamePixels(canvas, Full(state)));
}

} // namespace
} // namespace mrv
