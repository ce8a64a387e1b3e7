// "列の選択" as a user meets it: an oscilloscope's file dropped on the external data dialog
// opens it over the dialog, its list shows each column, and the choice (or Cancel) comes back
// to the dialog; with a picture of the window.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/CSGEDoc.h"
#include "dialogs/ColumnChoiceDialog.h"
#include "dialogs/qt/CColumnDlg.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogWindow.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;
using namespace test;
using C = ColumnChoiceDialog;

// A scope's export: parameter lines, names, a time column in seconds and two channels.
void WriteScopeFile(const fs::path& path) {
    // Binary mode keeps the \r\n written below as it stands on platforms that translate line ends.
    std::ofstream out(path, std::ios::binary);
    out << "Model,DSO-X\r\nSample Interval,1e-06\r\nTime,CH1,CH2\r\n";
    for (int i = 0; i < 200; ++i) {
        // CH1 peaks at 19 * 0.1 = 1.9 and CH2 at 3.3, so the maximum shown later tells which
        // channel was taken. Time runs from -100 us to 99 us in steps of 1 us.
        out << (i - 100) * 1e-6 << "," << (i % 20) * 0.1 << "," << (i % 7 == 0 ? 3.3 : 0.0)
            << "\r\n";
    }
}

// A spreadsheet's export: quoted names, a quoted column of remarks between time and channels.
void WriteSheetFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "\"Time\",\"Remark\",\"CH1\",\"CH2\"\r\n";
    for (int i = 0; i < 50; ++i) {
        // The first remark has a comma inside its quotes: a reader that split on commas alone
        // would find five fields in that row instead of four.
        out << i * 1e-6 << ",\"" << (i == 0 ? "start, slow" : "") << "\"," << (i % 10) * 0.2 << ","
            << -(i % 4) * 0.5 << "\r\n";
    }
}

// Runs drive on the next "列の選択" window as soon as it is shown.
void WhenChooserOpens(const std::function<void(DialogWindow&)>& drive) {
    // The chooser is modal, so the code that opens it gets no further until it closes. Polling
    // from a timer lets drive run inside the chooser's own event loop; this function must
    // therefore be called before the drop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        auto* window = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
        // The external data dialog is a modal DialogWindow too, and is the active one until the
        // chooser covers it. The title tells them apart, so the timer keeps ticking over the
        // first.
        if (window != nullptr && window->windowTitle() == QString::fromUtf8("列の選択")) {
            // Stopped before drive runs, since drive may process events and a further tick would
            // start it again. The deletion is deferred because the timer is still emitting the
            // signal that called this lambda.
            timer->stop();
            timer->deleteLater();
            drive(*window);
        }
    });
    timer->start();
}

