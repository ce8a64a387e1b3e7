/*
 * Drives the time dialog through its control ids and checks the four result fields, the OK button
 * and the index it returns. The fixture opens a fresh dialog for each case on one shared host, and
 * the cases enter a reference, a unit and a text in that order. An entry is added to its reference
 * point, and the resulting position is shown relative to the start, the cursor, the time mark and
 * the end. Because the host outlives the dialogs, loops have to reset its count of end calls
 * themselves.
 */
#include "dialogs/GetTimeDialog.h"

#include "tests/dialogs/ScriptedHost.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

using D = GetTimeDialog;
using Fields = std::array<std::string, 4>;
// What the four fields show when the entered time has no valid position.
const Fields kEmptyFields{"", "", "", ""};

// 1000 samples of 100 nS (T = 100 uS), cursor at 30 uS, time mark at 70 uS.
GetTimeInputs CursorInputs() {
    GetTimeInputs in;
    in.caption = "カーソル位置の指定";
    in.timeMarkAllowed = true;
    in.samplingTime = 100;
    in.count = 1000;
    in.cursorIndex = 300;
    in.timeMarkIndex = 700;
    in.endAllowed = true;
    return in;
}

class GetTimeDialogTest : public ::testing::Test {
protected:
    void Open(const GetTimeInputs& inputs = CursorInputs()) {
        dialog = std::make_unique<D>(host, inputs);
        dialog->Open();
    }
    void Enter(const std::string& text, TimeUnit unit, TimeReference reference) {
        // The radio array is indexed by the enum value: start 0, cursor 1, time mark 2, end 3. The
        // result fields use the same order.
        dialog->Clicked(D::kIdReferenceRadio[static_cast<int>(reference)]);
        dialog->SelectionChanged(D::kIdUnit, unit);
        dialog->TextChanged(D::kIdTime, text);
    }
    Fields ResultFields() const {
        Fields f;
        for (int i = 0; i < 4; ++i) {
            f[i] = dialog->State(D::kIdResultField[i]).text;
        }
        return f;
    }

    // Declared before the dialog so that it is destroyed after it, since the dialog keeps
    // reporting to it.
    test::ScriptedHost host;
    std::unique_ptr<D> dialog;
};

TEST_F(GetTimeDialogTest, OpensWithNoUnitAndOkDisabled) {
    Open();
    EXPECT_EQ(dialog->Title(), "カーソル位置の指定");
    EXPECT_EQ(dialog->State(D::kIdUnit).selectedIndex, kUnitNone);
    EXPECT_EQ(dialog->State(D::kIdUnit).items, (std::vector<std::string>{"nS", "uS", "mS", "S"}));
    EXPECT_TRUE(dialog->State(D::kIdReferenceRadio[0]).checked);
    EXPECT_TRUE(dialog->State(D::kIdReferenceRadio[2]).enabled);
    EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
    EXPECT_EQ(ResultFields(), kEmptyFields);
    // Without a unit nothing typed is valid.
    dialog->TextChanged(D::kIdTime, "50");
    EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
    // A click on the disabled button must not end the dialog.
    dialog->Clicked(D::kIdOk);
    EXPECT_EQ(host.endCalls, 0);

    GetTimeInputs plain = CursorInputs();
    plain.caption.clear();
    Open(plain);
    EXPECT_EQ(dialog->Title(), "時間指定");
}

struct EntryCase {
    const char* text;
    TimeUnit unit;
    TimeReference reference;
    Fields fields; // empty when out of range
    int64_t index;
};

TEST_F(GetTimeDialogTest, EveryReferenceGivesTheSampleAtOrBeforeTheTime) {
    // 5.5 uS after the mark is 75.5 uS, or sample 755 at 100 nS each. 150 nS lies between samples
    // 1 and 2 and gives 1. 0.0001 S is the end itself, index 1000, which these inputs allow. 1.5
    // nS is refused although it lies in the range.
    const EntryCase cases[] = {
        {"50", kUnitUs, TimeReference::Start, {"50 uS", "20 uS", "-20 uS", "-50 uS"}, 500},
        {"-10", kUnitUs, TimeReference::End, {"90 uS", "60 uS", "20 uS", "-10 uS"}, 900},
        {"-30", kUnitUs, TimeReference::Cursor, {"0 nS", "-30 uS", "-70 uS", "-100 uS"}, 0},
        {"5.5",
         kUnitUs,
         TimeReference::TimeMark,
         {"75.5 uS", "45.5 uS", "5.5 uS", "-24.5 uS"},
         755},
        {"150",
         kUnitNs,
         TimeReference::Start,
         {"150 nS", "-29.85 uS", "-69.85 uS", "-99.85 uS"},
         1},
        {"0.0001", kUnitS, TimeReference::Start, {"100 uS", "70 uS", "30 uS", "0 nS"}, 1000},
        {"101", kUnitUs, TimeReference::Start, kEmptyFields, 0},
        {"-1", kUnitNs, TimeReference::Start, kEmptyFields, 0},
        {"1", kUnitNs, TimeReference::End, kEmptyFields, 0},
        {"1.5", kUnitNs, TimeReference::Start, kEmptyFields, 0},
        // Saturated at the 64-bit limit: must not wrap into the waveform.
        {"99999999999", kUnitS, TimeReference::End, kEmptyFields, 0},
    };
    for (const EntryCase& c : cases) {
        Open();
        Enter(c.text, c.unit, c.reference);
        SCOPED_TRACE(std::string(c.text) + " ref " + std::to_string(static_cast<int>(c.reference)));
        EXPECT_EQ(ResultFields(), c.fields);
        // An accepted entry fills at least the field for the start, so an empty first field marks
        // the refused cases.
        const bool valid = !c.fields[0].empty();
        EXPECT_EQ(dialog->State(D::kIdOk).enabled, valid);
        dialog->Clicked(D::kIdOk);
        EXPECT_EQ(host.endCalls, valid ? 1 : 0);
        if (valid) {
            EXPECT_EQ(host.result, DialogResult::Ok);
            EXPECT_EQ(dialog->ResultIndex(), c.index);
        }
        // The next dialog reports to the same host, so its end calls must count from zero.
        host.endCalls = 0;
    }
}

