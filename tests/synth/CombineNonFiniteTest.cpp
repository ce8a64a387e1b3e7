/*
 * Checks the test for overflow that is run ahead of a combine against the combine itself. Each
 * case asks for the first bad index, makes sure the destination is untouched, then really combines
 * and looks for that index in the result.
 */
#include "synth/CombineSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace mrv {
namespace {

// The check names exactly the first sample the combine would make no number, and writes nothing.
TEST(CombineNonFinite, NamesTheFirstSampleTheCombineWouldSpoil) {
    // One of these fits in a double, but two added give 3e308, which does not.
    constexpr double kBig = 1.5e308;
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CombineMode mode;
        std::vector<double> destination;
        std::vector<double> source;
        // The index is -1 when all results are finite. A product too small for a double, as 1e-308
        // * 1e-308, becomes 0 and counts as finite.
        int32_t first;
    } cases[] = {
        {CombineMode::Replace, {0, 0, 0}, {1, kNan, 2}, 1},
        {CombineMode::Add, {1, kBig, kBig}, {kBig, 1, kBig}, 2},
        {CombineMode::Subtract, {-kBig, -kBig, 0}, {1, kBig, kBig}, 1},
        {CombineMode::Multiply, {1e200, 1e100, 1e200}, {1e100, 1e200, 1e200}, 2},
        {CombineMode::Add, {kBig, -kBig}, {-kBig, kBig}, -1},
        {CombineMode::Multiply, {1e308, 1e-308}, {1.5, 1e-308}, -1},
    };
    for (const auto& c : cases) {
        const auto count = static_cast<int32_t>(c.destination.size());
        std::vector<double> written = c.destination;
        EXPECT_EQ(FirstNonFiniteCombined(written.data(), c.source.data(), count, c.mode), c.first);
        EXPECT_EQ(std::memcmp(written.data(), c.destination.data(), count * sizeof(double)), 0);
        CombineSpan(written.data(), c.source.data(), count, c.mode);
        int32_t spoiled = -1;
        // Going backwards lets the lowest bad index be the last one stored.
        for (int32_t i = count - 1; i >= 0; --i) {
            spoiled = std::isfinite(written[static_cast<size_t>(i)]) ? spoiled : i;
        }
        EXPECT_EQ(spoiled, c.first) << static_cast<int>(c.mode);
    }
}

} // namespace
} // namespace mrv
