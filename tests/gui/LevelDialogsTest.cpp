// The DC, ramp, exponential and noise dialogs' windows over a real document:
// typed through "作成" and "置換", with a picture of each.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/CSGEDoc.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogUnits.h"
#include "gui/DialogWindow.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

using namespace test;

// Each test gets a document of its own with 1000 samples of 1 us and the runner that opens the
// real windows. A test hands its typing to RunTyped, which drives the dialog from inside the
// window hook, and then compares the document's samples and remembered settings with what was
// typed.
class LevelDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
        doc->SetShapeDialogRunner(&runner);
    }
    // The hook is set through a free function and outlives the fixture, while RunTyped's lambda
    // refers to locals that are gone once it returns. Clearing it keeps a later dialog from
    // calling into them.
    void TearDown() override { SetShapeWindowHook(nullptr); }

    // Runs `kind` with `fill` typing its fields, then checks the title,
    // presses "作成", takes the picture and presses "置換"; true on OK.
    bool RunTyped(ShapeDialogKind kind, const char* title, const char* picture,
                  const std::function<void(DialogWindow&)>& fill) {
        // Shows that the hook was reached; otherwise a window that did not open would skip the
        // checks inside without a failure.
        bool ran = false;
        // Runs while RunShapeDialog below is waiting for the window. A failed ASSERT in here
        // leaves just this lambda, not the test.
        SetShapeWindowHook([&](DialogWindow& w) {
            ran = true;
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(title));
            // "置換" (1018) stays off until "作成" (1125) has built a waveform to put in.
            EXPECT_FALSE(Button(w, 1018)->isEnabled());
            Choose(w, 1038, 1); // uS
            // 500 us is 500 samples, half the document, so sample 500 is the first that must stay
            // as it was.
            Type(w, 1005, "500");
            fill(w);
            // Whatever a test typed wrongly on purpose in `fill`, it must have corrected by now:
            // no mark may be left here and "作成" must be on.
            EXPECT_FALSE(MarkShown(w, 1095));
            EXPECT_FALSE(MarkShown(w, 1091));
            ASSERT_TRUE(Button(w, 1125)->isEnabled());
            Button(w, 1125)->click();
            ASSERT_TRUE(Button(w, 1018)->isEnabled());
            // The span that was built, in milliseconds: 500 us from the start reads 0 to 0.5.
            EXPECT_EQ(TextOf(w, 1022), QString("0 mS"));
            EXPECT_EQ(TextOf(w, 1023), QString("0.5 mS"));
            QDir().mkpath(MRV_SNAPSHOT_DIR);
            EXPECT_TRUE(w.Snapshot().save(QString(MRV_SNAPSHOT_DIR "/") + picture));
            Button(w, 1018)->click();
        });
        uint32_t start = 0;
        uint32_t end = 0;
        const bool ok = doc->RunShapeDialog(kind, 0, start, end);
        EXPECT_TRUE(ran);
        EXPECT_EQ(start, 0u);
        // The end is one past the last replaced sample; without OK both results keep their 0.
        EXPECT_EQ(end, ok ? 500u : 0u);
        return ok;
    }

    std::unique_ptr<CSGEDoc> doc;
    QtShapeDialogRunner runner;
};

TEST_F(LevelDialogsTest, DcLevelReplacesTheSpan) {
    ASSERT_TRUE(RunTyped(ShapeDialogKind::Dc, "直流波形の作成", "CDcDlg.png", [](DialogWindow& w) {
        // Text that is no number must bring up the mark and lock "作成"; the valid number typed next
        // has to undo both.
        Type(w, 1002, "x");
        EXPECT_TRUE(MarkShown(w, 1093));
        EXPECT_FALSE(Button(w, 1125)->isEnabled());
        Type(w, 1002, "12.5"); // beyond the preview's range, still accepted
        EXPECT_FALSE(MarkShown(w, 1093));
        const DialogUnits units(w.font());
        // Positions are given in dialog units and converted with the window's own font, so the
        // check does not depend on the pixel size of that font.
        EXPECT_EQ(w.ControlWidget(1002)->geometry(), units.ToPixels(57, 132, 50, 12));
        EXPECT_EQ(w.ControlWidget(1125)->geometry(), units.ToPixels(57, 154, 50, 14));
    }));
    const double* s = doc->Samples();
    EXPECT_EQ(s[0], 12.5);
    EXPECT_EQ(s[499], 12.5);
    EXPECT_EQ(s[500], 0.0);
    // The unary plus makes a plain value of the field, so the macro does not bind a reference to
    // the field itself.
    EXPECT_EQ(+doc->GetDialogSettings().dc.level, 12.5);
    EXPECT_EQ(+doc->GetDialogSettings().dc.periodUnit, kUnitUs);
}

