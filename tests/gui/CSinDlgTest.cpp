// The sine dialog's window over a real document: typing, "作成", "置換",
// the keys that must not (Enter) and must (Esc) end it, and a picture.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>

#include "core/CSGEDoc.h"
#include "dialogs/qt/CSinDlg.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogUnits.h"
#include "gui/DialogWindow.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

using test::Button;
using test::Choose;
using test::Type;

// Delivers the press straight to the target before returning, without needing keyboard focus. Qt
// offers a key the target ignores to its parent, so a key sent to a field can still reach the
// dialog.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Each test installs a hook that receives the dialog's window and works it while RunShapeDialog is
// in progress; the document is checked after that call returns.
class CSinDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
        doc->SetShapeDialogRunner(&runner);
    }
    // The hook captures locals of the test by reference, so it must not stay installed beyond it.
    // TearDown also runs when an ASSERT ends the test early.
    void TearDown() override { SetShapeWindowHook(nullptr); }

    std::unique_ptr<CSGEDoc> doc;
    QtShapeDialogRunner runner;
};

TEST_F(CSinDlgTest, TypedSineIsCreatedAndReplacesTheSamples) {
    bool ran = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        // Proves that the hook was called; otherwise its checks could be skipped unnoticed.
        ran = true;
        EXPECT_EQ(w.windowTitle(), QString("正弦波の作成"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.ControlWidget(1000))->text(), QString("0"));
        EXPECT_FALSE(Button(w, 1125)->isEnabled());
        EXPECT_FALSE(w.ControlWidget(1091)->isHidden()); // period still empty

        Choose(w, 1038, 2); // mS
        Type(w, 1005, "1");
        Choose(w, 1014, 1); // uS; t0 takes it too
        Type(w, 1013, "250");
        Type(w, 1015, "62.5");
        // 62.5 us of a 250 us period is a quarter cycle, and a delay shows as negative phase: -360
        // * 62.5 / 250 = -90.
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.ControlWidget(1168))->text(), QString("-90.000"));
        EXPECT_EQ(qobject_cast<QComboBox*>(w.ControlWidget(1016))->currentIndex(), 1);
        Type(w, 1001, "12");
        Type(w, 1002, "1");
        Type(w, 1024, "3");
        for (int32_t mark : {1095, 1091, 1120, 1121, 1171, 1122, 1093, 1123}) {
            EXPECT_TRUE(w.ControlWidget(mark)->isHidden()) << mark;
        }
        ASSERT_TRUE(Button(w, 1125)->isEnabled());
        // Replacing becomes possible only once a shape has been created from the typed values.
        EXPECT_FALSE(Button(w, 1018)->isEnabled());
        Button(w, 1125)->click();
        ASSERT_TRUE(Button(w, 1018)->isEnabled());
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1022))->text(), QString("0 mS"));
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1023))->text(), QString("1 mS"));

        // Laid out in dialog units of the dialog's font.
        const DialogUnits units(w.font());
        EXPECT_EQ(w.ControlWidget(1013)->geometry(), units.ToPixels(57, 132, 50, 12));

        // Saving an image does not create missing directories.
        QDir().mkpath(MRV_SNAPSHOT_DIR);
        EXPECT_TRUE(w.Snapshot().save(MRV_SNAPSHOT_DIR "/CSinDlg.png"));
        // This click ends the dialog with success, so everything that needs the window comes
        // before it.
        Button(w, 1018)->click();
    });

    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
    ASSERT_TRUE(ran);
    EXPECT_EQ(start, 0u);
    // 1 ms at 1 us per sample is 1000 samples, and the end is exclusive.
    EXPECT_EQ(end, 1000u);
    const double* s = doc->Samples();
    // Index 0 is the trough, 1 - 12 = -11, and 125 the crest, 1 + 12 = 13; 749 is the last sample
    // of the third cycle.
    for (int i : {0, 30, 125, 200, 749}) {
        // A quarter cycle of delay: the sine starts at its trough.
        const double expected = 1.0 + 12.0 * std::sin(2 * M_PI * (i - 62.5) / 250.0);
        EXPECT_NEAR(s[i], expected, 1e-9) << i;
    }
    // Three cycles of 250 samples fill 0 to 749 of the 1000 replaced.
    for (int i = 750; i < 1000; ++i) {
        ASSERT_EQ(s[i], 0.0) << i; // three cycles, then zeros
    }
    // The record is packed: fields are read by value (+), never bound by reference.
    const SineSettings& kept = doc->GetDialogSettings().sine;
    // Times are kept as whole nanoseconds, so the typed 62.5 us is stored without loss as 62'500.
    EXPECT_EQ(+kept.cycle, 250'000);
    EXPECT_EQ(+kept.delay, 62'500);
    EXPECT_EQ(+kept.repeatCount, 3u);
}

TEST_F(CSinDlgTest, EnterDoesNothingAndEscCancels) {
    bool stillOpenAfterEnter = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        QWidget* edit = w.ControlWidget(1005);
        PressKey(edit, Qt::Key_Return);
        // Return and the keypad's Enter are separate key codes; one goes to a field, the other to
        // the window itself.
        PressKey(&w, Qt::Key_Enter);
        // Visibility is checked too, because a result of 0 is also what a cancelled dialog has.
        stillOpenAfterEnter = w.isVisible() && w.result() == 0;
        PressKey(edit, Qt::Key_Escape);
    });
    uint32_t start = 0;
    uint32_t end = 0;
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
    EXPECT_TRUE(stillOpenAfterEnter);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CSinDlgTest, CloseBoxCancels) {
    // Closing the window must count as a cancel: the call returns false and leaves nothing to
    // undo.
    SetShapeWindowHook([](DialogWindow& w) { w.close(); });
    uint32_t start = 0;
    uint32_t end = 0;
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
    EXPECT_FALSE(doc->UndoAvailable());
}

} // namespace
} // namespace mrv
