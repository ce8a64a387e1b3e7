/*
 * Checks GeneratePulse against an independent reference and against spans worked out by hand.
 * Pulse() packs the arguments of a case, ReferenceSample() computes one sample straight from its
 * index, and the tests compare the generated buffer with that or with literal values. Buffers
 * prefilled with 7.0 expose both a sample that was skipped and a rejected call that wrote
 * something.
 */
#include "synth/PulseGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mrv {
namespace {

// One cycle rises from v2 to v1 over t1, holds v1 for t2, falls back over t3 and holds v2 for t4;
// t0 is the position within the cycle at sample 0.
PulseParams Pulse(TimeValue period, TimeValue t0, TimeValue t1, TimeValue t2, TimeValue t3,
                  TimeValue t4, double v1, double v2, uint32_t repeatCount) {
    PulseParams p;
    p.period = period;
    p.t0 = t0;
    p.t1 = t1;
    p.t2 = t2;
    p.t3 = t3;
    p.t4 = t4;
    p.v1 = v1;
    p.v2 = v2;
    p.repeatCount = repeatCount;
    return p;
}

// The formula as written: position from i * dt + t0 by remainder.
double ReferenceSample(const PulseParams& p, uint32_t dt, uint32_t i) {
    const int64_t tc = p.t1 + p.t2 + p.t3 + p.t4;
    int64_t tau = (static_cast<int64_t>(i) * dt + p.t0) % tc;
    // The C++ remainder takes the sign of the dividend, so a negative position needs one cycle
    // added: -3700 in a cycle of 13000 becomes 9300, on the falling edge.
    if (tau < 0) {
        tau += tc;
    }
    // With t1 = 0 this branch is never taken, as tau is at least 0, so there is no division by
    // zero; t3 = 0 empties the falling branch likewise.
    if (tau < p.t1) {
        return p.v2 + ((p.v1 - p.v2) / static_cast<double>(p.t1)) * static_cast<double>(tau);
    }
    if (tau < p.t1 + p.t2) {
        return p.v1;
    }
    if (tau < p.t1 + p.t2 + p.t3) {
        return p.v1 + ((p.v2 - p.v1) / static_cast<double>(p.t3)) *
                          static_cast<double>(tau - (p.t1 + p.t2));
    }
    return p.v2;
}

TEST(GeneratePulse, MatchesTheFormulaBitForBit) {
    const uint32_t dt = 1000;
    const PulseParams cases[] = {
        Pulse(8500000, 0, 2500000, 1500000, 2000000, 1500000, 11.0, -11.0, 2),
        Pulse(1000000, -3700, 3000, 1000, 7000, 2000, 0.7, 0.1, 100000),
        Pulse(1000000, 12999, 0, 5000, 0, 8000, 1.0, -2.0, 50),
        Pulse(1000000, 1500, 1700, 0, 1300, 0, -3.0, 4.0, 30),
    };
    for (const auto& p : cases) {
        const uint32_t count = static_cast<uint32_t>(p.period / dt);
        // Samples covered by the repeats; 0.0 is expected after them. In the third case 50 cycles
        // of 13 samples give 650, so the last 350 of its 1000 samples are zeros.
        const int64_t cycles =
            static_cast<int64_t>(p.repeatCount) * (p.t1 + p.t2 + p.t3 + p.t4) / dt;
        std::vector<double> span(count, 7.0);
        ASSERT_TRUE(GeneratePulse(span.data(), p.period, dt, p));
        for (uint32_t i = 0; i < count; ++i) {
            const double expected = i < cycles ? ReferenceSample(p, dt, i) : 0.0;
            ASSERT_EQ(span[i], expected) << "sample " << i << " with t0 " << p.t0;
        }
    }
}

TEST(GeneratePulse, StartPositionMustLieStrictlyInsideOneCycle) {
    // Tc = 1000 ns.
    struct Case {
        TimeValue t0;
        bool accepted;
    };
    const Case cases[] = {{1000, false}, {-1000, false}, {999, true}, {-999, true}, {0, true}};
    for (const auto& c : cases) {
        std::vector<double> span(10, 7.0);
        EXPECT_EQ(
            GeneratePulse(span.data(), 1000, 100, Pulse(1000, c.t0, 200, 300, 200, 300, 1, -1, 1)),
            c.accepted)
            << c.t0;
        if (!c.accepted) {
            EXPECT_EQ(span, std::vector<double>(10, 7.0)) << c.t0;
        }
    }
}

TEST(GeneratePulse, CycleShorterThanDtOrOverflowingIsRejected) {
    // This is 2^62, so two such phases add up to 2^63, one more than int64 can hold.
    const TimeValue big = std::numeric_limits<int64_t>::max() / 2 + 1;
    const PulseParams cases[] = {
        Pulse(1000, 0, 0, 50, 0, 49, 1, -1, 1),
        Pulse(1000, 0, big, big, 0, 0, 1, -1, 1),
        Pulse(1000, 0, 0, 0, big, big, 1, -1, 1),
    };
    for (const auto& p : cases) {
        std::vector<double> span(10, 7.0);
        EXPECT_FALSE(GeneratePulse(span.data(), 1000, 100, p));
        EXPECT_EQ(span, std::vector<double>(10, 7.0));
    }
}

TEST(GeneratePulse, ZeroLengthEdgesJump) {
    // t1 = t3 = 0: v1 for 2 samples, v2 for 3, starting at the cycle start.
    std::vector<double> span(10);
    ASSERT_TRUE(
        GeneratePulse(span.data(), 1000, 100, Pulse(1000, 0, 0, 200, 0, 300, 5.0, -5.0, 2)));
    EXPECT_EQ(span, (std::vector<double>{5, 5, -5, -5, -5, 5, 5, -5, -5, -5}));
}

TEST(GeneratePulse, RepeatCountZeroGivesZeros) {
    std::vector<double> span(10, 7.0);
    ASSERT_TRUE(
        GeneratePulse(span.data(), 1000, 100, Pulse(1000, 0, 0, 200, 0, 300, 5.0, -5.0, 0)));
    EXPECT_EQ(span, std::vector<double>(10, 0.0));
}

TEST(GeneratePulse, HugeCycleNearTheLimitDoesNotOverflow) {
    // Tc near 2^63 with t0 just below it: the position must wrap, not overflow.
    const TimeValue quarter = std::numeric_limits<int64_t>::max() / 4;
    // t0 is 2^63 - 5, so adding dt = 100 for the second sample would pass the int64 limit;
    // wrapped, the position is 99. ReferenceSample would overflow here, hence the literal
    // expectations.
    const PulseParams p =
        Pulse(1000, 4 * quarter - 1, quarter, quarter, quarter, quarter, 1, -1, 1);
    std::vector<double> span(10, 7.0);
    ASSERT_TRUE(GeneratePulse(span.data(), 1000, 100, p));
    EXPECT_EQ(span[0], -1.0);          // at the very end of the low level
    EXPECT_NEAR(span[1], -1.0, 1e-12); // wrapped to the start of the rising edge
}

} // namespace
} // namespace mrv
