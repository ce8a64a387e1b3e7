/*
 * Drives the dialog the way a user would, through selection, text and click events, and reads back
 * the state of its controls and the result it returns. Each test opens a dialog on a scripted
 * host, feeds it a total time or a sampling time with a count, and compares the three suggested
 * settings rows with worked values. The inputs and the result are in nanoseconds, while the rows
 * hold formatted text with a unit. The host keeps what the dialog reported when it ended, so a
 * test can tell whether OK really closed it.
 */
#include "dialogs/WaveTimeDialog.h"

#include "tests/dialogs/ScriptedHost.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

using D = WaveTimeDialog;
using Row = std::array<std::string, 4>;
const Row kEmptyRow{"", "", "", ""};

class WaveTimeDialogTest : public ::testing::Test {
protected:
    // The default is consistent in itself: 250000 samples of 100 nS make 25000000 nS, or 25 mS. A
    // test may call this repeatedly; each call replaces the dialog, so typed text and chosen
    // radios do not carry over, but the host and its recorded calls do.
    void Open(const WaveTimeInputs& inputs = {25000000, 100, 250000}) {
        dialog = std::make_unique<D>(host, inputs);
        dialog->Open();
    }
    Row RowTexts(int row) const {
        Row texts;
        for (int field = 0; field < 4; ++field) {
            // The four texts of a row have consecutive control ids starting at its kIdSettingRow
            // entry: total time, sampling time, sample count and error in percent.
            texts[field] = dialog->State(D::kIdSettingRow[row] + field).text;
        }
        return texts;
    }
    std::array<bool, 3> RadiosEnabled() const {
        return {dialog->State(D::kIdSettingRadio[0]).enabled,
                dialog->State(D::kIdSettingRadio[1]).enabled,
                dialog->State(D::kIdSettingRadio[2]).enabled};
    }
    std::array<bool, 3> RadiosChecked() const {
        return {dialog->State(D::kIdSettingRadio[0]).checked,
                dialog->State(D::kIdSettingRadio[1]).checked,
                dialog->State(D::kIdSettingRadio[2]).checked};
    }
    // The unit and the text arrive as two separate events, so between them the dialog holds the
    // new unit with the old text. Read its state only after both.
    void EnterTotal(const std::string& text, TimeUnit unit) {
        dialog->SelectionChanged(D::kIdTotalUnit, unit);
        dialog->TextChanged(D::kIdTotalTime, text);
    }
    // Three events in a row: the time and count pass through mixtures of old and new values, and
    // only the state after the last one is meaningful.
    void EnterSampling(const std::string& time, TimeUnit unit, const std::string& count) {
        dialog->SelectionChanged(D::kIdSamplingUnit, unit);
        dialog->TextChanged(D::kIdSamplingTime, time);
        dialog->TextChanged(D::kIdCount, count);
    }

    // Declared before the dialog so that it is destroyed after it; the dialog reports to this host
    // when it ends.
    test::ScriptedHost host;
    std::unique_ptr<D> dialog;
};

