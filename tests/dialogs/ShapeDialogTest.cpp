// The common shape dialog model, driven through a minimal one-field dialog
// whose generator can be made to fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/NumericText.h"
#include "dialogs/ShapeDialog.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using test::ScriptedHost;

// Exercises the behaviour that shape dialogs share, through LevelDialog, whose span is one
// constant value. Typed texts and unit choices set the fields, create calls Generate() to fill a
// span and show its preview, and a combine button merges that span into the fixture's samples from
// the edit start and ends the dialog. Tests observe control states, the samples, and the messages,
// redraws and result that ScriptedHost records. Times must be set before Open(), and a span must
// be created before a combine button does anything.
constexpr int32_t kIdLevel = 1001;
constexpr int32_t kIdLevelMark = 1122;

// A constant level: valid when it parses.
class LevelDialog : public ShapeDialog {
public:
    using ShapeDialog::ShapeDialog;

    // Takes effect at the next create, so a test can first make a good preview and then have the
    // following attempt fail.
    bool failGenerate = false;
    // Must be set between construction and opening to have an effect in the missing memory test.
    bool failAllocation = false;
    int generated = 0;

    std::string Title() const override { return "test"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Dc; }
    void StoreSettings(DialogSettings& settings) const override {
        settings.dc = {Period(), PeriodUnit(), level_};
    }

protected:
    std::string MemoryMessage() const override { return "no memory"; }
    void ShowFields() override { ShowVoltsField(kIdLevel, level_); }
    // Parses straight into level_, which Generate() and StoreSettings() read, and shows the mark
    // exactly when the text does not parse.
    bool CheckFields() override {
        const bool ok = ParseRealText(Text(kIdLevel), level_);
        ShowMark(kIdLevelMark, !ok);
        return ok;
    }
    // The same parse as in CheckFields(), but without touching the mark.
    bool ParseFields() override { return ParseRealText(Text(kIdLevel), level_); }
    // Writes one value per sampling step: a period of 100'000 ns at 1'000 ns gives 100 values. A
    // forced failure returns before the span is touched.
    bool Generate(double* span) override {
        ++generated;
        if (failGenerate) {
            return false;
        }
        std::fill_n(span, Period() / SamplingTime(), level_);
        return true;
    }
    void BuildSketch(SketchCanvas&, double*) override {}
    bool HasSketch() const override { return false; }
    std::unique_ptr<double[]> AllocateBuffer() override {
        return failAllocation ? nullptr : ShapeDialog::AllocateBuffer();
    }

private:
    double level_ = 0.0;
};

// The whole preview control. A redraw covers this rectangle, while the curve is kept one pixel
// inside it.
const Rect kPreview{100, 40, 403, 249};

class ShapeDialogTest : public ::testing::Test {
protected:
    // 1 ms of 1 us samples unless a test changes it before Open().
    TimeValue totalTime = 1'000'000;
    uint32_t dt = 1'000;
    TimeValue proposedStart = 0;
    std::vector<double> samples = std::vector<double>(kMaxSamples, 0.5);
    ScriptedHost host;
    std::unique_ptr<LevelDialog> dialog;

    // The defaults stand for a dialog never used before: no period and no unit chosen. Calling it
    // again replaces the dialog but keeps the host and the samples, so a test that loops must
    // reset those itself when earlier results would disturb it.
    void Open(TimeValue period = 0, TimeUnit periodUnit = kUnitNone) {
        ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = static_cast<uint32_t>(totalTime / dt);
        request.totalTime = totalTime;
        request.samplingTime = dt;
        request.proposedStart = proposedStart;
        dialog = std::make_unique<LevelDialog>(host, request, period, periodUnit);
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->Open();
    }
    const ControlState& S(int32_t id) const { return dialog->State(id); }
    void Type(int32_t id, const std::string& text) { dialog->TextChanged(id, text); }
    // Reads the replace button as the sign for combining in general.
    bool CombineEnabled() const { return S(ShapeDialog::kIdReplace).enabled; }
    // A 100 us span of 2 V, created.
    void CreateSpan() {
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
        Type(ShapeDialog::kIdPeriod, "100");
        Type(kIdLevel, "2");
        dialog->Clicked(ShapeDialog::kIdCreate);
    }
};

