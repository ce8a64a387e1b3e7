/*
 * Holds the summarised envelope to the plain per-sample one, which serves as the reference
 * throughout. A summary is built once from the samples and updated after each edit; an envelope
 * computed from it must then match, column by column, the one computed straight from the samples.
 * Random windows, widths and edits cover the general case, and small hand-made runs pin down the
 * clip flag, NaN and the fallback. The summary is always used together with the sample array, so
 * the array has to be changed before the summary is told about it.
 */
#include "draw/EnvelopeSummary.h"

#include "draw/SpanEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace mrv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Smooth volts with runs of out-of-range values, NaN and infinities, so that
// flags, clamping and the order of clipped samples all matter.
std::vector<double> Waveform(std::mt19937& rng, uint32_t n) {
    std::uniform_real_distribution<double> volts(-14.0, 14.0);
    std::uniform_int_distribution<int> kind(0, 99);
    std::vector<double> out(n);
    double v = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        // Out of 100 draws, 0 and 1 give NaN, 2 and 3 the infinities, 4 to 14 a jump to a new
        // voltage, and the remaining 85 climb by 0.05 from the last finite value.
        const int k = kind(rng);
        if (k < 2) {
            out[i] = kNaN;
        } else if (k < 3) {
            out[i] = kInf;
        } else if (k < 4) {
            out[i] = -kInf;
        } else if (k < 15) {
            v = volts(rng);
            out[i] = v;
        } else {
            v += 0.05;
            out[i] = v;
        }
    }
    return out;
}

void ExpectSameEnvelope(const SpanEnvelope& expected, const SpanEnvelope& actual,
                        const std::string& what) {
    // Checked first because the loop indexes both envelopes by the expected column count. A failed
    // ASSERT leaves only this helper; the caller carries on.
    ASSERT_EQ(expected.ColumnCount(), actual.ColumnCount()) << what;
    for (int32_t c = 0; c < expected.ColumnCount(); ++c) {
        ASSERT_EQ(expected.Smallest(c), actual.Smallest(c)) << what << " column " << c;
        ASSERT_EQ(expected.Largest(c), actual.Largest(c)) << what << " column " << c;
        ASSERT_EQ(expected.Last(c), actual.Last(c)) << what << " column " << c;
        ASSERT_EQ(expected.Flag(c), actual.Flag(c)) << what << " column " << c;
    }
}

// Random windows and widths, from fewer samples than columns to hundreds of
// samples a column, each checked against the per-sample pass.
void CheckRandomWindows(std::mt19937& rng, const EnvelopeSummary& summary,
                        const std::vector<double>& samples, int rounds) {
    const uint32_t n = static_cast<uint32_t>(samples.size());
    std::uniform_int_distribution<int32_t> width(1, 4000);
    std::uniform_int_distribution<int32_t> height(0, 700);
    for (int round = 0; round < rounds; ++round) {
        const uint32_t first = std::uniform_int_distribution<uint32_t>(0, n - 1)(rng);
        // Drawn after first and limited to n - first, so the window is never empty and never runs
        // past the samples.
        const uint32_t count = std::uniform_int_distribution<uint32_t>(1, n - first)(rng);
        // The right edge is inclusive, hence the - 1: a drawn width of 1 gives left and right both
        // 7. The area is offset from the origin so that a mix-up of column index and x coordinate
        // would show.
        const Rect area{7, 30, 7 + width(rng) - 1, 30 + height(rng)};
        SpanEnvelope plain;
        plain.Compute(samples.data() + first, count, area);
        SpanEnvelope fast;
        // The plain pass gets a pointer to the window's first sample, but this one gets the start
        // of the whole array plus first, because the summary is indexed from sample 0.
        fast.Compute(summary, samples.data(), first, count, area);
        ExpectSameEnvelope(plain, fast,
                           "window " + std::to_string(first) + "+" + std::to_string(count) +
                               " width " + std::to_string(area.Width()));
    }
}

TEST(EnvelopeSummary, GivesThePerSampleEnvelopeForAnyWindowAndWidth) {
    // A fixed seed repeats the same sequence of draws on each run with the same library, so a
    // failing window can be reproduced.
    std::mt19937 rng(18);
    for (uint32_t n : {1u, 7u, 8u, 9u, 64u, 100u, 4097u, 70001u, 262144u}) {
        const std::vector<double> samples = Waveform(rng, n);
        EnvelopeSummary summary;
        summary.Rebuild(samples.data(), n);
        ASSERT_EQ(summary.SampleCount(), n);
        // The largest arrays get fewer rounds, as the reference pass has to visit every sample of
        // each window.
        CheckRandomWindows(rng, summary, samples, n > 50000 ? 30 : 60);
    }
}