TEST_F(WaveTimeDialogTest, OpensInTimeInputWithTheInitialTimebase) {
    Open();
    EXPECT_EQ(dialog->Title(), "トータル時間の設定");
    EXPECT_EQ(dialog->State(D::kIdTotalTime).text, "25");
    EXPECT_EQ(dialog->State(D::kIdTotalUnit).selectedIndex, kUnitMs);
    EXPECT_EQ(dialog->State(D::kIdTotalUnit).items.size(), 6u);
    EXPECT_EQ(dialog->State(D::kIdSamplingTime).text, "100");
    EXPECT_EQ(dialog->State(D::kIdSamplingUnit).selectedIndex, kUnitNs);
    EXPECT_EQ(dialog->State(D::kIdSamplingUnit).items.size(), 3u);
    EXPECT_EQ(dialog->State(D::kIdCount).text, "250000");
    EXPECT_TRUE(dialog->State(D::kIdTimeInput).checked);
    EXPECT_FALSE(dialog->State(D::kIdSamplingInput).checked);
    EXPECT_TRUE(dialog->State(D::kIdTotalTime).enabled);
    EXPECT_TRUE(dialog->State(D::kIdTotalUnit).enabled);
    EXPECT_FALSE(dialog->State(D::kIdSamplingTime).enabled);
    EXPECT_FALSE(dialog->State(D::kIdSamplingUnit).enabled);
    EXPECT_FALSE(dialog->State(D::kIdCount).enabled);
    EXPECT_EQ(dialog->FocusControl(), D::kIdTotalTime);
    // 25 mS at 100 nS is exact: one row, preselected.
    EXPECT_EQ(RowTexts(0), (Row{"25 mS", "100 nS", "250000", "0.000000000 %"}));
    EXPECT_EQ(RowTexts(1), kEmptyRow);
    EXPECT_EQ(RowTexts(2), kEmptyRow);
    EXPECT_EQ(RadiosEnabled(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(RadiosChecked(), (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(dialog->State(D::kIdOk).enabled);
}

struct TotalCase {
    const char* text;
    TimeUnit unit;
    // A row expected to be unused is kEmptyRow; its empty first text also tells the loop that the
    // row's radio must be disabled.
    Row rows[3];
    // Index of the preselected row: row 0 when an exact setting exists, otherwise the first
    // neighbour in row 1.
    int checked;
};

TEST_F(WaveTimeDialogTest, TimeInputFillsTheSettingsRows) {
    // Row 0 is an exact setting, rows 1 and 2 the nearest totals below and above. For 26214500 nS,
    // 100 nS would need 262145 samples, one more than the 262144 that fit, so the neighbours use
    // 200 nS: 131072 samples give 26214400 nS and 131073 give 26214600 nS, each 100 nS off, or
    // 0.000381468 %. The exact row needs 500 nS, as 52429 * 500 is 26214500.
    const TotalCase cases[] = {
        {"30", kUnitMs, {{"30 mS", "200 nS", "150000", "0.000000000 %"}, kEmptyRow, kEmptyRow}, 0},
        {"26214500",
         kUnitNs,
         {{"26.2145 mS", "500 nS", "52429", "0.000000000 %"},
          {"26.2144 mS", "200 nS", "131072", "-0.000381468 %"},
          {"26.2146 mS", "200 nS", "131073", "0.000381468 %"}},
         0},
        // Below the minimum: clamped to 20 samples of 100 nS.
        {"1", kUnitNs, {{"2 uS", "100 nS", "20", "0.000000000 %"}, kEmptyRow, kEmptyRow}, 0},
        // An exact divisor exists only with a single sample: not offered.
        {"26.2147",
         kUnitMs,
         {kEmptyRow,
          {"26.2146 mS", "200 nS", "131073", "-0.000381465 %"},
          {"26.2148 mS", "200 nS", "131074", "0.000381465 %"}},
         1},
        // 90 S: exact at 360 uS, and the two neighbours at the smallest
        // sampling time that fits, 343.4 uS.
        {"1.5",
         kUnitMin,
         {{"90 S", "360 uS", "250000", "0.000000000 %"},
          {"89.999989 S", "343.4 uS", "262085", "-0.000012222 %"},
          {"90.0003324 S", "343.4 uS", "262086", "0.000369333 %"}},
         0},
        // A huge request in hours saturates instead of wrapping, so it
        // clamps to the longest waveform rather than the shortest.
        {"9999999999",
         kUnitHour,
         {{"109951.1627776 S", "419.4304 mS", "262144", "0.000000000 %"},
          {"109950.7695616 S", "419.4289 mS", "262144", "-0.000357628 %"},
          kEmptyRow},
         0},
        {"99999999999",
         kUnitS,
         {{"109951.1627776 S", "419.4304 mS", "262144", "0.000000000 %"},
          {"109950.7695616 S", "419.4289 mS", "262144", "-0.000357628 %"},
          kEmptyRow},
         0},
    };
    for (const TotalCase& c : cases) {
        // A fresh dialog for every case, so the preselected radio depends on this input alone and
        // not on the case before.
        Open();
        EnterTotal(c.text, c.unit);
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(dialog->InputValid());
        EXPECT_TRUE(dialog->State(D::kIdOk).enabled);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(RowTexts(row), c.rows[row]) << "row " << row;
            EXPECT_EQ(dialog->State(D::kIdSettingRadio[row]).enabled, !c.rows[row][0].empty());
            EXPECT_EQ(dialog->State(D::kIdSettingRadio[row]).checked, row == c.checked);
        }
    }
}

TEST_F(WaveTimeDialogTest, InvalidTextsClearTheRowsAndDisableOk) {
    // Text that is empty, not a number or written with an exponent is refused, and so is a missing
    // unit. A fraction is refused only where it does not come to whole nanoseconds: 1.5 fails in
    // nS but is accepted in minutes above.
    const std::pair<const char*, TimeUnit> cases[] = {
        {"", kUnitMs}, {"1.5", kUnitNs}, {"abc", kUnitS}, {"1e3", kUnitS}, {"5", kUnitNone}};
    for (const auto& [text, unit] : cases) {
        Open();
        EnterTotal(text, unit);
        SCOPED_TRACE(text);
        EXPECT_FALSE(dialog->InputValid());
        EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(RowTexts(row), kEmptyRow);
        }
        EXPECT_EQ(RadiosEnabled(), (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(RadiosChecked(), (std::array<bool, 3>{false, false, false}));
        // Clicking the disabled OK must do nothing. The host is shared by all cases of the loop,
        // so the count staying 0 covers the earlier cases too.
        dialog->Clicked(D::kIdOk);
        EXPECT_EQ(host.endCalls, 0);
        // The edit keeps what was typed.
        EXPECT_EQ(dialog->State(D::kIdTotalTime).text, text);
    }
}

TEST_F(WaveTimeDialogTest, SamplingInputSwapsTheEnabledFields) {
    Open();
    // Choosing the other input mode moves the focus to its first field as well as swapping which
    // fields are enabled, so the user can type at once.
    dialog->Clicked(D::kIdSamplingInput);
    EXPECT_EQ(dialog->Mode(), D::InputMode::Sampling);
    EXPECT_TRUE(dialog->State(D::kIdSamplingInput).checked);
    EXPECT_FALSE(dialog->State(D::kIdTimeInput).checked);
    EXPECT_FALSE(dialog->State(D::kIdTotalTime).enabled);
    EXPECT_FALSE(dialog->State(D::kIdTotalUnit).enabled);
    EXPECT_TRUE(dialog->State(D::kIdSamplingTime).enabled);
    EXPECT_TRUE(dialog->State(D::kIdSamplingUnit).enabled);
    EXPECT_TRUE(dialog->State(D::kIdCount).enabled);
    EXPECT_EQ(dialog->FocusControl(), D::kIdSamplingTime);

    // 150 nS lies between the usable sampling times 100 nS and 200 nS, so there is no exact row.
    // The request is 1000 * 150 nS = 150 uS; the neighbours of 100 uS and 200 uS are each 50 uS
    // away, a third of it. Row 1 is preselected as the first filled row.
    EnterSampling("150", kUnitNs, "1000");
    EXPECT_EQ(RowTexts(0), kEmptyRow);
    EXPECT_EQ(RowTexts(1), (Row{"100 uS", "100 nS", "1000", "-33.333333333 %"}));
    EXPECT_EQ(RowTexts(2), (Row{"200 uS", "200 nS", "1000", "33.333333333 %"}));
    EXPECT_EQ(RadiosEnabled(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(RadiosChecked(), (std::array<bool, 3>{false, true, false}));

    // The total time is ignored while sampling input is chosen.
    EnterTotal("", kUnitMs);
    EXPECT_TRUE(dialog->InputValid());

    // Back to time input: the total time counts again.
    dialog->Clicked(D::kIdTimeInput);
    // The empty total typed during sampling input was kept, not dropped, so switching back makes
    // the dialog invalid without another edit.
    EXPECT_FALSE(dialog->InputValid());
    EXPECT_TRUE(dialog->State(D::kIdTotalTime).enabled);
    EXPECT_FALSE(dialog->State(D::kIdCount).enabled);
}

TEST_F(WaveTimeDialogTest, SamplingInputClampsAndValidates) {
    Open();
    dialog->Clicked(D::kIdSamplingInput);
    // Both values are below their minimum and are raised to 100 nS and 20 samples, giving 2 uS.
    // The error is measured against the raised request, not the typed 250 nS, so it is zero.
    EnterSampling("50", kUnitNs, "5");
    EXPECT_EQ(RowTexts(0), (Row{"2 uS", "100 nS", "20", "0.000000000 %"}));
    EXPECT_EQ(RadiosEnabled(), (std::array<bool, 3>{true, false, false}));

    // The count is cut to the maximum of 262144, and 262144 samples of 1 mS make 262.144 S. Here
    // too the error is taken after the limit is applied.
    EnterSampling("1", kUnitMs, "300000");
    EXPECT_EQ(RowTexts(0), (Row{"262.144 S", "1 mS", "262144", "0.000000000 %"}));

    // 0.15 uS is a whole 150 nS, so the fraction is accepted and leads to the same lower neighbour
    // as 150 typed in nS.
    EnterSampling("0.15", kUnitUs, "1000");
    EXPECT_EQ(RowTexts(1)[1], "100 nS");

    // Either field can make the input invalid: a count that is fractional, missing or negative, or
    // a time that is missing, below one nanosecond or without a unit.
    const std::tuple<const char*, TimeUnit, const char*> invalid[] = {
        {"100", kUnitNs, "1.5"}, {"100", kUnitNs, ""},      {"", kUnitNs, "100"},
        {"0.1", kUnitNs, "100"}, {"100", kUnitNone, "100"}, {"100", kUnitNs, "-5"}};
    for (const auto& [time, unit, count] : invalid) {
        EnterSampling(time, unit, count);
        SCOPED_TRACE(std::string(time) + " / " + count);
        EXPECT_FALSE(dialog->InputValid());
        EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
        // Row 1 was filled by the valid input just before the loop, and the dialog is not
        // reopened, so the first case shows that old suggestions are really cleared.
        EXPECT_EQ(RowTexts(1), kEmptyRow);
        EXPECT_EQ(RadiosEnabled(), (std::array<bool, 3>{false, false, false}));
    }
}

TEST_F(WaveTimeDialogTest, OkHandsBackTheChosenRow) {
    Open();
    EnterTotal("26214500", kUnitNs);
    // A disabled radio cannot be chosen; an enabled one can.
    dialog->Clicked(D::kIdSettingRadio[2]);
    EXPECT_EQ(RadiosChecked(), (std::array<bool, 3>{false, false, true}));
    dialog->Clicked(D::kIdOk);
    ASSERT_EQ(host.result, DialogResult::Ok);
    // The result is the chosen row in plain numbers, not the typed total: 131073 samples of 200 nS
    // are 26214600 nS, while 26214500 was asked for.
    EXPECT_EQ(dialog->Result(), (TimebaseChoice{26214600, 200, 131073}));

    Open();
    // 25 mS has an exact setting only, so radio 1 is disabled and the click must leave row 0
    // chosen.
    dialog->Clicked(D::kIdSettingRadio[1]);
    EXPECT_EQ(RadiosChecked(), (std::array<bool, 3>{true, false, false}));
    dialog->Clicked(D::kIdOk);
    EXPECT_EQ(dialog->Result(), (TimebaseChoice{25000000, 100, 250000}));
}

TEST_F(WaveTimeDialogTest, OpensOnAnEmptyOrOddInitialTimebase) {
    // A document without a waveform yet has a zero timebase.
    Open({0, 0, 0});
    // The edit shows the zero as it was given, while the suggestion is already raised to the
    // shortest waveform, 20 samples of 100 nS.
    EXPECT_EQ(dialog->State(D::kIdTotalTime).text, "0");
    EXPECT_EQ(RowTexts(0), (Row{"2 uS", "100 nS", "20", "0.000000000 %"}));
    // A sampling time of seconds has no unit in its list: shown in mS.
    Open({2000, 2000000000, 20});
    // 2000000000 nS would read as 2 S in the total list, but the sampling list stops at mS, so it
    // becomes 2000 mS.
    EXPECT_EQ(dialog->State(D::kIdSamplingTime).text, "2000");
    EXPECT_EQ(dialog->State(D::kIdSamplingUnit).selectedIndex, kUnitMs);
}

} // namespace
} // namespace mrv