TEST_F(ShapeDialogTest, OpenShowsRememberedValuesInTheirUnits) {
    proposedStart = 250'000;
    Open(20'000, kUnitUs);
    EXPECT_EQ(dialog->DisplayUnit(), kUnitMs); // T = 1 ms
    EXPECT_EQ(S(ShapeDialog::kIdEditStart).text, "0.25");
    // The unit's value is also its index in the list, so the order of the items checked next must
    // match the order of the units.
    EXPECT_EQ(S(ShapeDialog::kIdEditStartUnit).selectedIndex, kUnitMs);
    EXPECT_EQ(S(ShapeDialog::kIdEditStartUnit).items,
              (std::vector<std::string>{"nS", "uS", "mS", "S"}));
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "20");
    EXPECT_EQ(S(ShapeDialog::kIdPeriodUnit).selectedIndex, kUnitUs);
    EXPECT_EQ(S(kIdLevel).text, "0.000");
    EXPECT_FALSE(S(ShapeDialog::kIdEditStartMark).visible);
    EXPECT_FALSE(S(ShapeDialog::kIdPeriodMark).visible);
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    // The fields are valid, but combining also needs a created span.
    EXPECT_FALSE(CombineEnabled());
    EXPECT_EQ(S(ShapeDialog::kIdStartTime).text, "0.25 mS");
    // Start plus period in the display unit: 0.25 mS + 20 us = 0.27 mS.
    EXPECT_EQ(S(ShapeDialog::kIdEndTime).text, "0.27 mS");
    EXPECT_FALSE(dialog->PreviewShown());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ShapeDialogTest, NeverChosenUnitLeavesFieldEmptyAndInvalid) {
    Open();
    EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, "");
    EXPECT_EQ(S(ShapeDialog::kIdPeriodUnit).selectedIndex, kUnitNone);
    EXPECT_TRUE(S(ShapeDialog::kIdPeriodMark).visible);
    EXPECT_FALSE(S(ShapeDialog::kIdCreate).enabled);
    // A missing period blanks the start time as well as the end time.
    EXPECT_EQ(S(ShapeDialog::kIdStartTime).text, "");
    EXPECT_EQ(S(ShapeDialog::kIdEndTime).text, "");
}

TEST_F(ShapeDialogTest, EditStartAndPeriodLimits) {
    Open(100'000, kUnitUs);
    struct Case {
        int32_t id;
        const char* text;
        bool valid;
    };
    // dt = 1 us, T = 1 ms; edit start is in mS, the period in uS.
    const Case cases[] = {
        {ShapeDialog::kIdEditStart, "0", true},
        {ShapeDialog::kIdEditStart, "0.999", true},
        {ShapeDialog::kIdEditStart, "1", false},
        {ShapeDialog::kIdEditStart, "-0.001", false},
        {ShapeDialog::kIdEditStart, "1e-3", false},
        {ShapeDialog::kIdEditStart, "", false},
        {ShapeDialog::kIdEditStart, "0.0000001", false}, // below 1 ns
        {ShapeDialog::kIdPeriod, "1", true},
        {ShapeDialog::kIdPeriod, "0.999", false},
        {ShapeDialog::kIdPeriod, "1000", true},
        {ShapeDialog::kIdPeriod, "1000.001", false},
        {ShapeDialog::kIdPeriod, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(c.id, c.text);
        const int32_t mark = c.id == ShapeDialog::kIdEditStart ? ShapeDialog::kIdEditStartMark
                                                               : ShapeDialog::kIdPeriodMark;
        EXPECT_EQ(S(mark).visible, !c.valid);
        if (c.id == ShapeDialog::kIdPeriod) {
            // "作成" needs the period, never the edit start.
            EXPECT_EQ(S(ShapeDialog::kIdCreate).enabled, c.valid);
        }
        // Puts a valid value back, so that each case is judged with the other field in order.
        Type(c.id, c.id == ShapeDialog::kIdEditStart ? "0" : "100");
    }
    // 5 mS lies beyond T: the start time goes blank, but creating stays possible because the span
    // does not depend on where it will be placed.
    Type(ShapeDialog::kIdEditStart, "5");
    EXPECT_TRUE(S(ShapeDialog::kIdCreate).enabled);
    EXPECT_EQ(S(ShapeDialog::kIdStartTime).text, "");
}

TEST_F(ShapeDialogTest, CreateShowsCurrentPreviewAndEnablesCombine) {
    Open();
    CreateSpan();
    EXPECT_TRUE(dialog->PreviewShown());
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(CombineEnabled());
    // 100 us at 1 us per sample.
    EXPECT_EQ(dialog->SpanSampleCount(), 100u);
    EXPECT_EQ(dialog->PreviewEnvelope().Area(), kPreview.Inset(1));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.redraws.empty());
}

TEST_F(ShapeDialogTest, PeriodSnapsDownWithMessage) {
    struct Case {
        uint32_t dt;
        TimeUnit unit;
        const char* typed;
        const char* shown;
        TimeValue period;
        const char* lastLine;
    };
    // In the second case 1.00005 mS is 1'000'050 ns, which is cut to the multiple of 100 ns below
    // it, 1'000'000.
    const Case cases[] = {
        {1'000, kUnitUs, "1.5", "1", 1'000, "1.5 uS　→　1 uS"},
        {100, kUnitMs, "1.00005", "1", 1'000'000, "1.00005 mS　→　1 mS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up in the host, so a fresh one is needed for the count of exactly one to
        // hold in each case.
        host = ScriptedHost{};
        dt = c.dt;
        // T is raised to 10 ms, so both typed periods are within the limits and only the snapping
        // is at work.
        totalTime = 10'000'000;
        Open();
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, c.unit);
        Type(ShapeDialog::kIdPeriod, c.typed);
        dialog->Clicked(ShapeDialog::kIdCreate);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text,
                  std::string("サンプリング時間の整数倍にするため、[期間] を調節します。\n\n") +
                      c.lastLine);
        // Just a notice: the period is adjusted without a choice, and its field is rewritten. The
        // edit start, by contrast, asks with OkCancel.
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(S(ShapeDialog::kIdPeriod).text, c.shown);
        EXPECT_EQ(dialog->Period(), c.period);
        EXPECT_TRUE(dialog->PreviewCurrent());
    }
}