TEST_F(GetTimeDialogTest, TheEndItselfOnlyWhereTheCallerAllowsIt) {
    for (bool endAllowed : {true, false}) {
        GetTimeInputs in = CursorInputs();
        in.endAllowed = endAllowed;
        Open(in);
        Enter("0", kUnitNs, TimeReference::End);
        SCOPED_TRACE(endAllowed);
        // The position is shown either way; only OK differs.
        EXPECT_EQ(ResultFields()[0], "100 uS");
        EXPECT_EQ(dialog->State(D::kIdOk).enabled, endAllowed);
        dialog->Clicked(D::kIdOk);
        EXPECT_EQ(host.endCalls, endAllowed ? 1 : 0);
        if (endAllowed) {
            EXPECT_EQ(dialog->ResultIndex(), 1000);
        }
        // One sample earlier is always fine.
        dialog->TextChanged(D::kIdTime, "-100");
        // 100 nS before the end is 99.9 uS, the last sample, number 999.
        EXPECT_TRUE(dialog->State(D::kIdOk).enabled);
        host.endCalls = 0;
    }
}

TEST_F(GetTimeDialogTest, WithoutTheTimeMarkItsRadioAndFieldStayOut) {
    GetTimeInputs in = CursorInputs();
    in.caption = "タイムマーク位置の指定";
    in.timeMarkAllowed = false;
    in.endAllowed = false;
    Open(in);
    EXPECT_FALSE(dialog->State(D::kIdReferenceRadio[2]).enabled);
    Enter("10", kUnitUs, TimeReference::TimeMark);
    // The click on the disabled radio changed nothing.
    EXPECT_EQ(dialog->Reference(), TimeReference::Start);
    EXPECT_TRUE(dialog->State(D::kIdReferenceRadio[0]).checked);
    EXPECT_FALSE(dialog->State(D::kIdReferenceRadio[2]).checked);
    // The entry counts from the start: 10 - 30 gives -20 for the cursor and 10 - 100 gives -90 for
    // the end. The field of the mark stays empty.
    EXPECT_EQ(ResultFields(), (Fields{"10 uS", "-20 uS", "", "-90 uS"}));

    // Asked to start on the forbidden reference, it starts from the start.
    in.initialReference = TimeReference::TimeMark;
    Open(in);
    EXPECT_EQ(dialog->Reference(), TimeReference::Start);
}

TEST_F(GetTimeDialogTest, SwitchingTheReferenceRecomputes) {
    Open();
    Enter("10", kUnitUs, TimeReference::Start);
    EXPECT_EQ(ResultFields()[0], "10 uS");
    dialog->Clicked(D::kIdReferenceRadio[1]);
    EXPECT_EQ(ResultFields()[0], "40 uS");
    EXPECT_TRUE(dialog->State(D::kIdReferenceRadio[1]).checked);
    EXPECT_FALSE(dialog->State(D::kIdReferenceRadio[0]).checked);
    // 10 uS past the end is 110 uS, beyond the waveform, so the same text becomes invalid by the
    // switch alone.
    dialog->Clicked(D::kIdReferenceRadio[3]);
    EXPECT_EQ(ResultFields(), kEmptyFields);
    EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
    // Back at the start 10 uS would be valid again, so it is the missing unit that keeps OK
    // disabled.
    dialog->SelectionChanged(D::kIdUnit, kUnitNone);
    dialog->Clicked(D::kIdReferenceRadio[0]);
    EXPECT_FALSE(dialog->State(D::kIdOk).enabled);
}

} // namespace
} // namespace mrv
