/*
 * Checks the noise generator, its random sequence and its table of the normal distribution against
 * plain versions written out here. ReferenceTable sums the table entry by entry, and
 * ReferenceNoise draws two random values a sample and finds them in that table by bisection. The
 * generator has to give exactly the same doubles, so the order of the operations in the reference
 * code matters as much as the formulas. Other tests cover the kept table, the bucket index, the
 * statistics of the result and the sigmas that are refused.
 */
#include "synth/NoiseGenerator.h"
#include "synth/NoiseRandom.h"
#include "synth/NoiseTable.h"
#include "synth/NoiseTableIndex.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace mrv {
namespace {

constexpr uint32_t kDt = 100;

// Fills a span through the overload without a cache argument, which uses the process-wide table.
// The samples start at 7.0 so that one left unwritten would be noticed, and the clock always
// returns the given second, which becomes the seed.
std::vector<double> Noise(double sigma, int64_t second, uint32_t count = kMaxSamples) {
    std::vector<double> span(count, 7.0);
    NoiseParams p;
    p.period = static_cast<TimeValue>(count) * kDt;
    p.sigma = sigma;
    EXPECT_TRUE(GenerateNoise(span.data(), p.period, kDt, p, [second] { return second; }));
    return span;
}

// The algorithm as written: two exponentials per entry, one after another.
std::vector<double> ReferenceTable(double sigma) {
    std::vector<double> table(kNoiseTableSize);
    // The table covers 0 to 6 sigma in 1,200,000 steps of width h. Sigma must not be zero here,
    // since it is divided by below.
    const double h = sigma * 6 / 1200000;
    // The number under the root is 2 pi, so c is the step width times the height of the normal
    // density at its centre.
    const double c = h / (std::sqrt(6.283185307179586) * sigma);
    auto x = [&](uint32_t k) { return (k * h) / sigma; };
    table[0] = 0;
    for (uint32_t k = 1; k < kNoiseTableSize; ++k) {
        // Each entry adds one trapezoid to the one before: the mean of the densities at its two
        // edges times the width. Entry k is therefore the probability of a value between 0 and k *
        // h.
        table[k] =
            table[k - 1] +
            ((std::exp(-(x(k - 1) * x(k - 1)) / 2) + std::exp(-(x(k) * x(k)) / 2)) * c) * 0.5;
    }
    return table;
}

// ... and bisection of the whole table for every sample.
std::vector<double> ReferenceNoise(double sigma, uint32_t seed, uint32_t count) {
    const std::vector<double> table = ReferenceTable(sigma);
    const double h = sigma * 6 / 1200000;
    uint32_t state = seed;
    auto draw = [&] {
        // The state wraps modulo 2^32, and bits 16 to 30 are the value drawn. From seed 1 the
        // state becomes 2,745,024, and shifted by 16 that is 41, the first value expected below.
        state = state * 214013u + 2531011u;
        return (state >> 16) & 32767u;
    };
    std::vector<double> out(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r1 = draw();
        const uint32_t r2 = draw();
        // Two 15-bit draws make a number from 0 to 1073741823, which is brought to -0.5 to 0.5.
        // The last factor keeps its size at or below 0.499999995, inside the table. The first draw
        // has to be the high part.
        const double u = ((r1 * 32768.0 + r2) / 1073741823.0 - 0.5) * 0.99999999;
        const bool negative = u < 0;
        const double a = std::fabs(u);
        uint32_t lo = 0;
        uint32_t hi = 1199999;
        // The interval halves until lo and hi are neighbours, with the wanted probability between
        // their entries.
        while (hi - lo >= 2) {
            const uint32_t mid = (lo + hi) / 2;
            if (a <= table[mid]) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        double y = lo * h;
        if (lo != hi) {
            // The value is interpolated between the two entries: halfway between their
            // probabilities gives lo * h plus half a step.
            const double f = (a - table[lo]) / (table[hi] - table[lo]);
            if (f < 1) {
                y = lo * h + f * h;
            }
        }
        // The table holds only the positive half of the distribution, so the sign taken off above
        // is put back here.
        out[i] = negative ? -y : y;
    }
    return out;
}

TEST(NoiseRandom, DrawsFifteenBitValuesOfTheKnownSequence) {
    NoiseRandom random(1);
    const uint32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (uint32_t value : expected) {
        EXPECT_EQ(random.Next(), value);
    }
}

TEST(NoiseRandom, SkippingEqualsDrawing) {
    // Counts around powers of two and past the state's period of 2^32.
    const uint64_t counts[] = {0, 1, 2, 3, 7, 8, 9, 1000, 65535, 65536, 524287, 4294967301ull};
    for (uint64_t count : counts) {
        NoiseRandom drawn(12345);
        // The state repeats after 2^32 draws, so 4294967301 is the same as 5. Without the
        // remainder the loop would run more than four billion times.
        for (uint64_t i = 0; i < count % (uint64_t{1} << 32); ++i) {
            drawn.Next();
        }
        NoiseRandom skipped(12345);
        skipped.Skip(count);
        // One draw shows only 15 bits of the state, so three in a row are compared.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(skipped.Next(), drawn.Next()) << count;
        }
    }
}

TEST(GenerateNoise, MatchesTheStraightforwardAlgorithm) {
    const double sigmas[] = {1.0, 0.37, 3.3};
    for (double sigma : sigmas) {
        const int64_t second = 1700000123;
        EXPECT_EQ(Noise(sigma, second, 20000),
                  ReferenceNoise(sigma, static_cast<uint32_t>(second), 20000))
            << sigma;
    }
}

// The kept table must give what a fresh one gives, whichever sigmas came
// before: a reused table for a changed sigma, or a rebuild that left stale
// entries, would show here.
TEST(GenerateNoise, KeptTableMatchesAFreshBuildAcrossSigmaChanges) {
    NoiseTableCache cache;
    // The second 1.0 can reuse the table, while 1.0000000000000002, the very next double, needs a
    // new one. The returns to 1.0 and 0.37 come after tables for other sigmas.
    const double sigmas[] = {1.0, 1.0, 0.37, 1.0, 1.0000000000000002, 3.3, 0.37};
    uint32_t second = 1700000200;
    for (double sigma : sigmas) {
        std::vector<double> span(5000, 7.0);
        NoiseParams p;
        p.period = 5000 * kDt;
        p.sigma = sigma;
        ASSERT_TRUE(GenerateNoise(
            span.data(), p.period, kDt, p, [second] { return second; }, cache));
        EXPECT_TRUE(cache.Holds(sigma));
        ASSERT_EQ(span, ReferenceNoise(sigma, second, 5000)) << sigma;
        // A new seed each time keeps a span from an earlier call from passing as the right answer.
        ++second;
    }
    // The process-wide table too, after the calls above left it elsewhere.
    EXPECT_EQ(Noise(0.37, 1700000300, 3000), ReferenceNoise(0.37, 1700000300, 3000));
    EXPECT_EQ(Noise(2.0, 1700000301, 3000), ReferenceNoise(2.0, 1700000301, 3000));
}

TEST(GenerateNoise, SeedsFromTheLowBitsOfTheSecond) {
    // The high part, 5 * 2^32, drops out when the second is cut to 32 bits, which leaves the seed
    // 77.
    const int64_t second = (int64_t{5} << 32) + 77;
    EXPECT_EQ(Noise(0.5, second, 1000), ReferenceNoise(0.5, 77, 1000));
}

TEST(GenerateNoise, HasTheRequestedDistribution) {
    const double sigmas[] = {1.0, 0.002, 10.0};
    for (double sigma : sigmas) {
        const std::vector<double> span = Noise(sigma, 1234567);
        double sum = 0;
        double squares = 0;
        double largest = 0;
        for (double v : span) {
            sum += v;
            squares += v * v;
            largest = std::max(largest, std::fabs(v));
        }
        const double n = static_cast<double>(span.size());
        const double mean = sum / n;
        // The variance is the mean of the squares less the square of the mean.
        const double deviation = std::sqrt(squares / n - mean * mean);
        EXPECT_NEAR(mean, 0.0, 0.01 * sigma) << sigma;
        EXPECT_NEAR(deviation, sigma, 0.01 * sigma) << sigma;
        // The largest draw, 0.499999995, corresponds to about 5.73 sigma, so no sample can lie
        // further out. The lower bound makes sure that the tails are reached at all.
        EXPECT_LT(largest, 5.74 * sigma) << sigma;
        EXPECT_GT(largest, 3.0 * sigma) << sigma;
    }
}

TEST(GenerateNoise, SameSecondSameSpanOtherSecondOtherSpan) {
    EXPECT_EQ(Noise(1.0, 1000, 4096), Noise(1.0, 1000, 4096));
    EXPECT_NE(Noise(1.0, 1000, 4096), Noise(1.0, 1001, 4096));
}

TEST(GenerateNoise, ZeroSigmaGivesZeros) {
    // The result has to be written as zeros, since the span starts out at 7.0.
    EXPECT_EQ(Noise(0.0, 99, 300), std::vector<double>(300, 0.0));
}

TEST(GenerateNoise, RejectsSigmasThatCannotBeTabulated) {
    // Half the largest double is itself finite, but the table's width of 6 sigma overflows.
    const double sigmas[] = {-1e-9, -1.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::max() / 2};
    for (double sigma : sigmas) {
        std::vector<double> span(10, 7.0);
        NoiseParams p;
        p.period = 1000;
        p.sigma = sigma;
        EXPECT_FALSE(GenerateNoise(span.data(), 1000, 100, p, [] { return int64_t{1}; })) << sigma;
        // A refused sigma leaves the span as it was.
        EXPECT_EQ(span, std::vector<double>(10, 7.0)) << sigma;
    }
}

TEST(NoiseTableIndex, FindsTheSameEntriesAsWholeTableBisection) {
    const double sigma = 0.8;
    std::vector<double> table(kNoiseTableSize);
    BuildNoiseTable(table.data(), sigma);
    std::vector<uint32_t> index(kNoiseIndexBuckets + 1);
    BuildNoiseTableIndex(table.data(), index.data());
    const double step = NoiseTableStep(sigma);

    // The probes include 0.5 and 0.75, which lie past the last entry of the table, so both lookups
    // must also agree beyond its end.
    std::vector<double> probes = {
        0.0,  0.499999995, table[1], table[kNoiseTableSize - 1],      table[kNoiseTableSize - 2],
        0.25, 0.5,         0.75,     1.0 / (2.0 * kNoiseIndexBuckets)};
    // Exact entries, their neighbours and bucket boundaries are where an
    // off-by-one would show.
    for (uint32_t k = 1; k < kNoiseTableSize; k += 9973) {
        probes.push_back(table[k]);
        probes.push_back(std::nextafter(table[k], 0.0));
        probes.push_back(std::nextafter(table[k], 1.0));
    }
    for (uint32_t b = 0; b < kNoiseIndexBuckets; b += 97) {
        // The buckets divide 0 to 0.5 into equal parts, and this is the lower edge of bucket b.
        // The double just below it belongs to the bucket before.
        const double boundary = b / (2.0 * kNoiseIndexBuckets);
        probes.push_back(boundary);
        probes.push_back(std::nextafter(boundary, 0.0));
    }
    for (double a : probes) {
        ASSERT_EQ(LookupNoiseTableIndexed(table.data(), index.data(), step, a),
                  LookupNoiseTable(table.data(), step, a))
            << a;
    }
}

TEST(NoiseTable, EveryEntryHasTheBitsOfTheSerialAlgorithm) {
    // The densities are computed in pieces on several threads: every entry,
    // the pieces' edges included, must still be the serial sum's.
    for (const double sigma : {1.0, 0.37, 2.5e-4, 9.75}) {
        const std::vector<double> expected = ReferenceTable(sigma);
        // Entries are sums that start at 0 and only grow, so a -1.0 still there would be an entry
        // that was never written.
        std::vector<double> table(kNoiseTableSize, -1.0);
        BuildNoiseTable(table.data(), sigma);
        for (uint32_t k = 0; k < kNoiseTableSize; ++k) {
            ASSERT_EQ(std::bit_cast<uint64_t>(table[k]), std::bit_cast<uint64_t>(expected[k]))
                << "sigma " << sigma << " entry " << k;
        }
    }
}

TEST(NoiseTable, EndsJustBelowOneHalf) {
    std::vector<double> table(kNoiseTableSize);
    BuildNoiseTable(table.data(), 1.0);
    EXPECT_EQ(table[0], 0.0);
    // Entry 600,000 is half of the 6 sigma the table covers.
    EXPECT_NEAR(table[600000], 0.4986501019683699, 1e-9); // P(0 <= X <= 3 sigma)
    EXPECT_LT(table[kNoiseTableSize - 1], 0.5);
    EXPECT_GT(table[kNoiseTableSize - 1], 0.499999995); // every draw stays inside the table
}

} // namespace
} // namespace mrv