TEST_F(ShapeDialogTest, FailedCreateRemovesEarlierPreview) {
    Open();
    CreateSpan();
    ASSERT_TRUE(dialog->PreviewCurrent());
    // Set after a successful create, so there is an earlier preview to lose. It is removed
    // altogether, not merely made stale.
    dialog->failGenerate = true;
    dialog->Clicked(ShapeDialog::kIdCreate);
    EXPECT_EQ(host.LastMessage(), "パラメータが不正です");
    EXPECT_FALSE(dialog->PreviewShown());
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_FALSE(CombineEnabled());
}

TEST_F(ShapeDialogTest, FieldChangeMakesPreviewStaleButEditStartDoesNot) {
    Open();
    CreateSpan();
    // Forgets the redraws caused by creating, so the later check for an empty list covers the edit
    // start changes alone.
    host.redraws.clear();

    Type(ShapeDialog::kIdEditStart, "0.5");
    // A start of half a sample is still within range, so combining stays enabled; the adjustment
    // waits for the click.
    dialog->SelectionChanged(ShapeDialog::kIdEditStartUnit, kUnitUs); // 0.5 us: not whole
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_TRUE(CombineEnabled());
    // 1000 us equals T. Combining is disabled because of the position, while the span itself
    // remains current.
    Type(ShapeDialog::kIdEditStart, "1000"); // T: beyond the last sample
    EXPECT_TRUE(dialog->PreviewCurrent());
    EXPECT_FALSE(CombineEnabled());
    Type(ShapeDialog::kIdEditStart, "3");
    EXPECT_TRUE(CombineEnabled());
    EXPECT_TRUE(host.redraws.empty());

    // The level shapes the span, so the old preview stays on show but no longer counts as current,
    // and its area is redrawn once.
    Type(kIdLevel, "3");
    EXPECT_TRUE(dialog->PreviewShown());
    EXPECT_FALSE(dialog->PreviewCurrent());
    EXPECT_FALSE(CombineEnabled());
    EXPECT_EQ(host.redraws.size(), 1u);
    EXPECT_EQ(host.redraws[0], kPreview);

    dialog->Clicked(ShapeDialog::kIdCreate);
    EXPECT_TRUE(dialog->PreviewCurrent());
    // Each pass changes one period control and expects a stale preview. The create in between
    // makes it current again: 50 us is a valid period, so the change to 50 ns starts from a
    // current preview.
    for (int32_t id : {ShapeDialog::kIdPeriod, ShapeDialog::kIdPeriodUnit}) {
        if (id == ShapeDialog::kIdPeriod) {
            Type(id, "50");
        } else {
            dialog->SelectionChanged(id, kUnitNs);
        }
        EXPECT_FALSE(dialog->PreviewCurrent()) << id;
        dialog->Clicked(ShapeDialog::kIdCreate);
    }
}

TEST_F(ShapeDialogTest, RepeatedNotificationsAreIgnored) {
    Open();
    CreateSpan();
    // The shell echoing the dialog's own texts back changes nothing.
    Type(kIdLevel, "2");
    // Choosing the unit that is already selected is no change either, so the span remains current.
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitUs);
    EXPECT_TRUE(dialog->PreviewCurrent());
}

