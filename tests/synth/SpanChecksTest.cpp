// Checks every generator shares: a rejected call leaves the buffer as it was.
#include "synth/Synth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mrv {
namespace {

using Generator = std::function<bool(double*, TimeValue, uint32_t, TimeValue period)>;

// Pairs a generator with a name for the failure messages, as the loops below run the same checks
// on all of them.
struct NamedGenerator {
    std::string name;
    Generator run;
};

// Wraps each generator in one common signature. The parameters are chosen to be valid for a
// nonzero dt, so that a refusal in the tests comes from the span arguments and not from the shape.
std::vector<NamedGenerator> AllGenerators() {
    return {
        {"sine",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             SineParams p;
             p.period = period;
             // The cycle is tied to dt because a sine cycle shorter than dt is refused; the pulse
             // below does the same with its two levels of one dt each.
             p.t1 = 4 * static_cast<TimeValue>(dt);
             p.v1 = 1.0;
             p.repeatCount = 1;
             return GenerateSine(s, t, dt, p);
         }},
        {"pulse",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             PulseParams p;
             p.period = period;
             p.t2 = dt;
             p.t4 = dt;
             p.v1 = 1.0;
             p.repeatCount = 1;
             return GeneratePulse(s, t, dt, p);
         }},
        {"dc",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             DcParams p;
             p.period = period;
             p.v0 = 1.0;
             return GenerateDc(s, t, dt, p);
         }},
        {"ramp",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             RampParams p;
             p.period = period;
             p.v1 = 1.0;
             return GenerateRamp(s, t, dt, p);
         }},
        {"exp",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             ExpParams p;
             p.period = period;
             p.tau = 1000;
             p.v0 = 1.0;
             return GenerateExp(s, t, dt, p);
         }},
        {"noise",
         [](double* s, TimeValue t, uint32_t dt, TimeValue period) {
             NoiseParams p;
             p.period = period;
             p.sigma = 1.0;
             // The callable returns the same number at each call, so nothing random enters the
             // test.
             return GenerateNoise(s, t, dt, p, [] { return int64_t{42}; });
         }},
    };
}

// Exactly representable in binary, so an untouched element compares equal with ==.
constexpr double kSentinel = 123.5;

TEST(SpanChecks, RejectedSpansLeaveTheBufferUntouched) {
    struct Case {
        const char* what;
        TimeValue totalTime;
        uint32_t dt;
        TimeValue period;
    };
    // The span has only 8 elements, fewer than several of these cases would fill, so the refusal
    // must come before the first write. In the last case totalTime equals the period, which leaves
    // the sample count as the only rule broken.
    const Case cases[] = {
        {"period shorter than dt", 10000, 100, 99},
        {"zero period", 10000, 100, 0},
        {"negative period", 10000, 100, -100},
        {"period longer than the waveform", 10000, 100, 10100},
        {"zero sampling time", 10000, 0, 1000},
        {"more samples than a buffer holds", 100 * (kMaxSamples + 1), 100,
         100 * static_cast<TimeValue>(kMaxSamples + 1)},
    };
    for (const auto& gen : AllGenerators()) {
        for (const auto& c : cases) {
            std::vector<double> span(8, kSentinel);
            EXPECT_FALSE(gen.run(span.data(), c.totalTime, c.dt, c.period))
                << gen.name << ": " << c.what;
            EXPECT_EQ(span, std::vector<double>(8, kSentinel)) << gen.name << ": " << c.what;
        }
    }
}

TEST(SpanChecks, WritesExactlyPeriodOverDtSamples) {
    // Period 1050 ns at 100 ns: 10 samples (truncated); the 11th stays.
    for (const auto& gen : AllGenerators()) {
        std::vector<double> span(12, kSentinel);
        // The waveform of 2000 ns has room for 20 samples, so it is the period that sets the limit
        // here. Only the elements past the tenth are checked, not the values written.
        ASSERT_TRUE(gen.run(span.data(), 2000, 100, 1050)) << gen.name;
        EXPECT_EQ(span[10], kSentinel) << gen.name;
        EXPECT_EQ(span[11], kSentinel) << gen.name;
    }
}

TEST(SpanChecks, AcceptsTheLargestWaveform) {
    const uint32_t dt = 419430400;
    // Widened before multiplying, since with this dt the product passes 32 bits from 11 samples
    // on. Period and total are equal and the count is exactly kMaxSamples, so both upper limits
    // are shown to be inclusive.
    const TimeValue total = static_cast<TimeValue>(dt) * kMaxSamples;
    for (const auto& gen : AllGenerators()) {
        std::vector<double> span(kMaxSamples, kSentinel);
        ASSERT_TRUE(gen.run(span.data(), total, dt, total)) << gen.name;
    }
}

} // namespace
} // namespace mrv
