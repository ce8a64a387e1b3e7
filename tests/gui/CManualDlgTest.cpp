// The modification dialog's window over a real document: copy a span,
// amplify it, draw on it with the mouse and put it back elsewhere with
// "置換", with a picture.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CSGEDoc.h"
#include "dialogs/qt/CManualDlg.h"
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

// A left-button event at a point of the window, sent to whatever lies there.
void SendMouse(DialogWindow& w, QEvent::Type type, QPoint at) {
    // childAt() finds the visible child under the point, so the event meets the same widget a real
    // click would, label or preview. It gives null where no child lies, and ASSERT can return
    // early here because the function is void.
    QWidget* target = w.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&w, at);
    // Qt's convention: a move names no button of its own but reports the left one as held, while a
    // release names the left button and reports none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(CManualDlgTest, CopyAmplifyDrawAndReplaceElsewhere) {
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
    QtShapeDialogRunner runner;
    doc->SetShapeDialogRunner(&runner);
    for (int i = 0; i < 1'000; ++i) {
        doc->Samples()[i] = 8.0 * std::sin(i * 0.02);
    }
    // Taken before the dialog writes, as the reference both for the copied span and for the
    // samples that must stay as they were.
    const std::vector<double> before(doc->Samples(), doc->Samples() + 1'000);

    // The stroke: a level line from column 50 to 150 of the preview's inner
    // rectangle, 200 samples over its width.
    int64_t first = 0;
    // The callback fills these from the real size of the preview, which depends on the font, and
    // the check after the dialog reads them.
    int64_t last = 0;
    double level = 0.0;
    bool ran = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("波形の修正"));
        EXPECT_FALSE(Button(w, 1018)->isEnabled());
        EXPECT_FALSE(Button(w, 1145)->isEnabled());
        EXPECT_EQ(w.ControlWidget(1125), nullptr); // no "作成"
        Choose(w, 1138, 1);                        // uS
        // Start 100 uS and length 200 uS take samples 100 to 299, which the two labels below show
        // as 0.1 mS and 0.3 mS.
        Type(w, 1137, "100");
        Choose(w, 1038, 1);
        Type(w, 1005, "200");
        ASSERT_TRUE(Button(w, 1034)->isEnabled());
        Button(w, 1034)->click();
        EXPECT_EQ(Button(w, 1034)->text(), QString::fromUtf8("再コピー"));
        // Once the copy is made its start and length are locked, so the fields keep describing the
        // samples being edited.
        EXPECT_FALSE(w.ControlWidget(1005)->isEnabled());
        EXPECT_FALSE(w.ControlWidget(1137)->isEnabled());
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1025))->text(), QString("0.1 mS"));
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1024))->text(), QString("0.3 mS"));

        Button(w, 1142)->click(); // "増幅"
        // Choosing to amplify opens the factor's field only; the shift's field stays off.
        EXPECT_TRUE(w.ControlWidget(1008)->isEnabled());
        EXPECT_FALSE(w.ControlWidget(1009)->isEnabled());
        Type(w, 1008, "0.5");
        ASSERT_TRUE(Button(w, 1145)->isEnabled());
        Button(w, 1145)->click();
        // Applying the operation also clears the choice, so a second press cannot amplify twice
        // unnoticed. The remembered operation of -1 at the end comes from this.
        EXPECT_FALSE(Button(w, 1142)->isChecked());
        EXPECT_FALSE(w.ControlWidget(1008)->isEnabled());

        const DialogUnits units(w.font());
        // The preview's place is given in dialog units and turned into pixels with the window's
        // font; one pixel is then taken off each side to get inside its frame.
        const QRect inner = units.ToPixels(163, 48, 303, 209).adjusted(1, 1, -1, -1);
        // Samples per pixel column. For a width of 250 this is 0.8, so columns 50 and 150 fall on
        // samples 40 and 120 after rounding.
        const double f = 200.0 / inner.width();
        first = static_cast<int64_t>(f * 50 + 0.5);
        last = static_cast<int64_t>(f * 150 + 0.5);
        const int32_t y = inner.top() + inner.height() / 4;
        // The top row stands for 11 and the bottom row for -11. With a height of 201 the rows span
        // 200 pixels, y lies 50 below the top, and the level is 11 - 50 / (200 / 22) = 5.5.
        level = 11.0 - (y - inner.top()) / ((inner.bottom() - inner.top()) / 22.0);
        // Press and move share one y, so each sample the stroke passes must get the same level.
        SendMouse(w, QEvent::MouseButtonPress, {inner.left() + 50, y});
        SendMouse(w, QEvent::MouseMove, {inner.left() + 150, y});
        SendMouse(w, QEvent::MouseButtonRelease, {inner.left() + 150, y});

        // 1e999 is beyond the range of a double, so the mark appears, yet "置換" must stay enabled
        // because the shift is not in use.
        Type(w, 1009, "1e999"); // the shift's text, even while its edit is off
        EXPECT_FALSE(w.ControlWidget(1096)->isHidden());
        // 0.5 mS is sample 500, so the 200 copied samples go to 500 up to, but not including, 700.
        Type(w, 1000, "0.5"); // mS
        ASSERT_TRUE(Button(w, 1018)->isEnabled());
        QDir().mkpath(MRV_SNAPSHOT_DIR);
        EXPECT_TRUE(w.Snapshot().save(QString(MRV_SNAPSHOT_DIR "/CManualDlg.png")));
        Button(w, 1018)->click();
    });
    uint32_t start = 0;
    uint32_t end = 0;
    const bool ok = doc->RunShapeDialog(ShapeDialogKind::Modify, 100, start, end);
    // The hook holds references to this test's locals, so it goes before the ASSERTs that could
    // end the test early.
    SetShapeWindowHook(nullptr);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(ok);
    // The start comes from the field in the window, not from the 100 passed to RunShapeDialog.
    EXPECT_EQ(start, 500u);
    EXPECT_EQ(end, 700u);
    // Without a stroke of some length the loop below would hardly test the drawing.
    ASSERT_LT(first, last);
    const double* s = doc->Samples();
    for (int i = 0; i < 1'000; ++i) {
        double expect = before[i];
        if (i >= 500 && i < 700) {
            const int j = i - 500;
            // The stroke was drawn after amplifying, so it replaces the halved copy. With one
            // sample per column, i = 560 gives j = 60 and the level, while i = 660 gives j = 160
            // and half of before[260].
            expect = j >= first && j <= last ? level : 0.5 * before[100 + j];
        }
        // Exact equality is meant: halving a double of this size loses nothing, and the level
        // above is computed to match to the last bit.
        ASSERT_EQ(s[i], expect) << i;
    }
    const ModifySettings& remembered = doc->GetDialogSettings().modify;
    // The unary plus makes a temporary value, so EXPECT_EQ does not bind a reference to the field
    // itself.
    EXPECT_EQ(+remembered.period, 200'000);
    EXPECT_EQ(+remembered.periodUnit, kUnitUs);
    EXPECT_EQ(+remembered.factor, 0.5);
    EXPECT_EQ(+remembered.operation, -1);
}