TEST(EnvelopeSummary, StaysExactThroughEditsOfRandomSpans) {
    std::mt19937 rng(1818);
    const uint32_t n = 100000;
    std::vector<double> samples = Waveform(rng, n);
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), n);
    for (int edit = 0; edit < 40; ++edit) {
        // An edit rewrites a span with other values, as a combine or an undo does.
        const uint32_t first = std::uniform_int_distribution<uint32_t>(0, n - 1)(rng);
        const uint32_t length = std::uniform_int_distribution<uint32_t>(1, 5000)(rng);
        // The span is half open and cut at the array's end; first + length stays far below the
        // 32-bit limit here.
        const uint32_t end = std::min(n, first + length);
        const std::vector<double> values = Waveform(rng, end - first);
        std::copy(values.begin(), values.end(), samples.begin() + first);
        // Must follow the copy: the update reads the new values out of the samples it is given.
        summary.Update(samples.data(), first, end);
        CheckRandomWindows(rng, summary, samples, 5);
    }
    // Whatever the edits left, it is what a fresh summary holds.
    EnvelopeSummary fresh;
    fresh.Rebuild(samples.data(), n);
    for (int round = 0; round < 200; ++round) {
        const uint32_t a = std::uniform_int_distribution<uint32_t>(0, n - 1)(rng);
        // Starting at a + 1 keeps the span from being empty, which would leave no lowest or
        // highest to compare.
        const uint32_t b = std::uniform_int_distribution<uint32_t>(a + 1, n)(rng);
        const EnvelopeSummary::Reduction x = summary.Reduce(samples.data(), a, b);
        const EnvelopeSummary::Reduction y = fresh.Reduce(samples.data(), a, b);
        ASSERT_EQ(x.lowest, y.lowest);
        ASSERT_EQ(x.highest, y.highest);
        ASSERT_EQ(x.flag, y.flag);
    }
}

TEST(EnvelopeSummary, OneEnvelopeReusedAcrossZoomsScrollsAndEditsStaysExact) {
    // Smooth data without NaN takes the unmasked path until an edit brings
    // NaN in, and again once the edits take it out.
    std::mt19937 rng(181818);
    const uint32_t n = 60000;
    std::vector<double> samples(n);
    for (uint32_t i = 0; i < n; ++i) {
        samples[i] = 12.5 * std::sin(i * 0.001) + (i % 7) * 0.01;
    }
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), n);
    // Kept through every check, unlike the plain envelope that is new each time, so anything left
    // over from an earlier window, width or edit would show up as a difference.
    SpanEnvelope reused;
    const auto check = [&](uint32_t first, uint32_t count, int32_t width, const char* what) {
        const Rect area{3, 10, 3 + width - 1, 410};
        SpanEnvelope plain;
        plain.Compute(samples.data() + first, count, area);
        reused.Compute(summary, samples.data(), first, count, area);
        ExpectSameEnvelope(plain, reused,
                           std::string(what) + " " + std::to_string(first) + "+" +
                               std::to_string(count) + " width " + std::to_string(width));
    };
    for (const int32_t width : {1920, 1920, 700, 4000}) {
        // The repeated n / 2 is a scroll, the same count and width at another position; the other
        // steps are zooms. At 100 samples and 700 or more columns, there are fewer samples than
        // columns.
        for (const uint32_t count : {n, n / 2, n / 2, 5000u, 100u}) {
            check(std::uniform_int_distribution<uint32_t>(0, n - count)(rng), count, width,
                  "no NaN");
        }
    }
    // NaN in, then out again.
    const uint32_t spot = 31234;
    const double kept = samples[spot];
    samples[spot] = kNaN;
    summary.Update(samples.data(), spot, spot + 1);
    check(0, n, 1920, "NaN in");
    // 1400 samples on 100 columns are 14 a column, with the NaN halfway along, so most columns are
    // free of it and one is not.
    check(spot - 700, 1400, 100, "NaN in");
    samples[spot] = kept;
    summary.Update(samples.data(), spot, spot + 1);
    check(0, n, 1920, "NaN out");
}

