// DC, ramp and exponential.
#include "synth/DcGenerator.h"
#include "synth/ExpGenerator.h"
#include "synth/RampGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mrv {
namespace {

// The period sets the length: 500 / 100 is five samples, although the waveform's 1000 would allow
// ten. The sixth keeps its 7.0.
TEST(GenerateDc, FillsTheSpanWithTheLevel) {
    std::vector<double> span(6, 7.0);
    DcParams p;
    p.period = 500;
    p.v0 = -2.25;
    ASSERT_TRUE(GenerateDc(span.data(), 1000, 100, p));
    EXPECT_EQ(span, (std::vector<double>{-2.25, -2.25, -2.25, -2.25, -2.25, 7.0}));
}

TEST(GenerateRamp, StopsOneStepShortOfTheFinalValue) {
    std::vector<double> span(4);
    RampParams p;
    p.period = 400;
    p.v0 = 0.0;
    p.v1 = 1.0;
    ASSERT_TRUE(GenerateRamp(span.data(), 400, 100, p));
    // The step is 1.0 / 4 = 0.25, so 1.0 itself would be the fifth sample.
    EXPECT_EQ(span, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
}

TEST(GenerateRamp, MatchesTheFormulaBitForBit) {
    const uint32_t count = 3001;
    std::vector<double> span(count);
    RampParams p;
    p.period = 100 * count;
    p.v0 = 0.1;
    p.v1 = -0.7;
    ASSERT_TRUE(GenerateRamp(span.data(), p.period, 100, p));
    for (uint32_t i = 0; i < count; ++i) {
        // The division comes before the multiplication, and each sample is worked out from its
        // index. Another order, or a running sum, would round differently and fail the exact
        // comparison.
        ASSERT_EQ(span[i], p.v0 + ((p.v1 - p.v0) / count) * static_cast<double>(i)) << i;
    }
}

TEST(GenerateExp, FirstSampleIsExactlyTheInitialValue) {
    // 0.7 + (0.1 - 0.7) rounds to 0.09999999999999998; the curve still starts at 0.1.
    const double pairs[][2] = {{0.1, 0.7}, {-11.0, 11.0}, {0.3, -0.9}, {1e-6, 5.5}};
    for (const auto& pair : pairs) {
        std::vector<double> span(3);
        ExpParams p;
        p.period = 300;
        p.tau = 1; // drops to the final value after the first sample
        p.v0 = pair[0];
        p.v1 = pair[1];
        ASSERT_TRUE(GenerateExp(span.data(), 300, 100, p));
        EXPECT_EQ(span[0], pair[0]);
        // The second sample is 100 time constants on, where exp(-100) is too small to change the
        // final value by even one bit.
        EXPECT_EQ(span[1], pair[1]);
    }
}

TEST(GenerateExp, MatchesTheFormulaBitForBit) {
    const uint32_t dt = 300;
    const uint32_t count = 5000;
    std::vector<double> span(count);
    ExpParams p;
    p.period = static_cast<TimeValue>(dt) * count;
    p.tau = 170000;
    p.v0 = -11.0;
    p.v1 = 11.0;
    ASSERT_TRUE(GenerateExp(span.data(), p.period, dt, p));
    // Both times are turned into seconds before they are divided, because dt / tau taken directly
    // may round differently.
    const double dts = dt / 1000000000.0;
    const double taus = p.tau / 1000000000.0;
    // Sample 0 is left out because it is the initial value itself, not the formula's result.
    for (uint32_t i = 1; i < count; ++i) {
        ASSERT_EQ(span[i], p.v1 + (p.v0 - p.v1) * std::exp(-((i * dts) / taus))) << i;
    }
    // 170000 / 300 is about 566.7, so sample 566 lies just before one time constant, well within
    // the tolerance.
    EXPECT_NEAR(span[566], 11.0 - 22.0 * std::exp(-1.0), 0.05); // one time constant
}

} // namespace
} // namespace mrv
