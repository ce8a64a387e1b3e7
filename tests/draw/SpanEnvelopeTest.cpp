/*
 * Checks how a run of voltage samples is reduced to a vertical span of pixel rows per column, and
 * how those spans are drawn. Compute assigns samples to columns, turns volts into rows and records
 * the smallest, largest and last row with a clip flag; the draw calls then paint from that result.
 * Columns that receive no sample repeat the one before, and a column stretches back to its left
 * neighbour's last row so the trace stays connected. The small area makes rows and columns easy to
 * work out by hand.
 */
#include "draw/SpanEnvelope.h"

#include "draw/Palette.h"
#include "draw/RasterCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mrv {
namespace {

// 22 pixel rows between top and bottom: one row per volt, 0 V on row 31.
constexpr Rect kArea{10, 20, 19, 42};
// Built from numeric_limits so the tests can feed values that have no row of their own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RowCase {
    double volts;
    int32_t row;
    uint8_t flag;
};

TEST(SpanEnvelope, MapsVoltsToRowsAndFlagsWhatIsClipped) {
    // With one row per volt the row is 31 minus the volts, rounded: 5 V gives 26 and -0.4 V gives
    // 31.4, hence 31. Exactly 11 V either way is not clipped. Infinities and 1e300 end on an edge
    // row with a flag, and NaN is treated like 0 V without a flag.
    const std::vector<RowCase> cases = {
        {0.0, 31, SpanEnvelope::kNotClipped},     {11.0, 20, SpanEnvelope::kNotClipped},
        {-11.0, 42, SpanEnvelope::kNotClipped},   {11.5, 20, SpanEnvelope::kClippedAbove},
        {-20.0, 42, SpanEnvelope::kClippedBelow}, {kInf, 20, SpanEnvelope::kClippedAbove},
        {-kInf, 42, SpanEnvelope::kClippedBelow}, {kNaN, 31, SpanEnvelope::kNotClipped},
        {1e300, 20, SpanEnvelope::kClippedAbove}, {5.0, 26, SpanEnvelope::kNotClipped},
        {-0.4, 31, SpanEnvelope::kNotClipped},
    };
    for (const RowCase& c : cases) {
        SpanEnvelope env;
        env.Compute(&c.volts, 1, kArea);
        // Columns 10 to 19 are both included, which makes ten.
        ASSERT_EQ(env.ColumnCount(), 10);
        // One sample fills the first column; the rest repeat it.
        for (int32_t col = 0; col < env.ColumnCount(); ++col) {
            EXPECT_EQ(env.Smallest(col), c.row) << c.volts << " column " << col;
            EXPECT_EQ(env.Largest(col), c.row) << c.volts << " column " << col;
            EXPECT_EQ(env.Flag(col), c.flag) << c.volts << " column " << col;
        }
    }
}

TEST(SpanEnvelope, DrawsClipMarkersOnTheTopAndBottomRows) {
    // Ten samples over ten columns put sample c in column c, so the indexes below can be read
    // straight from this list.
    const std::vector<double> samples = {0.0, 12.0, 5.0, -kInf, -11.0, kInf, kNaN, -30.0, 0.0, 0.0};
    SpanEnvelope env;
    env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), kArea);
    RasterCanvas canvas(40, 60);
    env.Draw(canvas, kTraceColor, kClipMarkerColor);

    const int32_t top = kArea.top;
    const int32_t bottom = kArea.bottom;
    for (int32_t c = 0; c < 10; ++c) {
        const int32_t x = kArea.left + c;
        // Columns 1 and 5 hold 12 V and infinity; columns 3 and 7 hold minus infinity and -30 V.
        const bool above = c == 1 || c == 5;
        const bool below = c == 3 || c == 7;
        if (above) {
            EXPECT_EQ(canvas.Pixel(x, top), kClipMarkerColor) << "column " << c;
        }
        if (below) {
            EXPECT_EQ(canvas.Pixel(x, bottom), kClipMarkerColor) << "column " << c;
        }
        if (!above && !below) {
            // A column can touch an edge row without being clipped itself. Column 2 holds 5 V but
            // joins back to row 20, where column 1 ended, so it must show the trace colour there
            // and not a marker.
            EXPECT_NE(canvas.Pixel(x, top), kClipMarkerColor) << "column " << c;
            EXPECT_NE(canvas.Pixel(x, bottom), kClipMarkerColor) << "column " << c;
        }
    }
    // Nothing is drawn outside the area's rows, however large the value.
    EXPECT_EQ(canvas.CountPixels(kWhite, {0, 0, 39, top - 1}), size_t(40 * top));
    // Rows 43 to 59 are 17 rows of 40 pixels, so 680 must remain white.
    EXPECT_EQ(canvas.CountPixels(kWhite, {0, bottom + 1, 39, 59}), size_t(40 * (59 - bottom)));
    // -11 V exactly sits on the bottom row with no marker (column 4).
    EXPECT_EQ(canvas.Pixel(kArea.left + 4, bottom), kTraceColor);
}

