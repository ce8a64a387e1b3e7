// The window "出力の確認" from the main window's menu: it shows the check of
// the waveform, follows edits, moves the cursor to a clamped stretch, and the
// seam fix from the menu clears the seam; pictures for a person to look at.
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "dialogs/WaveTimeRunner.h"
#include "output/qt/COutputCheckWnd.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

class OneMillisecond : public WaveTimeRunner {
public:
    bool RunWaveTime(const WaveTimeInputs&, TimebaseChoice& choice) override {
        choice = {1'000'000, 1'000, 1'000};
        return true;
    }
    bool RunWaveTimeChange(const WaveTimeChangeInputs&, TimebaseChoice&) override { return false; }
};

QString FigureOf(COutputCheckWnd& window, const char* label) {
    for (QFormLayout* form : window.findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* name = form->itemAt(row, QFormLayout::LabelRole);
            auto* value = form->itemAt(row, QFormLayout::FieldRole);
            if (name && value &&
                qobject_cast<QLabel*>(name->widget())->text() == QString::fromUtf8(label) + ":")
                return qobject_cast<QLabel*>(value->widget())->text();
        }
    }
    return {};
}

TEST(OutputCheckWnd, ShowsFollowsMovesTheCursorAndTheFixClearsTheSeam) {
    auto doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    OneMillisecond timebase;
    CMainFrame frame(*doc);
    frame.SetWaveTimeRunner(&timebase);
    frame.resize(1100, 760);
    frame.show();
    frame.RunCommand(cmd::kFileNew);
    ASSERT_EQ(doc->SampleCount(), 1000u);
    // 2.25 cycles of 11 V: clamped at both ends of the range, and a step at the seam.
    double* s = doc->Samples();
    for (int i = 0; i < 1000; ++i)
        s[i] = 11.0 * std::sin(2.0 * std::numbers::pi * 2.25 * i / 1000.0);
    doc->CommitEdit();

    frame.RunCommand(cmd::kOutputCheck);
    COutputCheckWnd* window = frame.OutputCheckWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("出力の確認"));
    EXPECT_EQ(FigureOf(*window, "継ぎ目"), QString::fromUtf8("継ぎ目あり"));
    EXPECT_EQ(FigureOf(*window, "校正"), QString::fromUtf8("公称 (-10 V → 0, +10 V → 4095)"));
    auto* list = window->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 5); // high, low, high, low, high
    QApplication::processEvents();
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(window->grab().toImage().save(MRV_SNAPSHOT_DIR "/OutputCheck.png"));

    // A double click on the second stretch takes the cursor to its start.
    emit list->itemDoubleClicked(list->item(1));
    const uint32_t lowStart = window->Shown().stretches[1].first;
    EXPECT_GT(lowStart, 0u);
    EXPECT_EQ(frame.View().Navigator().CursorIndex(), lowStart);

    // The seam fix from the menu, with the proposed length, is one edit the
    // window follows at once.
    QTimer::singleShot(0, [] {
        auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->intValue(), 10);
        ask->accept();
    });
    frame.RunCommand(cmd::kSeamTaperToZero);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[999], 0.0);
    EXPECT_EQ(FigureOf(*window, "継ぎ目"), QString::fromUtf8("なめらか"));
    frame.RunCommand(cmd::kEditUndo);
    EXPECT_EQ(FigureOf(*window, "継ぎ目"), QString::fromUtf8("継ぎ目あり"));
    window->close();

    // The plot as the unit emits it: the clamped peaks in their own colour.
    frame.RunCommand(cmd::kShowEmittedLevels);
    EXPECT_TRUE(frame.ActionsOf(cmd::kShowEmittedLevels).front()->isChecked());
    EXPECT_TRUE(frame.View().ShowsEmittedLevels());
    EXPECT_GT(frame.View().BackBuffer().pixelColor(0, 0).isValid(), false);
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().toImage().save(MRV_SNAPSHOT_DIR "/MainFrame-emitted-levels.png"));
}

} // namespace
} // namespace mrv
