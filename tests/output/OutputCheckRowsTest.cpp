/*
 * Turns the result of an output check into the texts and figures a user reads, and compares them
 * word for word. One waveform with known clipping runs through CheckOutput, and its result feeds
 * the rows, the stretches and the levels around the seam.
 */
#include "output/OutputCheckRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace mrv::test {
namespace {

// Ten ticks make 1 us per sample, so sample 2 is reported as 2uS.
OutputCheckResult Check(const std::vector<double>& samples, uint32_t ticks = 10) {
    OutputCheckResult r;
    CheckOutput({samples, ticks, {}, kNominalCalibrationLine, CalibrationSource::Nominal}, r);
    return r;
}

TEST(OutputCheckRows, NameTheFiguresTheStretchesAndTheSeamLevels) {
    const std::vector<double> samples = {0.0, 1.0, 15.0, 15.0, 2.0, -11.0, 3.0, 4.0};
    const OutputCheckResult r = Check(samples);
    const std::vector<CheckRow> rows = OutputCheckRows(r);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].value, "公称 (-10 V → 0, +10 V → 4095)");
    EXPECT_EQ(rows[1].value, "2 (最初 2uS)");
    EXPECT_EQ(rows[2].value, "1 (最初 5uS)");
    EXPECT_EQ(rows[3].value, "0");
    EXPECT_EQ(rows[8].value, "なめらか");

    const std::vector<StretchRow> stretches = StretchRows(r);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0].text, "2uS  上限で切り詰め  2 サンプル");
    EXPECT_EQ(stretches[0].first, 2u);
    EXPECT_EQ(stretches[1].first, 5u);

    // The levels run as they play across the loop point: the last three samples (5, 6, 7), then
    // the first three.
    const SeamLevels seam = LevelsAcrossSeam(r, 3);
    ASSERT_EQ(seam.levels.size(), 6u);
    EXPECT_EQ(seam.seamAt, 3u);
    EXPECT_EQ(seam.levels[0], r.levels[5]);
    EXPECT_EQ(seam.levels[2], r.levels[7]);
    EXPECT_EQ(seam.levels[3], r.levels[0]);
    // Asking for 100 a side yields the 8 samples there are, each once.
    EXPECT_EQ(LevelsAcrossSeam(r, 100).levels.size(), 8u);
    EXPECT_TRUE(LevelsAcrossSeam(Check({1.0}), 4).levels.empty());

    EXPECT_EQ(OutputCheckRows(Check({-5.0, 0.0, 5.0}))[8].value, "継ぎ目あり");
}

} // namespace
} // namespace mrv::test
