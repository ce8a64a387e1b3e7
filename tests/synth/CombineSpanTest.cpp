/*
 * Combines a short span into a waveform under each mode and compares the whole waveform with
 * values worked out by hand. The cases also hold the limits of the call: nothing changes for an
 * unknown mode or a count of zero or less, and samples past the count keep their values.
 */
#include "synth/CombineSpan.h"
#include "synth/ClearSamples.h"

#include <gtest/gtest.h>

#include <vector>

namespace mrv {
namespace {

// Seven samples: one group of four plus a remainder of three.
const std::vector<double> kWaveform = {1.0, -2.0, 3.5, 0.0, 10.0, -0.25, 4.0};
// The values are sums of a few powers of two, so each result is exact and can be compared with ==.
const std::vector<double> kSpan = {0.5, 2.0, -1.0, 7.0, 0.0, -4.0, 0.125};

TEST(CombineSpan, AppliesEachModeToEverySample) {
    struct Case {
        CombineMode mode;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {CombineMode::Replace, kSpan},
        {CombineMode::Add, {1.5, 0.0, 2.5, 7.0, 10.0, -4.25, 4.125}},
        {CombineMode::Subtract, {0.5, -4.0, 4.5, -7.0, 10.0, 3.75, 3.875}},
        {CombineMode::Multiply, {0.5, -4.0, -3.5, 0.0, 0.0, 1.0, 0.5}},
    };
    for (const auto& c : cases) {
        std::vector<double> waveform = kWaveform;
        CombineSpan(waveform.data(), kSpan.data(), 7, c.mode);
        EXPECT_EQ(waveform, c.expected) << static_cast<int>(c.mode);
    }
}

TEST(CombineSpan, ChangesNothingForUnknownModesAndEmptyOrNegativeCounts) {
    struct Case {
        int32_t mode;
        int32_t count;
    };
    // Unknown modes come with the full count of 7 and the other modes with a count of zero or
    // less, so each case has a single reason to change nothing.
    const Case cases[] = {{4, 7}, {-1, 7}, {0x7fffffff, 7}, {0, 0}, {1, 0}, {0, -1}, {3, -100000}};
    for (const auto& c : cases) {
        // The guards around the span catch a write outside it.
        std::vector<double> waveform = {99.0};
        waveform.insert(waveform.end(), kWaveform.begin(), kWaveform.end());
        waveform.push_back(99.0);
        const std::vector<double> before = waveform;
        CombineSpan(waveform.data() + 1, kSpan.data(), c.count, static_cast<CombineMode>(c.mode));
        EXPECT_EQ(waveform, before) << "mode " << c.mode << " count " << c.count;
    }
}

TEST(CombineSpan, StopsAtTheCount) {
    std::vector<double> waveform = kWaveform;
    CombineSpan(waveform.data(), kSpan.data(), 5, CombineMode::Replace);
    EXPECT_EQ(waveform, (std::vector<double>{0.5, 2.0, -1.0, 7.0, 0.0, -0.25, 4.0}));
}

TEST(CombineSpan, MultiplyingByAZeroSpanClearsIt) {
    std::vector<double> span(5, 3.0);
    // Only four of the five are cleared. The fifth stays 3.0 and turns 10.0 into 30.0, which shows
    // where the clearing ended.
    ClearSamples(span.data(), 4);
    std::vector<double> waveform = kWaveform;
    CombineSpan(waveform.data(), span.data(), 5, CombineMode::Multiply);
    // -2.0 times 0.0 is -0.0. The comparison treats it as equal to 0.0, so the sign is written
    // here but not tested.
    EXPECT_EQ(waveform, (std::vector<double>{0.0, -0.0, 0.0, 0.0, 30.0, -0.25, 4.0}));
}

} // namespace
} // namespace mrv
