// The formula dialog through the document: its checks and messages, the
// span it places, its combine and undo, and what it remembers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CSGEDoc.h"
#include "dialogs/FormulaDialog.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

using D = FormulaDialog;
using S = ShapeDialog;

// Runs the formula dialog's model over the document with a script for the user.
class FormulaRunner : public ShapeDialogRunner {
public:
    // Plays the user between Open and the check of the result. It has to be set before each run,
    // because calling an empty std::function throws.
    std::function<void(D&)> script;
    // Holds the messages and the result of the last run only, and stays readable after the dialog
    // itself is gone.
    test::ScriptedHost host;
    // Goes into each new dialog and is replaced only after an Ok, so a cancelled run leaves the
    // earlier memory as it was.
    FormulaSettings remembered;

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override {
        EXPECT_EQ(kind, ShapeDialogKind::Formula);
        // An Ok left over from the previous run would make a cancelled script look accepted
        // further down.
        host = {};
        D dialog(host, request, remembered);
        dialog.SetRect(S::kIdPreview, {10, 10, 200, 150});
        dialog.Open();
        script(dialog);
        // Without a combine that went through there is no result to hand over, so neither the
        // stored settings nor the memory may change.
        if (host.result != DialogResult::Ok) {
            return false;
        }
        dialog.StoreSettings(settings);
        remembered = dialog.Settings();
        result = dialog.Result();
        return true;
    }
};

// Edit start and span in microseconds, then the expression, then "作成".
void Type(D& d, const char* startUs, const char* periodUs, const std::string& expression) {
    // The units go first so that both numbers are typed with microseconds already chosen.
    d.SelectionChanged(S::kIdEditStartUnit, kUnitUs);
    d.TextChanged(S::kIdEditStart, startUs);
    d.SelectionChanged(S::kIdPeriodUnit, kUnitUs);
    d.TextChanged(S::kIdPeriod, periodUs);
    d.TextChanged(D::kIdExpression, expression);
    d.Clicked(S::kIdCreate);
}

class FormulaDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
        doc->SetShapeDialogRunner(&runner);
    }
    // Returns true only when the script ended the dialog with Ok. The start and end members then
    // hold the placed span in samples.
    bool Run(std::function<void(D&)> script) {
        runner.script = std::move(script);
        return doc->RunShapeDialog(ShapeDialogKind::Formula, 0, start, end);
    }
    std::vector<double> Samples() const {
        return {doc->Samples(), doc->Samples() + doc->SampleCount()};
    }

    std::unique_ptr<CSGEDoc> doc;
    FormulaRunner runner;
    uint32_t start = 0;
    uint32_t end = 0;
};