// The copy's times above the preview and the span's times below it lie in
// the band around the preview where a press still draws.
TEST(CManualDlgTest, APressOverTheLabelsBesideThePreviewDraws) {
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(1'000, 1'000));
    QtShapeDialogRunner runner;
    doc->SetShapeDialogRunner(&runner);
    bool ran = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        ran = true;
        Choose(w, 1138, 1);
        Type(w, 1137, "0");
        Choose(w, 1038, 1);
        Type(w, 1005, "200");
        Button(w, 1034)->click();
        const DialogUnits units(w.font());
        const QRect inner = units.ToPixels(163, 48, 303, 209).adjusted(1, 1, -1, -1);
        // The first point lies 8 pixels above the preview, the second 14 below it. The two ASSERTs
        // make sure that labels really cover them, since otherwise the presses would not test what
        // is meant.
        const QPoint overCopyStart(inner.left(), inner.top() - 8);
        const QPoint overEndTime(inner.right() - 10, inner.bottom() + 14);
        ASSERT_TRUE(w.ControlWidget(1025)->geometry().contains(overCopyStart));
        ASSERT_TRUE(w.ControlWidget(1023)->geometry().contains(overEndTime));
        // Press and release without a move: each point is a stroke of its own.
        for (const QPoint at : {overCopyStart, overEndTime}) {
            SendMouse(w, QEvent::MouseButtonPress, at);
            SendMouse(w, QEvent::MouseButtonRelease, at);
        }
        // The copy was taken from 0 and goes back to 0, so an index in the copy is also the index
        // in the document.
        Type(w, 1000, "0");
        Button(w, 1018)->click();
    });
    uint32_t start = 0;
    uint32_t end = 0;
    const bool ok = doc->RunShapeDialog(ShapeDialogKind::Modify, 0, start, end);
    SetShapeWindowHook(nullptr);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(ok);
    const double* s = doc->Samples();
    // The left column is sample 0, and a row above the top maps to a level beyond 11, which is not
    // clamped.
    EXPECT_GT(s[0], 11.0); // a point above the preview's top row
    // Which sample the second press hits depends on the preview's width, so the last ten are
    // searched. At a width of 250, column 239 times 0.8 gives sample 191.
    EXPECT_LT(*std::min_element(s + 190, s + 200), -11.0);
}

} // namespace
} // namespace mrv
