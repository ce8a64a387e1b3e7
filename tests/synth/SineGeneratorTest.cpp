/*
 * Checks GenerateSine sample by sample against its formula, then at the edges of its arguments.
 * Sine() packs a case, the generator fills a buffer, and the tests compare it with v0 + v1 * sin(2
 * pi (t - t0) / t1) while the repeats last and with 0.0 after them. The remaining cases cover no
 * repeats at all, counts too large for 32 or 64 bits, and a cycle shorter than the sampling time.
 */
#include "synth/SineGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mrv {
namespace {

// Mind the argument order: cycle length before delay, and amplitude before offset.
SineParams Sine(TimeValue period, TimeValue t1, TimeValue t0, double v1, double v0,
                uint32_t repeatCount) {
    SineParams p;
    p.period = period;
    p.t1 = t1;
    p.t0 = t0;
    p.v1 = v1;
    p.v0 = v0;
    p.repeatCount = repeatCount;
    return p;
}

TEST(GenerateSine, MatchesTheFormulaBitForBit) {
    const uint32_t dt = 1000;
    const SineParams cases[] = {
        Sine(8500000, 7500000, 1000000, 8.5, 2.5, 2),
        Sine(1000000, 4000, -1000, -0.3, 0.1, 1000),
        Sine(262144000, 999000, 123456, 10.0, -1.0, 4000000000u),
    };
    for (const auto& p : cases) {
        const uint32_t count = static_cast<uint32_t>(p.period / dt);
        std::vector<double> span(count, 7.0);
        ASSERT_TRUE(GenerateSine(span.data(), p.period, dt, p));
        const double omega = 6.283185307179586 / static_cast<double>(p.t1);
        // Samples covered by the repeats. The third case gives 3.996e12, far beyond 32 bits, so
        // the count has to be compared in 64 bits.
        const int64_t cycles = static_cast<int64_t>(p.repeatCount) * p.t1 / dt;
        for (uint32_t i = 0; i < count; ++i) {
            const double expected =
                i < cycles ? p.v0 + p.v1 * std::sin(omega * (static_cast<double>(i) * dt -
                                                             static_cast<double>(p.t0)))
                           : 0.0;
            ASSERT_EQ(span[i], expected) << "sample " << i << " of t1 " << p.t1;
        }
    }
}

TEST(GenerateSine, RepeatCountLimitsTheCyclesThenZeros) {
    // t1 = 3 ms twice in a 10 ms span: 6 ms of sine, then 4 ms of 0.0.
    const uint32_t dt = 100000;
    std::vector<double> span(100, 7.0);
    // A cycle is 30 samples, so two repeats end at sample 60. The offset of 5.0 tells the tail
    // apart: it must be 0.0, not the sine's resting level.
    ASSERT_TRUE(GenerateSine(span.data(), 10000000, dt, Sine(10000000, 3000000, 0, 1.0, 5.0, 2)));
    for (int i = 0; i < 60; ++i) {
        EXPECT_NEAR(span[i], 5.0 + std::sin(6.283185307179586 * i / 30.0), 1e-12) << i;
    }
    for (int i = 60; i < 100; ++i) {
        EXPECT_EQ(span[i], 0.0) << i;
    }
}

TEST(GenerateSine, RepeatCountZeroGivesZeros) {
    std::vector<double> span(50, 7.0);
    ASSERT_TRUE(GenerateSine(span.data(), 5000, 100, Sine(5000, 400, 0, 1.0, 2.0, 0)));
    EXPECT_EQ(span, std::vector<double>(50, 0.0));
}

TEST(GenerateSine, DelayShiftsTheZeroCrossing) {
    // Four samples per cycle, delayed by one sample: -1, 0, 1, 0 (times v1).
    std::vector<double> span(4);
    // At sample 0 the argument is 2 pi * (0 - 100) / 400, a quarter turn back, so the sine starts
    // at -1 and the sample at -2.
    ASSERT_TRUE(GenerateSine(span.data(), 400, 100, Sine(400, 400, 100, 2.0, 0.0, 1)));
    EXPECT_NEAR(span[0], -2.0, 1e-12);
    EXPECT_NEAR(span[1], 0.0, 1e-12);
    EXPECT_NEAR(span[2], 2.0, 1e-12);
    EXPECT_NEAR(span[3], 0.0, 1e-12);
}

TEST(GenerateSine, HugeRepeatCountsCoverTheWholeSpan) {
    // repeatCount * t1 exceeds 64 bits, or its sample count is exactly 2^32
    // (0 in 32 bits): the span is all sine, never cut short by a wrapped count.
    struct Case {
        TimeValue t1;
        uint32_t repeatCount;
    };
    const Case cases[] = {{TimeValue{1} << 40, 4000000000u}, {(TimeValue{1} << 32) * 100, 1}};
    for (const auto& c : cases) {
        const TimeValue period = 100 * 1000;
        std::vector<double> span(1000, 0.0);
        ASSERT_TRUE(
            GenerateSine(span.data(), period, 100, Sine(period, c.t1, 0, 1.0, 3.0, c.repeatCount)));
        // The span is so short against the cycle that the sine stays near 0 and each sample near
        // the offset 3.0. A sample cut off by a wrapped count would be 0.0 and fail.
        for (double v : span) {
            ASSERT_NEAR(v, 3.0, 1e-3);
        }
    }
}

TEST(GenerateSine, CycleShorterThanDtIsRejected) {
    std::vector<double> span(10, 7.0);
    EXPECT_FALSE(GenerateSine(span.data(), 1000, 100, Sine(1000, 99, 0, 1.0, 0.0, 1)));
    EXPECT_EQ(span, std::vector<double>(10, 7.0));
    EXPECT_TRUE(GenerateSine(span.data(), 1000, 100, Sine(1000, 100, 0, 1.0, 0.0, 1)));
}

} // namespace
} // namespace mrv
