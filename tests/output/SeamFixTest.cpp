/*
 * Repairs the loop seam of a waveform in place and confirms through CheckOutput that the seam is
 * gone. One repair fades both ends to zero, the other bends only the tail so that it meets the
 * first sample. Each test keeps a copy from before the change, so that samples outside the edited
 * ends can be compared bit by bit. Lengths that do not fit must be refused with the samples left
 * as they were.
 */
#include "output/SeamFix.h"

#include "output/OutputCheck.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace mrv::test {
namespace {

std::vector<double> Sine(double cycles, size_t n = 1000) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = 5.0 * std::sin(2.0 * std::numbers::pi * cycles * i / n);
    }
    return v;
}

SeamFigures Seam(const std::vector<double>& samples) {
    OutputCheckResult r;
    CheckOutput({samples, 1, {}, kNominalCalibrationLine, CalibrationSource::Nominal}, r);
    return r.seam;
}

// Stricter than ==, which treats 0.0 and -0.0 as equal and a NaN as different from itself.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Every sample between the two changed ends is the very same double.
void ExpectMiddleUnchanged(const std::vector<double>& before, const std::vector<double>& after,
                           size_t head, size_t tail) {
    // ASSERT leaves only this helper, not the test that called it. It also keeps the loop from
    // indexing past the end of `after`.
    ASSERT_EQ(before.size(), after.size());
    // Written as i + tail because size() - tail is unsigned and would wrap to a huge bound for a
    // tail longer than the waveform.
    for (size_t i = head; i + tail < before.size(); ++i) {
        ASSERT_TRUE(SameBits(before[i], after[i])) << i;
    }
}

TEST(SeamFix, TaperToZeroClearsStepsAndKinksAndTouchesOnlyTheEnds) {
    for (double cycles : {2.25, 2.5, 3.1}) {
        for (uint32_t m : {ProposedSeamLength(1000), 50u, 300u}) {
            SCOPED_TRACE(::testing::Message() << cycles << " cycles, m = " << m);
            const std::vector<double> before = Sine(cycles);
            // Confirms there is a seam to remove; without it a smooth input would let the checks
            // below pass for nothing.
            ASSERT_TRUE(Seam(before).seam);
            std::vector<double> after = before;
            ASSERT_TRUE(TaperEndsToZero(after, m));
            EXPECT_FALSE(Seam(after).seam);
            ExpectMiddleUnchanged(before, after, m, m);
            EXPECT_EQ(after.front(), 0.0);
            EXPECT_EQ(after.back(), 0.0);
        }
    }
}

TEST(SeamFix, MatchEndsTakesTheStepAwayAndKeepsTheStart) {
    const std::vector<double> ramp = [] {
        std::vector<double> v(1000);
        for (size_t i = 0; i < v.size(); ++i) {
            v[i] = -5.0 + 10.0 * i / 999.0;
        }
        return v;
    }();
    for (const std::vector<double>& before : {Sine(2.25), Sine(2.5), ramp}) {
        const uint32_t m = ProposedSeamLength(1000);
        std::vector<double> after = before;
        ASSERT_TRUE(MatchEnds(after, m));
        // The tail must land on the first sample exactly, which leaves no step at the wrap.
        EXPECT_EQ(after.back(), before.front());
        EXPECT_FALSE(Seam(after).seam);
        ExpectMiddleUnchanged(before, after, 0, m);
    }
}

TEST(SeamFix, RefusesLengthsThatDoNotFitAndMakesNoNaN) {
    std::vector<double> v = Sine(1.5, 10);
    const std::vector<double> before = v;
    // Ten samples allow at most 5, half of them, so 6 is the first length too long; 0 would change
    // nothing.
    for (uint32_t m : {0u, 6u, 1000u}) {
        EXPECT_FALSE(MatchEnds(v, m)) << m;
        EXPECT_FALSE(TaperEndsToZero(v, m)) << m;
    }
    EXPECT_EQ(v, before);
    std::vector<double> one = {3.0};
    EXPECT_FALSE(MatchEnds(one, 1));
    // The proposal is one percent rounded down, 2621 for 262144 samples, but at least 1: for 20
    // samples it would otherwise be 0.
    EXPECT_EQ(ProposedSeamLength(1000), 10u);
    EXPECT_EQ(ProposedSeamLength(20), 1u);
    EXPECT_EQ(ProposedSeamLength(262144), 2621u);
    EXPECT_EQ(MaxSeamLength(262144), 131072u);

    // An infinite last sample is replaced by the first level, not made NaN.
    std::vector<double> inf = {1.0, 2.0, 3.0, std::numeric_limits<double>::infinity()};
    ASSERT_TRUE(MatchEnds(inf, 2));
    EXPECT_EQ(inf.back(), 1.0);
    EXPECT_EQ(inf[2], 2.0); // halfway from 3 V to 1 V
    std::vector<double> infEnds = {-std::numeric_limits<double>::infinity(), 1.0, 1.0, 1.0,
                                   std::numeric_limits<double>::infinity()};
    // With m = 2 the outermost sample on each side becomes 0 and its neighbour is halved.
    // Multiplying an infinite end by a weight of 0 would give NaN, so the ends need to come out as
    // plain zeros.
    ASSERT_TRUE(TaperEndsToZero(infEnds, 2));
    const double expected[] = {0.0, 0.5, 1.0, 0.5, 0.0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(infEnds[i], expected[i], 1e-15) << i;
    }
}

} // namespace
} // namespace mrv::test
