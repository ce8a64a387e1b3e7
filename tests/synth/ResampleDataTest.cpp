// Laying external data onto the sampling time: where the data ends, where it
// starts, and what is refused.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "synth/ResampleData.h"

namespace mrv {
namespace {

TEST(ResampleDataTest, SpansFollowTheDataAndEndInZeros) {
    const std::vector<double> data{1.0, 2.0, 4.0};
    // With dt = 100 an interval of 200 gives each value two samples. Linear mode holds the last
    // value, which has no successor to head for. A start of 300 leaves 300 of the 600 ns of data:
    // three samples, then zeros. An interval of 50 makes 150 ns of data, truncated to one sample.
    const struct {
        const char* name;
        TimeValue interval;
        TimeValue start;
        TimeValue period;
        int32_t interpolation;
        size_t count;
        std::vector<double> expected;
    } cases[] = {
        {"held", 200, 0, 600, 0, 3, {1, 1, 2, 2, 4, 4}},
        {"linear", 200, 0, 600, 1, 3, {1, 1.5, 2, 3, 4, 4}},
        {"start inside a value", 200, 100, 400, 1, 3, {1.5, 2, 3, 4}},
        {"past the data's end", 200, 300, 600, 0, 3, {2, 4, 4, 0, 0, 0}},
        {"start on the last value", 200, 400, 300, 1, 3, {4, 4, 0}},
        {"interval below dt", 50, 0, 300, 0, 3, {1, 0, 0}},
        {"one value is never interpolated", 200, 0, 300, 1, 1, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> span(8, 9.0);
        ResampleParams p;
        p.interval = c.interval;
        p.conversionStart = c.start;
        p.period = c.period;
        p.interpolation = c.interpolation;
        ASSERT_TRUE(ResampleData(span, std::span<const double>(data).first(c.count), 100, p));
        // The span is longer than the period of each case, so only the samples that belong to the
        // period are compared.
        span.resize(c.expected.size());
        EXPECT_EQ(span, c.expected);
    }
}

TEST(ResampleDataTest, AStartNearTheLongestDataClipsThePeriodWithoutOverflow) {
    // start + period is past 64 bits; what is left of the data is one second.
    const std::vector<double> data{3.0};
    std::vector<double> span(8, 9.0);
    ResampleParams p;
    p.interval = std::numeric_limits<int64_t>::max() - 5;
    // The single value lasts for one interval, so this start leaves exactly 1 s of data, which is
    // one sample at the dt used below.
    p.conversionStart = p.interval - 1'000'000'000;
    p.period = 4'000'000'000;
    p.interpolation = 1;
    ASSERT_TRUE(ResampleData(span, data, 1'000'000'000, p));
    span.resize(4);
    EXPECT_EQ(span, (std::vector<double>{3, 0, 0, 0}));
}

// Each call breaks one rule only, which is why a field is put back to a valid value before the
// next one is spoiled. The span is not refilled in between, so the last check covers all four
// refusals.
TEST(ResampleDataTest, RefusesWhatItCannotDo) {
    const std::vector<double> data{1.0, 2.0};
    std::vector<double> span(4, 9.0);
    ResampleParams p;
    p.interval = 100;
    p.period = 200;
    p.interpolation = -1;
    EXPECT_FALSE(ResampleData(span, data, 100, p));
    p.interpolation = 2;
    EXPECT_FALSE(ResampleData(span, data, 100, p));
    p.interpolation = 0;
    p.period = 500; // more samples than the span holds
    EXPECT_FALSE(ResampleData(span, data, 100, p));
    p.period = 200;
    p.interval = 0;
    EXPECT_FALSE(ResampleData(span, data, 100, p));
    EXPECT_EQ(span, std::vector<double>(4, 9.0));
}

} // namespace
} // namespace mrv