TEST_F(LevelDialogsTest, RampRisesTowardsTheFinalValue) {
    ASSERT_TRUE(
        RunTyped(ShapeDialogKind::Ramp, "ランプ波形の作成", "CRampDlg.png", [](DialogWindow& w) {
            // Both remembered levels are 0: equal, so both marked.
            EXPECT_TRUE(MarkShown(w, 1134));
            EXPECT_TRUE(MarkShown(w, 1132));
            Type(w, 1035, "-5");
            Type(w, 1036, "5");
            EXPECT_FALSE(MarkShown(w, 1134));
            EXPECT_FALSE(MarkShown(w, 1132));
            const DialogUnits units(w.font());
            EXPECT_EQ(w.ControlWidget(1036)->geometry(), units.ToPixels(57, 148, 50, 12));
            EXPECT_EQ(w.ControlWidget(1125)->geometry(), units.ToPixels(57, 170, 50, 14));
        }));
    const double* s = doc->Samples();
    EXPECT_EQ(s[0], -5.0);
    // Sample i is -5 + 10 * i / 500: 0 at 250 and 4.98 at 499. The final value 5 would fall on
    // sample 500, outside the span.
    EXPECT_NEAR(s[250], 0.0, 1e-12);
    EXPECT_NEAR(s[499], 5.0 - 10.0 / 500, 1e-12);
    EXPECT_EQ(s[500], 0.0);
    EXPECT_EQ(+doc->GetDialogSettings().ramp.finalValue, 5.0);
}

TEST_F(LevelDialogsTest, ExponentialApproachesTheFinalValue) {
    ASSERT_TRUE(
        RunTyped(ShapeDialogKind::Exp, "指数関数波形の作成", "CExpDlg.png", [](DialogWindow& w) {
            Type(w, 1035, "-8");
            Type(w, 1036, "8");
            EXPECT_TRUE(MarkShown(w, 1135)); // no tau yet
            EXPECT_FALSE(Button(w, 1125)->isEnabled());
            Choose(w, 1009, 1); // uS
            Type(w, 1007, "100");
            EXPECT_FALSE(MarkShown(w, 1135));
            const DialogUnits units(w.font());
            // Just the corner is compared; the list's size is not held to the 26 by 51 units.
            EXPECT_EQ(w.ControlWidget(1009)->geometry().topLeft(),
                      units.ToPixels(111, 164, 26, 51).topLeft());
        }));
    const double* s = doc->Samples();
    EXPECT_EQ(s[0], -8.0);
    // Sample i is 8 - 16 * exp(-i / 100): -8 at the start and about 2.114 after one time constant
    // of 100 samples.
    EXPECT_NEAR(s[100], 8.0 - 16.0 * std::exp(-1.0), 1e-9);
    EXPECT_EQ(s[500], 0.0);
    const ExpSettings kept = doc->GetDialogSettings().exp;
    // The 100 typed as uS is kept as 100'000, that is in nanoseconds, with the chosen unit beside
    // it.
    EXPECT_EQ(+kept.timeConstant, 100'000);
    EXPECT_EQ(+kept.timeConstantUnit, kUnitUs);
}

TEST_F(LevelDialogsTest, NoiseAmplitudeInPeakToPeak) {
    ASSERT_TRUE(RunTyped(ShapeDialogKind::Noise, "ランダムノイズの作成", "CNoiseDlg.png",
                         [](DialogWindow& w) {
                             EXPECT_TRUE(MarkShown(w, 1133)); // 0 mV rms remembered
                             // The read-out shows the unit that was not chosen: p-p while rms is
                             // entered, and rms after the switch below.
                             EXPECT_EQ(TextOf(w, 1164), QString("mV p-p"));
                             Choose(w, 1007, 1); // mV p-p
                             Type(w, 1001, "3300");
                             EXPECT_FALSE(MarkShown(w, 1133));
                             // 3300 mV p-p over 500 mV rms is a factor of 6.6; the settings then
                             // keep 0.5, in volts.
                             EXPECT_EQ(TextOf(w, 1163), QString("500.000"));
                             EXPECT_EQ(TextOf(w, 1164), QString("mV rms"));
                             // A read-out to select and copy from, not to type in.
                             auto* converted = qobject_cast<QLineEdit*>(w.ControlWidget(1163));
                             ASSERT_NE(converted, nullptr);
                             EXPECT_TRUE(converted->isEnabled());
                             EXPECT_TRUE(converted->isReadOnly());
                             converted->selectAll();
                             EXPECT_EQ(converted->selectedText(), QString("500.000"));
                             EXPECT_EQ(w.ControlWidget(1162), nullptr); // no sketch
                         }));
    const double* s = doc->Samples();
    double squares = 0.0;
    for (int i = 0; i < 500; ++i) {
        squares += s[i] * s[i];
    }
    // The samples are random, so their rms over the 500 replaced ones is held to 0.5 within a wide
    // 0.1 instead of an exact value.
    EXPECT_NEAR(std::sqrt(squares / 500), 0.5, 0.1);
    EXPECT_EQ(s[500], 0.0);
    EXPECT_DOUBLE_EQ(+doc->GetDialogSettings().noise.sigma, 0.5);
}

} // namespace
} // namespace mrv