// Sends the enter and drop events straight to the window, with no real drag. The events only point
// to the mime data, so it has to outlive both calls. The final event round lets queued work run,
// and with it the chooser, before the caller reads the fields.
void Drop(DialogWindow& w, const fs::path& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
    const QPoint at(w.width() / 2, w.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    QApplication::processEvents();
}

class CColumnDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("mrv-column-gui-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        WriteScopeFile(folder / "scope.csv");
        WriteSheetFile(folder / "sheet.csv");
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000));
        doc->SetShapeDialogRunner(&runner);
    }
    void TearDown() override {
        // The hook set by DropFile refers to that call's local variables, which are gone by now,
        // so it must not stay installed for a later window.
        SetShapeWindowHook(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The external data dialog with the scope file dropped on it and the chooser driven.
    void DropScopeFile(const std::function<void(DialogWindow&)>& chooser,
                       const std::function<void(DialogWindow&)>& after) {
        DropFile("scope.csv", chooser, after);
    }
    // Runs the dialog from the hook: a known interval, the chooser's driver, the drop, then the
    // checks in after. RunShapeDialog returns once reject has closed the window, and ran proves
    // that the hook was reached at all.
    void DropFile(const char* name, const std::function<void(DialogWindow&)>& chooser,
                  const std::function<void(DialogWindow&)>& after) {
        bool ran = false;
        SetShapeWindowHook([&](DialogWindow& w) {
            ran = true;
            // An interval that neither file contains: it shows afterwards whether the time column
            // replaced it (1) or Cancel kept it (7).
            Type(w, 1003, "7");
            WhenChooserOpens(chooser);
            Drop(w, folder / name);
            after(w);
            w.reject();
        });
        uint32_t start = 0;
        uint32_t end = 0;
        doc->RunShapeDialog(ShapeDialogKind::External, 0, start, end);
        EXPECT_TRUE(ran);
    }

    fs::path folder;
    std::unique_ptr<CSGEDoc> doc;
    QtShapeDialogRunner runner;
};

TEST_F(CColumnDlgTest, TheChosenChannelAndTheTimeIntervalReachTheDialog) {
    // If the chooser never opens, its lambda and all checks in it are silently skipped; this flag
    // turns that into a failure.
    bool shown = false;
    DropScopeFile(
        [&](DialogWindow& c) {
            shown = true;
            auto* list = c.findChild<QTreeWidget*>(QString::number(C::kIdList));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->topLevelItemCount(), 3);
            EXPECT_EQ(list->headerItem()->text(1), QString::fromUtf8("先頭の値"));
            EXPECT_EQ(list->topLevelItem(1)->text(0), QString("2 CH1"));
            EXPECT_EQ(list->currentItem(), list->topLevelItem(1)); // the first channel
            auto* useTime = qobject_cast<QCheckBox*>(c.ControlWidget(C::kIdUseTime));
            EXPECT_TRUE(useTime->isVisible() && useTime->isChecked());
            // Each column of the scope file is numeric, so there is nothing to report as left out.
            EXPECT_FALSE(c.ControlWidget(C::kIdLeftOut)->isVisible());
            fs::create_directories(MRV_SNAPSHOT_DIR);
            EXPECT_TRUE(c.Snapshot().save(QStringLiteral(MRV_SNAPSHOT_DIR "/CColumnDlg.png")));
            // CH2 is not the preselected row, so the values checked below can only come from this
            // choice.
            list->setCurrentItem(list->topLevelItem(2));
            Button(c, C::kIdOk)->click();
        },
        [&](DialogWindow& w) {
            EXPECT_EQ(TextOf(w, 1084), QString("200"));
            EXPECT_EQ(TextOf(w, 1086), QString("3.300")); // CH2
            EXPECT_EQ(TextOf(w, 1003), QString("1"));     // 1 us from the time column
            EXPECT_EQ(qobject_cast<QComboBox*>(w.ControlWidget(1039))->currentIndex(), kUnitUs);
        });
    EXPECT_TRUE(shown);
}

TEST_F(CColumnDlgTest, ASpreadsheetsTextColumnIsLeftOutAndSaidSo) {
    bool shown = false;
    DropFile(
        "sheet.csv",
        [&](DialogWindow& c) {
            shown = true;
            auto* list = c.findChild<QTreeWidget*>(QString::number(C::kIdList));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->topLevelItemCount(), 3);
            // CH1 is the third column of the file but the second in the list: the number counts
            // the listed columns, without the remarks.
            EXPECT_EQ(list->topLevelItem(1)->text(0), QString("2 CH1"));
            QWidget* leftOut = c.ControlWidget(C::kIdLeftOut);
            EXPECT_TRUE(leftOut->isVisible());
            EXPECT_EQ(TextOf(c, C::kIdLeftOut), QString::fromUtf8("数値でない 1 列は選べません。"));
            fs::create_directories(MRV_SNAPSHOT_DIR);
            EXPECT_TRUE(
                c.Snapshot().save(QStringLiteral(MRV_SNAPSHOT_DIR "/CColumnDlg-text-column.png")));
            // Confirms the preselected row untouched; the 50 rows of the sheet must all arrive,
            // also the first with its quoted comma.
            Button(c, C::kIdOk)->click();
        },
        [&](DialogWindow& w) { EXPECT_EQ(TextOf(w, 1084), QString("50")); });
    EXPECT_TRUE(shown);
}

TEST_F(CColumnDlgTest, CancelLeavesTheDialogAsItWas) {
    bool shown = false;
    DropScopeFile(
        [&](DialogWindow& c) {
            shown = true;
            Button(c, C::kIdCancel)->click();
        },
        [&](DialogWindow& w) {
            EXPECT_EQ(TextOf(w, 1002), QString());
            EXPECT_EQ(TextOf(w, 1084), QString("0"));
            // The typed interval survives, so the time column is not applied before the choice is
            // confirmed.
            EXPECT_EQ(TextOf(w, 1003), QString("7"));
        });
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace mrv