TEST(EnvelopeSummary, TheFlagOfALongRunComesFromItsLastClippedSampleWhereverItIs) {
    // A run of 200 in-range samples with one clipped sample at each offset
    // from its end (and an earlier one the other way), as one plot column.
    const uint32_t length = 200;
    for (uint32_t fromEnd = 1; fromEnd <= 40; ++fromEnd) {
        std::vector<double> samples(length, 0.5);
        samples[3] = -20.0;
        // Even offsets clip above and odd ones below. With an even offset the earlier -20.0 at
        // index 3 clips the other way, so taking the first clipped sample instead of the last
        // would give the wrong flag.
        samples[length - fromEnd] = fromEnd % 2 == 0 ? 11.5 : -kInf;
        EnvelopeSummary summary;
        summary.Rebuild(samples.data(), length);
        const uint32_t ends[] = {length};
        EnvelopeSummary::Reduction r{};
        double last = 0.0;
        // One run needs one slot per output, so each pointer addresses a single variable. The last
        // sample has its own, as a Reduction does not carry it.
        summary.ReduceRuns(samples.data(), 0, ends, 1, {&r.lowest, &r.highest, &last, &r.flag});
        EXPECT_EQ(last, samples.back()) << fromEnd;
        const EnvelopeSummary::Reduction expected = summary.Reduce(samples.data(), 0, length);
        EXPECT_EQ(r.flag,
                  fromEnd % 2 == 0 ? SpanEnvelope::kClippedAbove : SpanEnvelope::kClippedBelow)
            << fromEnd;
        EXPECT_EQ(r.flag, expected.flag) << fromEnd;
        EXPECT_EQ(r.lowest, expected.lowest) << fromEnd;
        EXPECT_EQ(r.highest, expected.highest) << fromEnd;
    }
}

TEST(EnvelopeSummary, TheLastClippedSampleGivesTheFlag) {
    // Clipped above early, below late, then in range: the flag is "below",
    // wherever the block boundaries fall.
    std::vector<double> samples(1000, 1.0);
    samples[3] = 50.0;
    samples[700] = -kInf;
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), 1000);
    EXPECT_EQ(summary.Reduce(samples.data(), 0, 1000).flag, SpanEnvelope::kClippedBelow);
    // The end is exclusive: stopping at 700 leaves out the -infinity there, so the 50.0 at index 3
    // decides. Starting at 4 as well, below, leaves neither.
    EXPECT_EQ(summary.Reduce(samples.data(), 0, 700).flag, SpanEnvelope::kClippedAbove);
    EXPECT_EQ(summary.Reduce(samples.data(), 4, 700).flag, SpanEnvelope::kNotClipped);
    const EnvelopeSummary::Reduction r = summary.Reduce(samples.data(), 2, 701);
    // Not clamped: the envelope clamps the reduction.
    EXPECT_EQ(r.lowest, -kInf);
    EXPECT_EQ(r.highest, 50.0);
}

TEST(EnvelopeSummary, NaNCountsAsZeroVolts) {
    const std::vector<double> samples(100, kNaN);
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), 100);
    const EnvelopeSummary::Reduction r = summary.Reduce(samples.data(), 0, 100);
    // Were NaN skipped instead of read as 0, a span made only of NaN would have no lowest or
    // highest value at all.
    EXPECT_EQ(r.lowest, 0.0);
    EXPECT_EQ(r.highest, 0.0);
    EXPECT_EQ(r.flag, SpanEnvelope::kNotClipped);
}

TEST(EnvelopeSummary, UsesLessMemoryThanTheSamples) {
    const std::vector<double> samples(262144, 1.0);
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), 262144);
    EXPECT_LT(summary.MemoryBytes(), samples.size() * sizeof(double));
}

TEST(EnvelopeSummary, FallsBackToThePerSamplePassWhenItDoesNotCoverTheWindow) {
    std::mt19937 rng(7);
    const std::vector<double> samples = Waveform(rng, 5000);
    EnvelopeSummary summary;
    summary.Rebuild(samples.data(), 1000); // summarises fewer samples than shown
    const Rect area{0, 0, 499, 300};
    SpanEnvelope plain;
    plain.Compute(samples.data() + 200, 4000, area);
    SpanEnvelope fast;
    // The window runs from 200 to 4200 but the summary ends at 1000, so it cannot answer for most
    // of it; the samples passed alongside are what make the result possible.
    fast.Compute(summary, samples.data(), 200, 4000, area);
    ExpectSameEnvelope(plain, fast, "uncovered window");
}

} // namespace
} // namespace mrv
