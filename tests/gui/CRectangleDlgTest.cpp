// The pulse dialog's window over a real document: the start given as a time
// and then as a voltage, "作成", "置換" and a picture.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/CSGEDoc.h"
#include "dialogs/qt/CRectangleDlg.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogUnits.h"
#include "gui/DialogWindow.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

QLineEdit* Edit(DialogWindow& w, int32_t id) {
    return qobject_cast<QLineEdit*>(w.ControlWidget(id));
}

using test::Button;
using test::Choose;
using test::Type;

// The trapezoid typed below: 20 us up from -2 V to 8 V, 30 us at 8 V,
// 20 us down, 30 us at -2 V; tau in us within the cycle.
double PulseAt(int tau) {
    if (tau < 20)
        return -2.0 + 10.0 * tau / 20.0;
    if (tau < 50)
        return 8.0;
    if (tau < 70)
        return 8.0 - 10.0 * (tau - 50) / 20.0;
    return -2.0;
}

TEST(CRectangleDlgTest, TypedPulseIsCreatedAndReplacesTheSamples) {
    auto doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
    QtShapeDialogRunner runner;
    doc->SetShapeDialogRunner(&runner);

    bool ran = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle(), QString("矩形波の作成"));
        EXPECT_EQ(Edit(w, 1000)->text(), QString("0.1")); // the cursor, in mS
        EXPECT_FALSE(Button(w, 1125)->isEnabled());
        EXPECT_TRUE(Button(w, 1165)->isChecked());
        EXPECT_FALSE(Edit(w, 1153)->isEnabled());

        Choose(w, 1038, 1); // uS
        Type(w, 1005, "500");
        Choose(w, 1026, 1); // uS; t0, t2, t3 and t4 take it too
        EXPECT_EQ(qobject_cast<QComboBox*>(w.ControlWidget(1036))->currentIndex(), 1);
        Type(w, 1028, "20");
        Type(w, 1033, "30");
        Type(w, 1039, "20");
        Type(w, 1035, "30");
        Type(w, 1151, "8");
        Type(w, 1155, "-2");
        Type(w, 1015, "10");
        EXPECT_EQ(Edit(w, 1153)->text(), QString("3.000")); // half-way up
        Type(w, 1024, "3");
        ASSERT_TRUE(Button(w, 1125)->isEnabled());

        // Equal levels mark both fields.
        Type(w, 1155, "8");
        EXPECT_FALSE(w.ControlWidget(1150)->isHidden());
        EXPECT_FALSE(w.ControlWidget(1154)->isHidden());
        EXPECT_FALSE(Button(w, 1125)->isEnabled());
        Type(w, 1155, "-2");

        // The start as the top of the rising edge.
        Button(w, 1166)->click();
        EXPECT_FALSE(Edit(w, 1015)->isEnabled());
        EXPECT_TRUE(Edit(w, 1153)->isEnabled());
        Type(w, 1153, "8");
        EXPECT_EQ(Edit(w, 1015)->text(), QString("20"));
        for (int32_t mark : {1095, 1091, 1127, 1128, 1130, 1129, 1150, 1154, 1121, 1134, 1123}) {
            EXPECT_TRUE(w.ControlWidget(mark)->isHidden()) << mark;
        }
        ASSERT_TRUE(Button(w, 1125)->isEnabled());
        EXPECT_FALSE(Button(w, 1018)->isEnabled());
        Button(w, 1125)->click();
        ASSERT_TRUE(Button(w, 1018)->isEnabled());
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1022))->text(), QString("0.1 mS"));
        EXPECT_EQ(qobject_cast<QLabel*>(w.ControlWidget(1023))->text(), QString("0.6 mS"));

        const DialogUnits units(w.font());
        EXPECT_EQ(w.ControlWidget(1153)->geometry(), units.ToPixels(57, 244, 50, 12));
        EXPECT_EQ(Button(w, 1125)->geometry(), units.ToPixels(57, 282, 50, 14));

        QDir().mkpath(MRV_SNAPSHOT_DIR);
        EXPECT_TRUE(w.Snapshot().save(MRV_SNAPSHOT_DIR "/CRectangleDlg.png"));
        Button(w, 1018)->click();
    });

    uint32_t start = 0;
    uint32_t end = 0;
    const bool ok = doc->RunShapeDialog(ShapeDialogKind::Pulse, 100, start, end);
    SetShapeWindowHook(nullptr);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ran);
    EXPECT_EQ(start, 100u);
    EXPECT_EQ(end, 600u);
    const double* s = doc->Samples();
    for (int i = 0; i < 500; ++i) {
        // Three cycles from 20 us into the cycle, then zeros.
        const double expected = i < 300 ? PulseAt((i + 20) % 100) : 0.0;
        ASSERT_DOUBLE_EQ(s[100 + i], expected) << i;
    }
    // The record is packed: fields are read by value (+), never bound by reference.
    const PulseSettings& kept = doc->GetDialogSettings().pulse;
    EXPECT_EQ(+kept.mode, 1);
    EXPECT_EQ(+kept.startTime, 20'000);
    EXPECT_EQ(+kept.startLevel, 8.0);
    EXPECT_EQ(+kept.riseTime, 20'000);
    EXPECT_EQ(+kept.lowTimeUnit, kUnitUs);
    EXPECT_EQ(+kept.repeatCount, 3u);
}

} // namespace
} // namespace mrv