TEST_F(ShapeDialogTest, ReplaceWritesSpanAndEndsWithOk) {
    proposedStart = 10'000;
    Open();
    CreateSpan();
    dialog->Clicked(ShapeDialog::kIdReplace);
    EXPECT_EQ(host.result, DialogResult::Ok);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(samples[9], 0.5);
    // A start of 10'000 ns is sample 10, and the 100 samples of the span end at 109. The
    // neighbours 9 and 110 keep 0.5.
    EXPECT_EQ(samples[10], 2.0);
    EXPECT_EQ(samples[109], 2.0);
    EXPECT_EQ(samples[110], 0.5);
    EXPECT_EQ(dialog->Result().startTime, 10'000);
    EXPECT_EQ(dialog->Result().span, 100'000);
}

TEST_F(ShapeDialogTest, CombineModes) {
    // The waveform holds 0.5 and the span 2: 0.5 + 2, 0.5 - 2 and 0.5 * 2. Subtracting takes the
    // span from the waveform, not the other way round.
    const struct {
        int32_t button;
        double expected;
    } cases[] = {{ShapeDialog::kIdAdd, 2.5},
                 {ShapeDialog::kIdSubtract, -1.5},
                 {ShapeDialog::kIdMultiply, 1.0}};
    for (const auto& c : cases) {
        // Combining writes into the shared buffer, so each case needs the 0.5 level restored
        // first.
        std::fill(samples.begin(), samples.end(), 0.5);
        host = ScriptedHost{};
        Open();
        CreateSpan();
        dialog->Clicked(c.button);
        EXPECT_EQ(samples[0], c.expected) << c.button;
        EXPECT_EQ(samples[100], 0.5) << c.button;
    }
}

TEST_F(ShapeDialogTest, EditStartSnapAsksAndCancelKeepsEverything) {
    Open();
    CreateSpan();
    dialog->SelectionChanged(ShapeDialog::kIdEditStartUnit, kUnitUs);
    Type(ShapeDialog::kIdEditStart, "2.5");
    // The answer has to be queued before the click, because ShowMessage() takes it during the call
    // and falls back to Ok when the queue is empty.
    host.answers.push_back(MessageAnswer::Cancel);
    dialog->Clicked(ShapeDialog::kIdReplace);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "サンプリング時間の整数倍にするため、[編集開始] を調節します。\n\n2.5 uS　→　2 uS");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::OkCancel);
    // Cancel returns to the open dialog with the samples untouched and the span still current, so
    // the same click can be tried again.
    EXPECT_FALSE(host.result.has_value());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](double v) { return v == 0.5; }));
    EXPECT_TRUE(CombineEnabled());

    host.answers.push_back(MessageAnswer::Ok);
    dialog->Clicked(ShapeDialog::kIdReplace);
    EXPECT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[1], 0.5);
    // 2.5 us was lowered to 2 us, so the 100 samples run from 2 to 101.
    EXPECT_EQ(samples[2], 2.0);
    EXPECT_EQ(samples[101], 2.0);
    EXPECT_EQ(samples[102], 0.5);
    EXPECT_EQ(S(ShapeDialog::kIdEditStart).text, "2.5"); // not rewritten
}

TEST_F(ShapeDialogTest, CombineIsClippedAtTheEnd) {
    Open();
    dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, kUnitMs);
    Type(ShapeDialog::kIdPeriod, "1"); // the whole waveform
    Type(kIdLevel, "7");
    dialog->Clicked(ShapeDialog::kIdCreate);
    dialog->SelectionChanged(ShapeDialog::kIdEditStartUnit, kUnitUs);
    Type(ShapeDialog::kIdEditStart, "999"); // T - dt
    // The shown end is the plain sum 0.999 + 1 mS, even though it lies past T; clipping happens in
    // the samples only.
    EXPECT_EQ(S(ShapeDialog::kIdEndTime).text, "1.999 mS");
    dialog->Clicked(ShapeDialog::kIdAdd);
    EXPECT_EQ(host.result, DialogResult::Ok);
    EXPECT_EQ(samples[998], 0.5);
    // One of the span's 1000 values fits before the end: 0.5 + 7.
    EXPECT_EQ(samples[999], 7.5);
    EXPECT_EQ(samples[1000], 0.5); // past the waveform's end
}

TEST_F(ShapeDialogTest, DisabledCombineDoesNothing) {
    Open();
    CreateSpan();
    Type(kIdLevel, "3"); // stale
    // The click is delivered although the button is disabled, so this shows that the model itself
    // refuses it.
    dialog->Clicked(ShapeDialog::kIdReplace);
    EXPECT_FALSE(host.result.has_value());
    EXPECT_EQ(samples[0], 0.5);
}

TEST_F(ShapeDialogTest, MissingMemoryEndsWithCancel) {
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.totalTime = totalTime;
    request.samplingTime = dt;
    // Built by hand, because the fixture's Open() constructs and opens in one go and leaves no
    // moment to set failAllocation.
    LevelDialog failing(host, request, 0, kUnitNone);
    failing.failAllocation = true;
    failing.Open();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "no memory");
    // The message is followed by an end with Cancel, so a dialog without its buffer does not stay
    // open.
    EXPECT_EQ(host.result, DialogResult::Cancel);
}

} // namespace
} // namespace mrv
