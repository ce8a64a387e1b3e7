/*
 * Checks the functions that turn a requested total time, or a sampling time and count, into up to
 * three timebases a dialog can offer. Fixed examples pin the expected rows, and a plain
 * step-by-step search serves as a second opinion over a shared list of fixed and random totals.
 * The same list is then used to check that the rows obey the limits. The remaining tests cover the
 * sampling and time-change variants, the error text and the clamping of times. Times are whole
 * nanoseconds throughout.
 */
#include "dialogs/WaveTimeCandidates.h"
#include "dialogs/WaveTimeText.h"

#include <gtest/gtest.h>

#include <random>

namespace mrv {
namespace {

using Row = std::optional<TimebaseCandidate>;
// Stands for a row that is not offered; it converts to an empty Row.
constexpr std::nullopt_t kEmpty = std::nullopt;

// One request with its expected answer. row1 is the exact match, row2 the nearest shorter total
// and row3 the nearest longer one. selected counts from 0, so 1 means row2.
struct TimeInputCase {
    const char* name;
    TimeValue total;
    Row row1, row2, row3;
    int selected;
};

class TimeInputCandidatesTest : public ::testing::TestWithParam<TimeInputCase> {};

TEST_P(TimeInputCandidatesTest, OffersTheExpectedRows) {
    const TimeInputCase& c = GetParam();
    const CandidateSet set = TimeInputCandidates(c.total);
    // Comparing optionals also checks absence: an empty row equals only an empty row.
    EXPECT_EQ(set.settings[0], c.row1);
    EXPECT_EQ(set.settings[1], c.row2);
    EXPECT_EQ(set.settings[2], c.row3);
    EXPECT_EQ(set.selected, c.selected);
    // A radio is enabled exactly when its row is shown.
    for (int i = 0; i < CandidateSet::kRows; ++i) {
        EXPECT_EQ(set.radioEnabled[i], set.settings[i].has_value()) << "row " << i;
    }
    EXPECT_EQ(set.requestedTotal, c.total);
}

// Each candidate reads total, sampling time, count, and the total is the product of the other two.
// The function at the end supplies the test names; gtest wants them unique and made of letters,
// digits and underscores, hence names such as exact25ms.
INSTANTIATE_TEST_SUITE_P(
    Examples, TimeInputCandidatesTest,
    ::testing::Values(
        // 100 ns divides 25 mS and its 250000 samples fit.
        TimeInputCase{"exact25ms", 25000000, TimebaseCandidate{25000000, 100, 250000}, kEmpty,
                      kEmpty, 0},
        // 300000 samples of 100 ns do not fit; 200 ns does and is exact.
        TimeInputCase{"exact30ms", 30000000, TimebaseCandidate{30000000, 200, 150000}, kEmpty,
                      kEmpty, 0},
        // 200 ns does not divide; 500 ns does, and the two neighbours at 200 ns follow.
        TimeInputCase{"exactAtCoarserSampling", 26214500, TimebaseCandidate{26214500, 500, 52429},
                      TimebaseCandidate{26214400, 200, 131072},
                      TimebaseCandidate{26214600, 200, 131073}, 0},
        TimeInputCase{"minimum", 2000, TimebaseCandidate{2000, 100, 20}, kEmpty, kEmpty, 0},
        // The smallest fitting sampling time, 419.4289 mS, leaves a
        // remainder, so its shorter neighbour is offered too; the longer
        // one would need 262145 samples.
        TimeInputCase{"maximum", 109951162777600,
                      TimebaseCandidate{109951162777600, 419430400, 262144},
                      TimebaseCandidate{109950769561600, 419428900, 262144}, kEmpty, 0},
        // 262147 is prime: the only divisor left is T itself, one sample long,
        // which could never be read back. Fall back to the inexact pair.
        TimeInputCase{"exactWouldBeTooShort", 26214700, kEmpty,
                      TimebaseCandidate{26214600, 200, 131073},
                      TimebaseCandidate{26214800, 200, 131074}, 1},
        TimeInputCase{"notAMultipleOf100", 2000003, kEmpty, TimebaseCandidate{2000000, 100, 20000},
                      TimebaseCandidate{2000100, 100, 20001}, 1},
        // The longer neighbour would need 262145 samples.
        TimeInputCase{"noRoomAbove", 26214450, kEmpty, TimebaseCandidate{26214400, 100, 262144},
                      kEmpty, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The search as first written: step through every multiple of 100 ns.
// Slow for long totals, but plainly right; the dialog's faster search must
// agree with it.
CandidateSet ReferenceTimeInputCandidates(TimeValue total) {
    CandidateSet set;
    set.requestedTotal = total;
    // Starts at or below the first multiple that can fit, as 1048576 is four times the largest
    // count of 262144. For 30000000 this gives 0; the loop moves to 1, where 300000 samples are
    // too many, and stops at 2 with 150000, so z is 200. Testing j < 1 first keeps the division
    // from running with zero.
    TimeValue j = total / 1048576 / 100;
    while (j < 1 || total / (100 * j) > kMaxSampleCount) {
        ++j;
    }
    const TimeValue z = 100 * j;
    TimeValue k = z;
    // From the finest fitting sampling time, looks for the first one that divides the total. It
    // gives up at the longest sampling time, or when the next step would leave too few samples.
    // For 26214500 it passes 200, 300 and 400 and stops at 500.
    while (total % k != 0 && k < kMaxSamplingTime && total / (k + 100) >= kMinSampleCount) {
        k += 100;
    }
    // Rounded down, so q * z is the longest total at this sampling time that does not exceed the
    // request.
    const int64_t q = total / z;
    if (total % k == 0 && total / k >= kMinSampleCount) {
        set.settings[0] = TimebaseCandidate{total, k, total / k};
        set.radioEnabled[0] = true;
        set.selected = 0;
        // If the finest sampling time is already exact, neighbours have nothing to add and the set
        // keeps one row. Otherwise the exact row uses a coarser sampling time, and the two finer
        // but inexact ones follow.
        if (q * z == total) {
            return set;
        }
    } else {
        set.selected = 1;
    }
    set.settings[1] = TimebaseCandidate{q * z, z, q};
    set.radioEnabled[1] = true;
    // The count was rounded down when z was chosen, so q can already be at the limit. For 26214450
    // it is 262144, and the longer neighbour is left out.
    if (q + 1 <= kMaxSampleCount) {
        set.settings[2] = TimebaseCandidate{(q + 1) * z, z, q + 1};
        set.radioEnabled[2] = true;
    }
    return set;
}

// Supplies the totals for both sweeps. The fixed seed repeats the same random numbers on each run,
// so a failing total can be found again.
std::vector<TimeValue> SweepOfTotals() {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<TimeValue> small(kMinTotalTime, 60000000);
    std::uniform_int_distribution<TimeValue> hundreds(kMinTotalTime / 100, kMaxTotalTime / 100);
    // The hand-picked totals sit at the ends of the range and around 26214400, which is 262144
    // samples of 100 ns, where the finest sampling time stops fitting.
    std::vector<TimeValue> totals = {kMinTotalTime,
                                     kMaxTotalTime,
                                     kMaxTotalTime - 100,
                                     26214700,
                                     26214399,
                                     26214401,
                                     TimeValue{419430400} * 19 + 100,
                                     TimeValue{419430400} * 20,
                                     100 * TimeValue{2621447}};
    for (int i = 0; i < 300; ++i) {
        totals.push_back(small(rng));
    }
    for (int i = 0; i < 40; ++i) {
        // Sampling times are multiples of 100 ns, so a total that is not one can never have an
        // exact row. Scaling by 100 keeps that chance open for long totals.
        totals.push_back(100 * hundreds(rng));
    }
    return totals;
}

// Compares the rows, the enabled radios and the selection, so a faster search may change how it
// looks but not what it offers.
TEST(TimeInputCandidates, AgreesWithTheStepByStepSearch) {
    for (TimeValue total : SweepOfTotals()) {
        const CandidateSet fast = TimeInputCandidates(total);
        const CandidateSet slow = ReferenceTimeInputCandidates(total);
        EXPECT_EQ(fast.settings, slow.settings) << total;
        EXPECT_EQ(fast.radioEnabled, slow.radioEnabled) << total;
        EXPECT_EQ(fast.selected, slow.selected) << total;
    }
}

// Whatever the request, every offered row is a timebase the document and
// the file accept.
TEST(TimeInputCandidates, EveryOfferedRowIsALegalTimebase) {
    for (TimeValue total : SweepOfTotals()) {
        const CandidateSet set = TimeInputCandidates(total);
        // Asserted, not just expected, because the next line uses the value as an index.
        ASSERT_GE(set.selected, 0) << total;
        ASSERT_TRUE(set.settings[set.selected].has_value()) << total;
        for (const Row& row : set.settings) {
            if (!row) {
                continue;
            }
            EXPECT_GE(row->count, kMinSampleCount) << total;
            EXPECT_LE(row->count, kMaxSampleCount) << total;
            EXPECT_GE(row->samplingTime, kMinSamplingTime) << total;
            EXPECT_LE(row->samplingTime, kMaxSamplingTime) << total;
            EXPECT_EQ(row->samplingTime % 100, 0) << total;
            EXPECT_EQ(row->totalTime, row->count * row->samplingTime) << total;
        }
        // The place of a row tells its meaning: the first hits the request, the second does not
        // exceed it and the third lies above it.
        if (set.settings[0]) {
            EXPECT_EQ(set.settings[0]->totalTime, total);
        }
        if (set.settings[1]) {
            EXPECT_LE(set.settings[1]->totalTime, total);
        }
        if (set.settings[2]) {
            EXPECT_GT(set.settings[2]->totalTime, total);
        }
    }
}

TEST(SamplingInputCandidates, ExactSamplingGivesOneRow) {
    const CandidateSet set = SamplingInputCandidates(100, 20);
    // The extra parentheses are needed: the preprocessor does not group by braces and would split
    // the macro arguments at these commas.
    EXPECT_EQ(set.settings[0], (Row{TimebaseCandidate{2000, 100, 20}}));
    EXPECT_FALSE(set.settings[1]);
    EXPECT_FALSE(set.settings[2]);
    EXPECT_EQ(set.selected, 0);
    EXPECT_EQ(set.radioEnabled, (std::array<bool, 3>{true, false, false}));
}

// 150 ns is no multiple of 100, so the count of 1000 is kept and the sampling time moves to 100 or
// 200 ns. The error is measured against the requested 150000 ns: 50000 / 150000 is a third either
// way.
TEST(SamplingInputCandidates, InexactSamplingOffersBothNeighbours) {
    const CandidateSet set = SamplingInputCandidates(150, 1000);
    EXPECT_FALSE(set.settings[0]);
    EXPECT_EQ(set.settings[1], (Row{TimebaseCandidate{100000, 100, 1000}}));
    EXPECT_EQ(set.settings[2], (Row{TimebaseCandidate{200000, 200, 1000}}));
    EXPECT_EQ(set.selected, 1);
    EXPECT_EQ(set.radioEnabled, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(set.requestedTotal, 150000);
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(100000, 150000)), "-33.333333333 %");
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(200000, 150000)), "33.333333333 %");
}

// Here the sampling time is fixed and the count follows from the total: 1500000 / 1000 = 1500
// samples.
TEST(TimeChangeCandidates, MultipleOfSamplingGivesOneExactRow) {
    const CandidateSet set = TimeChangeCandidates(1500000, 1000);
    EXPECT_EQ(set.settings[0], (Row{TimebaseCandidate{1500000, 1000, 1500}}));
    EXPECT_FALSE(set.settings[1]);
    EXPECT_FALSE(set.settings[2]);
    EXPECT_EQ(set.radioEnabled, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(set.selected, 0);
}

// Unlike in the other two searches, the neighbours fill the first two rows, not the last two, and
// the shorter one is selected at index 0. 1000500 ns lies between 1000 and 1001 samples.
TEST(TimeChangeCandidates, OtherwiseTheTwoNeighbours) {
    const CandidateSet set = TimeChangeCandidates(1000500, 1000);
    EXPECT_EQ(set.settings[0], (Row{TimebaseCandidate{1000000, 1000, 1000}}));
    EXPECT_EQ(set.settings[1], (Row{TimebaseCandidate{1001000, 1000, 1001}}));
    EXPECT_EQ(set.radioEnabled, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(set.selected, 0);
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(1000000, 1000500)), "-0.049975012 %");
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(1001000, 1000500)), "0.049975012 %");
}

// A perfect match prints without a sign. At the longest total one sample is 1 / 262144 of the
// whole, about 0.00038147 percent, so the digits that matter come late.
TEST(TimeErrorText, ZeroAndExtremes) {
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(25000000, 25000000)), "0.000000000 %");
    // Neighbours of the largest totals still differ by exactly one sample;
    // extended precision keeps the ninth decimal right.
    EXPECT_EQ(FormatTimeErrorText(TimeErrorPercent(109951162777600 - 419430400, 109951162777600)),
              "-0.000381470 %");
}

// Values outside come back as the nearer bound, even at the ends of the 64-bit range; values
// inside are unchanged.
TEST(ClampTime, KeepsValuesInside) {
    EXPECT_EQ(ClampTime(1, kMinTotalTime, kMaxTotalTime), kMinTotalTime);
    EXPECT_EQ(ClampTime(INT64_MAX, kMinTotalTime, kMaxTotalTime), kMaxTotalTime);
    EXPECT_EQ(ClampTime(INT64_MIN, kMinTotalTime, kMaxTotalTime), kMinTotalTime);
    EXPECT_EQ(ClampTime(5000, kMinTotalTime, kMaxTotalTime), 5000);
}

} // namespace
} // namespace mrv