TEST(SpanEnvelope, JoinsColumnsIntoOneContinuousTrace) {
    // Two samples over ten columns: sample 1 lands in column 5.
    const double samples[] = {-5.0, 5.0};
    // The column of sample i is trunc(i * 10 / 2 + 0.5), which gives 5 for sample 1. Columns 1 to
    // 4 get no sample and repeat column 0.
    SpanEnvelope env;
    env.Compute(samples, 2, kArea);
    const int32_t low = 36;  // -5 V
    const int32_t high = 26; // +5 V
    for (int32_t c = 0; c < 5; ++c) {
        EXPECT_EQ(env.Smallest(c), low) << c;
        EXPECT_EQ(env.Largest(c), low) << c;
        EXPECT_EQ(env.Last(c), low) << c;
    }
    // The step column reaches back to where its left neighbour ended.
    EXPECT_EQ(env.Smallest(5), high);
    // The neighbour's last row is included in the step, so the span is 26..36 and not 26..35.
    EXPECT_EQ(env.Largest(5), low);
    for (int32_t c = 6; c < 10; ++c) {
        EXPECT_EQ(env.Smallest(c), high) << c;
        EXPECT_EQ(env.Largest(c), high) << c;
    }

    RasterCanvas canvas(40, 60);
    env.Draw(canvas, kTraceColor, kClipMarkerColor);
    // Canvas column 15 is the area's left edge, 10, plus column 5.
    EXPECT_EQ(canvas.CountPixels(kTraceColor, {15, 0, 15, 59}), 11u); // rows 26..36
    EXPECT_EQ(canvas.CountPixels(kTraceColor, {14, 0, 14, 59}), 1u);
    // Five single pixels before the step, eleven in it and four after it.
    EXPECT_EQ(canvas.CountPixels(kTraceColor), 5u + 11u + 4u);
}

TEST(SpanEnvelope, JoinsAStepDownAsWellAsAStepUp) {
    const double samples[] = {5.0, -5.0};
    SpanEnvelope env;
    env.Compute(samples, 2, kArea);
    EXPECT_EQ(env.Smallest(5), 26);
    EXPECT_EQ(env.Largest(5), 36);
    // Last is the row of the final sample, not an extreme. It decides where the next column joins
    // on.
    EXPECT_EQ(env.Last(5), 36);
    // Column 6 is empty and repeats the last row, 36, rather than the whole span of the step.
    EXPECT_EQ(env.Smallest(6), 36);
}

TEST(SpanEnvelope, EmptyColumnsRepeatTheirNeighboursClipFlag) {
    // 20 V lies beyond the range and fills columns 0 to 4 with its flag. Column 5 joins back to
    // the top row, yet its own sample is 0 V, so it carries no flag.
    const double samples[] = {20.0, 0.0};
    SpanEnvelope env;
    env.Compute(samples, 2, kArea);
    for (int32_t c = 0; c < 5; ++c) {
        EXPECT_EQ(env.Flag(c), SpanEnvelope::kClippedAbove) << c;
    }
    EXPECT_EQ(env.Flag(5), SpanEnvelope::kNotClipped);
}

