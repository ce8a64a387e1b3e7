/*
 * Checks how far apart the time grid lines stand and on which samples they fall.
 * ComputeTimeGridStep divides the duration of the window, sampling time times sample count, by
 * five and rounds the leading digit to 1, 2, 5 or 10. The resulting step in samples goes to
 * TimeGridIndices, which lists the lines inside a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/TimeGrid.h"

namespace mrv {
namespace {

TEST(TimeGridTest, StepFollowsTheOneTwoFiveSequence) {
    struct Case {
        TimeValue s;
        uint32_t n;
        TimeValue step;
        uint32_t k;
    };
    const Case cases[] = {
        {100, 1000, 20000, 200},       // 100000 / 5 = 20000
        {100, 500, 10000, 100},        // leading 1
        {100, 1500, 20000, 200},       // 30000: 3 -> 2
        {100, 2000, 50000, 500},       // 40000: 4 -> 5
        {100, 3500, 50000, 500},       // 70000: 7 -> 5
        {100, 4000, 100000, 1000},     // 80000: 8 -> 10
        {100, 262144, 5000000, 50000}, // 5242880: 5 -> 5
        {1000000, 262144, 50000000000, 50000},
    };
    for (const Case& c : cases) {
        // The last case needs 64 bits: 1000000 * 262144 / 5 = 52428800000, which rounds to
        // 50000000000.
        const TimeGridStep g = ComputeTimeGridStep(c.s, c.n);
        EXPECT_EQ(g.stepTime, c.step) << c.s << " x " << c.n;
        EXPECT_EQ(g.stepSamples, c.k) << c.s << " x " << c.n;
    }
}

TEST(TimeGridTest, FewerThanFiveSamplesDivideByTheirCount) {
    // 3000 / 3 = 1000 gives one line per sample; dividing by 5 would give none.
    EXPECT_EQ(ComputeTimeGridStep(1000, 3).stepSamples, 1u);
    EXPECT_EQ(ComputeTimeGridStep(1000, 3).stepTime, 1000);
    EXPECT_EQ(ComputeTimeGridStep(1000, 1).stepSamples, 1u);
    // An empty window must give a step of 0 rather than divide by its count.
    EXPECT_EQ(ComputeTimeGridStep(1000, 0).stepSamples, 0u);
}

TEST(TimeGridTest, StepShorterThanASampleDrawsOnlySampleZero) {
    // 1500 / 5 = 300: 3 -> 200 ns, below the 300 ns sampling time.
    const TimeGridStep g = ComputeTimeGridStep(300, 5);
    // 200 / 300 in whole samples is 0.
    EXPECT_EQ(g.stepSamples, 0u);
    EXPECT_EQ(TimeGridIndices({0, 5}, g.stepSamples), std::vector<uint32_t>{0});
    // With a step of 0 there is no next multiple to go to, and this window starts after sample 0.
    EXPECT_TRUE(TimeGridIndices({2, 5}, g.stepSamples).empty());
}

TEST(TimeGridTest, LinesAreTheMultiplesStrictlyInsideTheWindow) {
    // The second member is a count, so this window ends at 1150 and 1000 lies inside it.
    EXPECT_EQ(TimeGridIndices({150, 1000}, 200), (std::vector<uint32_t>{200, 400, 600, 800, 1000}));
    // A multiple at the window's first sample is not repeated; the end is left out.
    EXPECT_EQ(TimeGridIndices({200, 800}, 200), (std::vector<uint32_t>{400, 600, 800}));
    // Sample 0 keeps its line even as the window's first sample.
    EXPECT_EQ(TimeGridIndices({0, 1000}, 200), (std::vector<uint32_t>{0, 200, 400, 600, 800}));
}

} // namespace
} // namespace mrv
