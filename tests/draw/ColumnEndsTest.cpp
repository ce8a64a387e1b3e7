#include "draw/ColumnEnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mrv {
namespace {

// The ends are right when every column's last sample rounds into it or
// before and the next sample rounds past it (rounding never decreases, so
// that pins each end down), checked in the very doubles the per-sample pass
// uses.
void ExpectEndsWhereTheDoublesRound(uint32_t n, int32_t w) {
    std::vector<uint32_t> ends(static_cast<std::size_t>(w));
    const bool empty = FindColumnEnds(n, w, ends.data());
    bool sawEmpty = false;
    const double sx = static_cast<double>(w) / static_cast<double>(n);
    uint32_t begin = 0;
    for (int32_t c = 0; c < w; ++c) {
        const uint32_t end = ends[static_cast<std::size_t>(c)];
        const std::string where =
            "n " + std::to_string(n) + " w " + std::to_string(w) + " column " + std::to_string(c);
        ASSERT_GE(end, begin) << where;
        sawEmpty = sawEmpty || end == begin;
        ASSERT_LE(end, n) << where;
        if (end > begin) {
            ASSERT_LE(SampleColumn(sx, end - 1), c) << where;
        }
        if (end < n) {
            ASSERT_GT(SampleColumn(sx, end), c) << where;
        }
        begin = end;
    }
    EXPECT_EQ(empty, sawEmpty) << "n " << n << " w " << w;
}

TEST(ColumnEnds, SplitTheSamplesWhereThePerSampleRoundingDoes) {
    // Multiples of the width put a boundary exactly on a half sample in
    // every column (where the doubles decide); the others fall in between.
    for (const int32_t w : {1, 2, 3, 7, 700, 1920, 3970, 4000}) {
        const uint32_t uw = static_cast<uint32_t>(w);
        for (const uint32_t n : {1u, 2u, 7u, uw, uw + 1, 2 * uw, 2 * uw - 1, 3 * uw, 4 * uw,
                                 6 * uw + 3, 100000u, 262143u, 262144u, 4294967295u}) {
            if (n > 0) {
                ExpectEndsWhereTheDoublesRound(n, w);
            }
        }
    }
    // Wider than the exact integer path takes.
    for (const uint32_t n : {1000u, 70000u, 140000u, 262144u}) {
        ExpectEndsWhereTheDoublesRound(n, 70000);
    }
}

} // namespace
} // namespace mrv
