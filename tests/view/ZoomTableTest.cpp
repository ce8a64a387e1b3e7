/*
 * Checks BuildZoomTable, which turns a sample count and a plot width into a list of window sizes.
 * Each size is half the one before, rounded down, and the list ends at the first that is not above
 * c, an eighth of the columns but at least 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/ZoomTable.h"

namespace mrv {
namespace {

TEST(ZoomTableTest, LevelsHalveUntilOneSamplePerEightColumns) {
    struct Case {
        uint32_t n;
        int32_t columns;
        std::vector<uint32_t> counts;
        bool enabled;
        uint32_t maxLevel;
        uint32_t standardLevel;
    };
    const Case cases[] = {
        {1000, 800, {1000, 500, 250, 125, 62}, true, 4, 2},
        {50, 800, {50}, false, 0, 0},
        // c = 100: n equal to c cannot be zoomed, one more sample can.
        {100, 800, {100}, false, 0, 0},
        {101, 800, {101, 50}, true, 1, 0},
        {20, 7, {20, 10, 5, 2, 1}, true, 4, 2}, // narrower than 8 columns: c = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " samples in " << c.columns << " columns");
        const ZoomTable t = BuildZoomTable(c.n, c.columns);
        EXPECT_EQ(t.enabled, c.enabled);
        EXPECT_EQ(t.maxLevel, c.maxLevel);
        // In these cases the standard level is half the highest one, rounded down: 4 gives 2 and 1
        // gives 0.
        EXPECT_EQ(t.standardLevel, c.standardLevel);
        EXPECT_EQ(t.level, 0u);
        for (size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(t.counts[i], c.counts[i]) << "level " << i;
        }
    }
}

TEST(ZoomTableTest, LargestWaveformStaysInsideTheTable) {
    const ZoomTable t = BuildZoomTable(262144, 933); // c = 116
    // An assertion that ends the test, because the next lines index the table with maxLevel.
    ASSERT_LT(t.maxLevel, kZoomLevels);
    EXPECT_LE(t.counts[t.maxLevel], 116u);
    // One level earlier is 262144 / 2^11 = 128, still above 116.
    EXPECT_GT(t.counts[t.maxLevel - 1], 116u);
    EXPECT_EQ(t.maxLevel, 12u); // 262144 / 2^12 = 64
}

} // namespace
} // namespace mrv
