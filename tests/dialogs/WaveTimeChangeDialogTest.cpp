/*
 * Exercises the dialog that changes a waveform's total time while its sampling time stays fixed.
 * Each test opens it on a scripted host, enters a unit and a number, and reads the offered rows,
 * radios and OK button from the control states. Choosing a row and clicking OK ends the dialog,
 * after which Result holds the new timebase.
 */
#include "dialogs/WaveTimeChangeDialog.h"

#include "tests/dialogs/ScriptedHost.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

using D = WaveTimeChangeDialog;
using Row = std::array<std::string, 4>;
const Row kEmptyRow{"", "", "", ""};

class WaveTimeChangeDialogTest : public ::testing::Test {
protected:
    // A waveform of 1000 samples at 1 uS.
    void Open(const WaveTimeChangeInputs& inputs = {1000000, 1000, 1000}) {
        // The inputs are total time, sampling time and count, with times in nanoseconds.
        dialog = std::make_unique<D>(host, inputs);
        dialog->Open();
    }
    // Reads the four cells of a row through consecutive ids starting at the row's first one:
    // total, sampling time, count, error. The ids must stay adjacent for this to work.
    Row RowTexts(int row) const {
        Row texts;
        for (int field = 0; field < 4; ++field) {
            texts[field] = dialog->State(D::kIdSettingRow[row] + field).text;
        }
        return texts;
    }
    // Sets the unit before the text, so the last event the dialog gets sees the complete entry.
    void Enter(const std::string& text, TimeUnit unit) {
        dialog->SelectionChanged(D::kIdTotalUnit, unit);
        dialog->TextChanged(D::kIdTotalTime, text);
    }

    test::ScriptedHost host;
    // Declared after host so that it is destroyed first, as the dialog was built on that host.
    std::unique_ptr<D> dialog;
};

TEST_F(WaveTimeChangeDialogTest, OpensOnTheCurrentTotalTime) {
    Open();
    EXPECT_EQ(dialog->Title(), "トータル時間の変更");
    EXPECT_EQ(dialog->State(D::kIdTotalTime).text, "1");
    EXPECT_EQ(dialog->State(D::kIdTotalUnit).selectedIndex, kUnitMs);
    EXPECT_EQ(RowTexts(0), (Row{"1 mS", "1 uS", "1000", "0.000000000 %"}));
    EXPECT_EQ(RowTexts(1), kEmptyRow);
    EXPECT_TRUE(dialog->State(D::kIdSettingRadio[0]).checked);
    EXPECT_FALSE(dialog->State(D::kIdSettingRadio[1]).enabled);
    EXPECT_TRUE(dialog->State(D::kIdOk).enabled);
}

struct ChangeCase {
    const char* text;
    TimeUnit unit;
    Row row1, row2;
};

// Besides exact and in-between totals, this covers entries outside the range. Their error reads
// zero because it is measured against the clamped total, not the typed one: 1 ns becomes 20 uS and
// shows 0 %.
TEST_F(WaveTimeChangeDialogTest, OffersWholeSampleTotalsAtTheFixedSampling) {
    const ChangeCase cases[] = {
        {"1.5", kUnitMs, {"1.5 mS", "1 uS", "1500", "0.000000000 %"}, kEmptyRow},
        {"1.0005",
         kUnitMs,
         {"1 mS", "1 uS", "1000", "-0.049975012 %"},
         {"1.001 mS", "1 uS", "1001", "0.049975012 %"}},
        // Clamped to 20 samples and to 262144 samples.
        {"1", kUnitNs, {"20 uS", "1 uS", "20", "0.000000000 %"}, kEmptyRow},
        {"1", kUnitHour, {"262.144 mS", "1 uS", "262144", "0.000000000 %"}, kEmptyRow},
        // Saturated, not wrapped: still the longest.
        {"99999999999", kUnitHour, {"262.144 mS", "1 uS", "262144", "0.000000000 %"}, kEmptyRow},
    };
    for (const ChangeCase& c : cases) {
        Open();
        Enter(c.text, c.unit);
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(dialog->State(D::kIdOk).enabled);
        EXPECT_EQ(RowTexts(0), c.row1);
        EXPECT_EQ(RowTexts(1), c.row2);
        EXPECT_TRUE(dialog->State(D::kIdSettingRadio[0]).enabled);
        EXPECT_TRUE(dialog->State(D::kIdSettingRadio[0]).checked);
        // The second radio is enabled only where a longer neighbour is offered, and the first row
        // stays the default.
        EXPECT_EQ(dialog->State(D::kIdSettingRadio[1]).enabled, !c.row2[0].empty());
        EXPECT_FALSE(dialog->State(D::kIdSettingRadio[1]).checked);
    }
}

// Nanoseconds are the smallest unit, and even 1.0 is refused there although 1.5 is accepted in mS.
// A trailing blank is refused too.
TEST_F(WaveTimeChangeDialogTest, InvalidTextDisablesOkAndClearsRows) {
    for (const char* text : {"", "-", "1.0", "1 "}) {
        Open();
        Enter(text, kUnitNs);
        SCOPED_TRACE(text);
        EXPECT_FALSE(dialog->InputValid());
        EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
        EXPECT_EQ(RowTexts(0), kEmptyRow);
        EXPECT_FALSE(dialog->State(D::kIdSettingRadio[0]).enabled);
        EXPECT_FALSE(dialog->State(D::kIdSettingRadio[0]).checked);
        // A click must have no effect while OK is disabled. The host is shared by the loop, so the
        // count has to stay 0 across the four texts.
        dialog->Clicked(D::kIdOk);
        EXPECT_EQ(host.endCalls, 0);
    }
}

TEST_F(WaveTimeChangeDialogTest, OkHandsBackTheChosenTotalAndCount) {
    Open();
    Enter("1.0005", kUnitMs);
    // Picks the longer neighbour over the default, so the result must be 1001 samples x 1000 ns =
    // 1001000 ns, not the typed 1000500.
    dialog->Clicked(D::kIdSettingRadio[1]);
    EXPECT_TRUE(dialog->State(D::kIdSettingRadio[1]).checked);
    EXPECT_FALSE(dialog->State(D::kIdSettingRadio[0]).checked);
    dialog->Clicked(D::kIdOk);
    ASSERT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(dialog->Result(), (TimebaseChoice{1001000, 1000, 1001}));
}

// Nothing is typed here; opening with a sampling time of zero must by itself leave the input
// invalid and OK disabled.
TEST_F(WaveTimeChangeDialogTest, WithoutALegalSamplingTimeNothingIsOffered) {
    Open({0, 0, 0});
    EXPECT_FALSE(dialog->InputValid());
    EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
}

} // namespace
} // namespace mrv