TEST(SpanEnvelope, ManySamplesPerColumnDrawAsABand) {
    // Four samples per column alternating +-2 V, then a flat 0 V tail.
    std::vector<double> samples(40);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Even samples are -2 V on row 33 and odd ones +2 V on row 29.
        samples[i] = i < 20 ? (i % 2 ? 2.0 : -2.0) : 0.0;
    }
    SpanEnvelope env;
    env.Compute(samples.data(), 40, kArea);
    // Column 2 holds samples 6 to 9, which include both voltages.
    EXPECT_EQ(env.Smallest(2), 29);
    EXPECT_EQ(env.Largest(2), 33);
    // Column 5 holds samples 18..21 (the column of i is trunc(i / 4 + 0.5)).
    EXPECT_EQ(env.Smallest(5), 29);
    EXPECT_EQ(env.Largest(5), 33);
    // Column 6 is already flat at 0 V, so joining back to it adds nothing to column 7.
    EXPECT_EQ(env.Smallest(7), 31);
    EXPECT_EQ(env.Largest(7), 31);
}

TEST(SpanEnvelope, SamplesRoundingPastTheLastColumnAreDropped) {
    // Eight samples over four columns: sample 7 rounds to column 4.
    std::vector<double> samples(8, 0.0);
    // 7 / 2 + 0.5 is 4, one past the last column, 3. Were the sample moved into column 3 instead,
    // its 11 V would pull that column up to row 20.
    samples[7] = 11.0;
    SpanEnvelope env;
    env.Compute(samples.data(), 8, Rect{10, 20, 13, 42});
    for (int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(env.Smallest(c), 31) << c;
    }
}

TEST(SpanEnvelope, DrawsOnlyTheRequestedColumnsAndTraceFormHasNoMarkers) {
    const double samples[] = {15.0};
    SpanEnvelope env;
    env.Compute(samples, 1, kArea);

    RasterCanvas narrow(40, 60);
    // The requested end, 30, lies beyond the area and is cut to its right edge, 19, which leaves
    // eight columns.
    env.Draw(narrow, kTraceColor, kClipMarkerColor, 12, 30);
    EXPECT_EQ(narrow.CountPixels(kClipMarkerColor), 8u); // columns 12..19
    EXPECT_EQ(narrow.Pixel(11, kArea.top), kWhite);

    RasterCanvas plain(40, 60);
    env.DrawTrace(plain, kTraceColor);
    EXPECT_EQ(plain.CountPixels(kClipMarkerColor), 0u);
    // The clipped sample still draws its pixel on the top row in all ten columns, in the trace
    // colour.
    EXPECT_EQ(plain.CountPixels(kTraceColor), 10u);
}

TEST(SpanEnvelope, NothingToDrawWithoutSamplesOrArea) {
    const double sample = 1.0;
    SpanEnvelope env;
    env.Compute(&sample, 0, kArea);
    EXPECT_TRUE(env.IsEmpty());
    // A right edge left of the left edge means no columns. The same envelope is reused to show
    // that a new Compute leaves it empty.
    env.Compute(&sample, 1, Rect{10, 20, 9, 42});
    EXPECT_TRUE(env.IsEmpty());
    RasterCanvas canvas(40, 60);
    env.Draw(canvas, kTraceColor, kClipMarkerColor);
    EXPECT_EQ(canvas.CountPixels(kWhite), 2400u);
}

TEST(SpanEnvelope, LongSpanOverWidePlotCoversEveryColumn) {
    // The main plot's worst case: 262144 samples over 3999 columns.
    std::vector<double> samples(262144);
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sawtooth from -10 V to 9.98 V that restarts after 1000 samples. At about 65.5 samples
        // per column a ramp spans some 15 columns, so the sudden drops fall at varying places
        // within a column.
        samples[i] = (i % 1000) * 0.02 - 10.0;
    }
    const Rect plot{0, 0, 3998, 400};
    SpanEnvelope env;
    env.Compute(samples.data(), static_cast<uint32_t>(samples.size()), plot);
    ASSERT_EQ(env.ColumnCount(), 3999);
    for (int32_t c = 0; c < env.ColumnCount(); ++c) {
        // Asserting rather than expecting stops at the first bad column instead of reporting
        // thousands.
        ASSERT_LE(env.Smallest(c), env.Largest(c)) << c;
        ASSERT_GE(env.Smallest(c), plot.top) << c;
        ASSERT_LE(env.Largest(c), plot.bottom) << c;
    }
}

} // namespace
} // namespace mrv
