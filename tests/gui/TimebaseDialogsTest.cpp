// The total time setup, total time change and time entry windows: typing
// into the real widgets, read-only result fields, focus, a full modal run
// ended by OK, Enter swallowed, and a picture of each.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/qt/CGetTimeDlg.h"
#include "dialogs/qt/CGetTimeDlgRunner.h"
#include "dialogs/qt/CWaveTimeChangeDlg.h"
#include "dialogs/qt/CWaveTimeDlg.h"
#include "dialogs/qt/CWaveTimeDlgRunner.h"

namespace mrv {
namespace {

// Gives null when the id has no widget or one that is not a line edit, so callers check before
// use.
QLineEdit* Edit(DialogWindow& w, int32_t id) {
    return qobject_cast<QLineEdit*>(w.ControlWidget(id));
}

// Replaces the text by editing: insert() emits textEdited, which setText() does not. A failed
// assertion leaves just this helper, and the calling test runs on.
void Type(DialogWindow& w, int32_t id, const char* text) {
    QLineEdit* edit = Edit(w, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->clear();
    edit->insert(QString::fromUtf8(text));
}

void ChooseUnit(DialogWindow& w, int32_t id, int index) {
    auto* combo = qobject_cast<QComboBox*>(w.ControlWidget(id));
    ASSERT_NE(combo, nullptr) << id;
    combo->setCurrentIndex(index);
}

QAbstractButton* Button(DialogWindow& w, int32_t id) {
    return qobject_cast<QAbstractButton*>(w.ControlWidget(id));
}

QString FieldText(DialogWindow& w, int32_t id) {
    QLineEdit* edit = Edit(w, id);
    // The placeholder turns a missing field into a readable mismatch instead of a null access.
    return edit ? edit->text() : QString("<missing>");
}

void SavePicture(DialogWindow& w, const char* name) {
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    // The window is shown and pending events are handled so that layout and painting are done
    // before the snapshot. It stays visible afterwards; callers hide it.
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.Snapshot().save(QString(MRV_SNAPSHOT_DIR "/") + name));
}

// Clicks a button of the active modal window once its event loop runs.
template <typename Window>
void ClickWhenShown(int32_t id, std::function<void(Window&)> before = {}) {
    // Has to be called before the modal run, whose event loop fires the timer. The id and the
    // callback are captured by value because this function has returned by then.
    QTimer::singleShot(0, [id, before] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        if (before) {
            before(*window);
        }
        QAbstractButton* button = Button(*window, id);
        ASSERT_NE(button, nullptr);
        // The callback may already have closed the window, in which case the button is left alone.
        if (window->isVisible() && button->isEnabled()) {
            button->click();
        }
        // If the button was disabled or did not end the dialog, rejecting it lets the modal run
        // return, so the test fails instead of hanging.
        if (window->isVisible()) {
            window->reject();
        }
    });
}

TEST(CWaveTimeDlgTest, TypingFillsTheSettingsTable) {
    // Total and sampling time in nanoseconds, then the count: 100 * 250000 = 25000000, shown as 25
    // in the total field.
    CWaveTimeDlg w({25000000, 100, 250000});
    w.Open();
    using D = WaveTimeDialog;
    EXPECT_EQ(w.windowTitle(), QString("トータル時間の設定"));
    EXPECT_EQ(FieldText(w, D::kIdTotalTime), QString("25"));
    EXPECT_FALSE(w.ControlWidget(D::kIdCount)->isEnabled());
    for (int32_t id = 1175; id <= 1186; ++id) {
        ASSERT_NE(Edit(w, id), nullptr) << id;
        EXPECT_TRUE(Edit(w, id)->isReadOnly()) << id;
    }

    Type(w, D::kIdTotalTime, "26214500");
    ChooseUnit(w, D::kIdTotalUnit, kUnitNs);
    EXPECT_EQ(FieldText(w, 1175), QString("26.2145 mS"));
    EXPECT_EQ(FieldText(w, 1176), QString("500 nS"));
    // 500 nS divides the total evenly, but 200 nS does not: 131072 samples fall 100 nS short and
    // 131073 overshoot by 100 nS. 100 / 26214500 is the 0.000381468 % expected next.
    EXPECT_EQ(FieldText(w, 1181), QString("131072"));
    EXPECT_EQ(FieldText(w, 1186), QString("0.000381468 %"));
    EXPECT_TRUE(Button(w, 1173)->isChecked());
    EXPECT_TRUE(Button(w, 1174)->isEnabled());
    EXPECT_TRUE(Button(w, D::kIdOk)->isEnabled());
    SavePicture(w, "CWaveTimeDlg.png");

    // Sampling input takes the focus to the sampling time.
    Button(w, D::kIdSamplingInput)->click();
    EXPECT_TRUE(w.ControlWidget(D::kIdCount)->isEnabled());
    EXPECT_FALSE(w.ControlWidget(D::kIdTotalTime)->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.ControlWidget(D::kIdSamplingTime));
    // A count must be whole, so this input clears the results and the selection and disables OK.
    Type(w, D::kIdCount, "1.5");
    EXPECT_FALSE(Button(w, D::kIdOk)->isEnabled());
    EXPECT_EQ(FieldText(w, 1175), QString(""));
    EXPECT_FALSE(Button(w, 1173)->isChecked());
    w.hide();
}

TEST(CWaveTimeDlgTest, OkReturnsTheChosenSettingAndEnterDoesNotEndIt) {
    CWaveTimeDlgRunner runner(nullptr);
    TimebaseChoice choice;
    ClickWhenShown<CWaveTimeDlg>(WaveTimeDialog::kIdOk, [](CWaveTimeDlg& w) {
        Type(w, WaveTimeDialog::kIdTotalTime, "26214500");
        ChooseUnit(w, WaveTimeDialog::kIdTotalUnit, kUnitNs);
        // Sent straight to the edit field that was just filled; the window must still be open for
        // the selection that follows.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.ControlWidget(WaveTimeDialog::kIdTotalTime), &enter);
        ASSERT_TRUE(w.isVisible());
        Button(w, 1174)->click();
    });
    ASSERT_TRUE(runner.RunWaveTime({25000000, 100, 250000}, choice));
    // Button 1174 stands for the overshooting setting: 200 * 131073 = 26214600, not the 26214500
    // typed.
    EXPECT_EQ(choice, (TimebaseChoice{26214600, 200, 131073}));

    // Closing without OK hands back nothing.
    ClickWhenShown<CWaveTimeDlg>(WaveTimeDialog::kIdOk, [](CWaveTimeDlg& w) { w.reject(); });
    EXPECT_FALSE(runner.RunWaveTime({25000000, 100, 250000}, choice));
}

TEST(CWaveTimeChangeDlgTest, TwoSettingsAndTheirRun) {
    CWaveTimeChangeDlg w({1000000, 1000, 1000});
    w.Open();
    using D = WaveTimeChangeDialog;
    EXPECT_EQ(w.windowTitle(), QString("トータル時間の変更"));
    EXPECT_EQ(w.focusWidget(), w.ControlWidget(D::kIdTotalTime));
    // At 1000 nS per sample this is 1000.5 samples, so the dialog offers 1000 and 1001. Each is
    // off by 0.5 / 1000.5, or 0.049975012 %, one below and one above.
    Type(w, D::kIdTotalTime, "1.0005");
    EXPECT_EQ(FieldText(w, 1175), QString("1 mS"));
    EXPECT_EQ(FieldText(w, 1178), QString("-0.049975012 %"));
    EXPECT_EQ(FieldText(w, 1179), QString("1.001 mS"));
    EXPECT_EQ(FieldText(w, 1182), QString("0.049975012 %"));
    EXPECT_TRUE(Edit(w, 1182)->isReadOnly());
    EXPECT_TRUE(Button(w, 1170)->isEnabled());
    SavePicture(w, "CWaveTimeChangeDlg.png");
    w.hide();

    CWaveTimeDlgRunner runner(nullptr);
    TimebaseChoice choice;
    ClickWhenShown<CWaveTimeChangeDlg>(D::kIdOk, [](CWaveTimeChangeDlg& dlg) {
        Type(dlg, D::kIdTotalTime, "1.0005");
        Button(dlg, 1170)->click();
    });
    ASSERT_TRUE(runner.RunWaveTimeChange({1000000, 1000, 1000}, choice));
    EXPECT_EQ(choice, (TimebaseChoice{1001000, 1000, 1001}));
}

// A record of 1000 samples at 100 nS lasts 100 uS, with the cursor at 30 uS and the time mark at
// 70 uS; the expected results below follow from these.
GetTimeInputs TimeMarkMove() {
    GetTimeInputs in;
    in.caption = "タイムマーク位置の指定";
    in.timeMarkAllowed = true;
    in.samplingTime = 100;
    in.count = 1000;
    in.cursorIndex = 300;
    in.timeMarkIndex = 700;
    in.endAllowed = false;
    return in;
}

TEST(CGetTimeDlgTest, ResultsPerReferenceAndTheEndRule) {
    CGetTimeDlg w(TimeMarkMove());
    w.Open();
    using D = GetTimeDialog;
    EXPECT_EQ(w.windowTitle(), QString("タイムマーク位置の指定"));
    EXPECT_EQ(qobject_cast<QComboBox*>(w.ControlWidget(D::kIdUnit))->currentIndex(), -1);
    EXPECT_FALSE(Button(w, D::kIdOk)->isEnabled());
    EXPECT_TRUE(Edit(w, 1106)->isReadOnly());

    Type(w, D::kIdTime, "50");
    EXPECT_FALSE(Button(w, D::kIdOk)->isEnabled()); // no unit yet
    ChooseUnit(w, D::kIdUnit, kUnitUs);
    // The same position seen from four references: 50 uS from the start, 50 - 30 = 20 from the
    // cursor, 50 - 70 = -20 from the time mark and 50 - 100 = -50 from the end.
    EXPECT_EQ(FieldText(w, 1098), QString("50 uS"));
    EXPECT_EQ(FieldText(w, 1099), QString("20 uS"));
    EXPECT_EQ(FieldText(w, 1100), QString("-20 uS"));
    EXPECT_EQ(FieldText(w, 1106), QString("-50 uS"));
    EXPECT_TRUE(Button(w, D::kIdOk)->isEnabled());
    SavePicture(w, "CGetTimeDlg.png");

    // The end itself is refused for the time mark.
    Button(w, 1105)->click();
    Type(w, D::kIdTime, "0");
    EXPECT_EQ(FieldText(w, 1098), QString("100 uS"));
    EXPECT_FALSE(Button(w, D::kIdOk)->isEnabled());
    w.hide();

    CGetTimeDlgRunner runner(nullptr);
    // Starts at a value that cannot be mistaken for a result.
    int64_t index = -1;
    ClickWhenShown<CGetTimeDlg>(D::kIdOk, [](CGetTimeDlg& dlg) {
        Button(dlg, 1105)->click();
        ChooseUnit(dlg, D::kIdUnit, kUnitUs);
        Type(dlg, D::kIdTime, "-10");
    });
    ASSERT_TRUE(runner.RunGetTime(TimeMarkMove(), index));
    // Button 1105 measures from the end: 100 - 10 = 90 uS, and at 100 nS per sample that is index
    // 900.
    EXPECT_EQ(index, 900);
}

} // namespace
} // namespace mrv
