// The document runs the sine dialog through its runner and commits the edit.
#include <gtest/gtest.h>

#include <functional>

#include "core/CSGEDoc.h"
#include "dialogs/ShapeDialogFactory.h"
#include "dialogs/SineDialog.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

// Runs the model the factory makes, with a script in place of the user.
class ScriptedRunner : public ShapeDialogRunner {
public:
    // Must be set before a run that gets past Open(), because calling an empty std::function
    // throws.
    std::function<void(ShapeDialog&)> script;
    // The result is not cleared between runs. A second run on the same runner would find the old
    // one and skip its script, so each test runs one dialog.
    test::ScriptedHost host;

    // Returns true just when the dialog ended with Ok. On the other paths settings and result are
    // left as the caller passed them, which is how a cancelled dialog changes nothing.
    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override {
        std::unique_ptr<ShapeDialog> dialog = MakeShapeDialog(kind, host, request, settings);
        if (!dialog) {
            return false;
        }
        dialog->SetRect(ShapeDialog::kIdPreview, {10, 10, 200, 150});
        dialog->Open();
        // Open() can end the dialog by itself, for instance when its buffer cannot be allocated,
        // and then there is nothing left to script.
        if (!host.result) {
            script(*dialog);
        }
        if (host.result != DialogResult::Ok) {
            return false;
        }
        dialog->StoreSettings(settings);
        result = dialog->Result();
        return true;
    }
};

// Two 20 us cycles fill the 40 us period, which is 40 samples at 1 us. The closing click on create
// matters, because the combine buttons need a current preview.
void TypeSine(ShapeDialog& d) {
    using D = SineDialog;
    d.SelectionChanged(D::kIdPeriodUnit, kUnitUs);
    d.TextChanged(D::kIdPeriod, "40");
    d.SelectionChanged(D::kIdCycleUnit, kUnitUs);
    d.TextChanged(D::kIdCycle, "20");
    d.TextChanged(D::kIdDelay, "0");
    d.TextChanged(D::kIdAmplitude, "5");
    d.TextChanged(D::kIdOffset, "0");
    d.TextChanged(D::kIdRepeat, "2");
    d.Clicked(D::kIdCreate);
}

class RunShapeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
        doc->SetShapeDialogRunner(&runner);
    }
    std::unique_ptr<CSGEDoc> doc;
    ScriptedRunner runner;
};

TEST_F(RunShapeDialogTest, CombineCommitsSamplesSettingsAndSpan) {
    runner.script = [](ShapeDialog& d) {
        TypeSine(d);
        d.Clicked(ShapeDialog::kIdReplace);
    };
    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Sine, 100, start, end));
    EXPECT_EQ(start, 100u);
    // 100 + 40 samples: the end is exclusive, and the last sample of the span is 139.
    EXPECT_EQ(end, 140u);
    const double* s = doc->Samples();
    EXPECT_EQ(s[99], 0.0);
    EXPECT_NEAR(s[105], 5.0, 1e-12); // a quarter of the 20 us cycle
    // Three quarters of a cycle is 15 samples, the negative peak. Sample 125 is one whole cycle
    // after 105.
    EXPECT_NEAR(s[115], -5.0, 1e-12);
    EXPECT_NEAR(s[125], 5.0, 1e-12);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->UndoAvailable());
    // The record is packed: fields are read by value (+), never bound by reference.
    const SineSettings& kept = doc->GetDialogSettings().sine;
    EXPECT_EQ(+kept.period, 40'000);
    EXPECT_EQ(+kept.cycle, 20'000);
    EXPECT_EQ(+kept.repeatCount, 2u);
    EXPECT_EQ(+kept.cycleUnit, kUnitUs);
}

TEST_F(RunShapeDialogTest, CancelAtEditStartQuestionThenEscChangesNothing) {
    runner.host.answers.push_back(MessageAnswer::Cancel);
    runner.script = [this](ShapeDialog& d) {
        TypeSine(d);
        d.SelectionChanged(ShapeDialog::kIdEditStartUnit, kUnitNs);
        // 2500 ns is two and a half samples, so combining has to ask before it moves the start to
        // a whole sample.
        d.TextChanged(ShapeDialog::kIdEditStart, "2500");
        d.Clicked(ShapeDialog::kIdAdd);              // asks, and is cancelled
        // The cancelled question leaves the dialog open, so the script has to end it; this result
        // makes Run() return false.
        runner.host.EndDialog(DialogResult::Cancel); // then Esc
    };
    uint32_t start = 7;
    uint32_t end = 7;
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
    ASSERT_EQ(runner.host.messages.size(), 1u);
    EXPECT_EQ(runner.host.messages[0].buttons, MessageButtons::OkCancel);
    for (uint32_t i = 0; i < doc->SampleCount(); ++i) {
        ASSERT_EQ(doc->Samples()[i], 0.0) << i;
    }
    EXPECT_FALSE(doc->IsModified());
    // Still the initial 0, although 40 us was typed and created: settings are stored after an Ok
    // and not before.
    EXPECT_EQ(+doc->GetDialogSettings().sine.period, 0);
}

} // namespace
} // namespace mrv