TEST_F(FormulaDialogTest, CombinesTheSpanReadsThePresentSamplesAndUndoes) {
    ASSERT_TRUE(Run([](D& d) {
        // i counts samples, so the ramp runs from 0 at i = 0 to 0.999 at i = 999.
        Type(d, "0", "1000", "0.001*i");
        d.Clicked(S::kIdReplace);
    }));
    const std::vector<double> ramp = Samples();
    EXPECT_EQ(ramp[0], 0.0);
    EXPECT_EQ(ramp[999], 0.999);

    // v is the waveform where the span goes, and clipped at its end.
    ASSERT_TRUE(Run([](D& d) {
        // 300 uS from 900 uS would end at 1200 uS, but the waveform stops at 1000 uS, so only 100
        // samples can change.
        Type(d, "900", "300", "v*0.5 + 1");
        EXPECT_TRUE(d.PreviewCurrent());
        d.Clicked(S::kIdAdd);
    }));
    // The reported span is the one typed, not the clipped one: the end is 1200 although the last
    // sample is 999.
    EXPECT_EQ(start, 900u);
    EXPECT_EQ(end, 1200u);
    std::vector<double> expected = ramp;
    for (uint32_t k = 900; k < 1000; ++k) {
        // Sample 900 holds 0.9, so the expression gives 1.45 there and adding it makes 2.35.
        expected[k] = ramp[k] + (ramp[k] * 0.5 + 1);
    }
    EXPECT_EQ(Samples(), expected);
    // The span is remembered in nanoseconds and unclipped, next to the unit it was typed in.
    EXPECT_EQ(runner.remembered, (FormulaSettings{"v*0.5 + 1", 300'000, kUnitUs}));

    int32_t kind = 0;
    // One undo takes back the second combine alone, so the ramp of the first run has to reappear.
    ASSERT_TRUE(doc->Undo(kind));
    EXPECT_EQ(Samples(), ramp);
}

TEST_F(FormulaDialogTest, ABadExpressionIsMarkedAndCreateSaysWhereAndWhy) {
    EXPECT_FALSE(Run([](D& d) {
        Type(d, "0", "100", "t");
        ASSERT_TRUE(d.PreviewCurrent());
        // The mark follows the typing at once, while Create stays enabled because clicking it is
        // what brings up the explanation.
        d.TextChanged(D::kIdExpression, "sin(t");
        EXPECT_TRUE(d.State(D::kIdExpressionMark).visible);
        EXPECT_TRUE(d.State(S::kIdCreate).enabled);
        d.Clicked(S::kIdCreate);
        EXPECT_FALSE(d.PreviewShown());
        EXPECT_FALSE(d.State(S::kIdReplace).enabled);
        d.TextChanged(D::kIdExpression, "sin(t)");
        EXPECT_FALSE(d.State(D::kIdExpressionMark).visible);
    }));
    ASSERT_EQ(runner.host.messages.size(), 1u);
    // Positions count from 1. The text has five characters, so the missing bracket is reported at
    // the sixth place, just past its end.
    EXPECT_EQ(runner.host.LastMessage(),
              "数式が正しくありません。\n6 文字目: 閉じ括弧 \")\" が足りません");
}

TEST_F(FormulaDialogTest, AValueThatIsNotANumberNamesItsFirstTimeAndWritesNothing) {
    const std::vector<double> before = Samples();
    EXPECT_FALSE(Run([](D& d) {
        Type(d, "0", "100", "t");
        // A valid preview comes first, so the checks below prove that the failed Create takes it
        // away.
        ASSERT_TRUE(d.PreviewCurrent());
        // The divisor is zero at 40 uS, which is sample 40 with samples of 1 uS.
        d.TextChanged(D::kIdExpression, "1/(t - 40u)");
        d.Clicked(S::kIdCreate);
        EXPECT_FALSE(d.PreviewShown());
        EXPECT_FALSE(d.State(S::kIdReplace).enabled);
        // A stray click on the disabled button must write nothing either, which the comparison of
        // the samples confirms.
        d.Clicked(S::kIdReplace);
    }));
    EXPECT_EQ(runner.host.LastMessage(),
              "数式の値が数値になりません。\n最初の位置: t = 40 uS（i = 40）");
    EXPECT_EQ(Samples(), before);
}

TEST_F(FormulaDialogTest, MovingTheEditStartStalesOnlyASpanThatReadsTheWaveform) {
    struct Case {
        const char* expression;
        bool staysCurrent;
    };
    // The sine depends on the place within the span alone, while v is read at the edit start, so
    // moving that makes the computed values outdated.
    for (const Case c : {Case{"sin(2*pi*x)", true}, Case{"v + 1", false}}) {
        Run([&](D& d) {
            Type(d, "0", "100", c.expression);
            ASSERT_TRUE(d.PreviewCurrent());
            d.TextChanged(S::kIdEditStart, "10");
            EXPECT_EQ(d.PreviewCurrent(), c.staysCurrent) << c.expression;
            EXPECT_EQ(d.State(S::kIdAdd).enabled, c.staysCurrent) << c.expression;
        });
    }
}

TEST_F(FormulaDialogTest, OpensWithWhatItRemembers) {
    // 250'000 nanoseconds have to come back as 250 in the remembered unit, and the line break
    // inside the expression has to survive.
    runner.remembered = {"saw(4*x)\n* 2", 250'000, kUnitUs};
    Run([](D& d) {
        EXPECT_EQ(d.Title(), "数式");
        EXPECT_EQ(d.State(D::kIdExpression).text, "saw(4*x)\n* 2");
        EXPECT_EQ(d.State(D::kIdExpression).maxLength, 1024);
        EXPECT_EQ(d.State(S::kIdPeriod).text, "250");
        EXPECT_EQ(d.State(S::kIdPeriodUnit).selectedIndex, kUnitUs);
        EXPECT_FALSE(d.State(D::kIdExpressionMark).visible);
    });
}

} // namespace
} // namespace mrv
