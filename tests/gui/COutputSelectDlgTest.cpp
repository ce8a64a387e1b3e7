// The device selection window: red attached units, the columns fitting the
// list, selection and name editing through the real widgets, the ways it
// ends, a picture, and the choice at start-up against simulated units.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

#include "app/qt/CMainFrame.h"
#include "app/qt/CSGEApp.h"
#include "device/D2xxLibrary.h"
#include "device/qt/COutputSelectDlg.h"

namespace mrv {
namespace {

// Stands in for the search for attached units. The serials are captured by value, so the lister
// stays valid after this function's argument is gone.
AttachedDeviceLister Attached(std::vector<std::string> serials) {
    return [serials](std::vector<std::string>& out) {
        out = serials;
        return true;
    };
}

// Mouse press and release on the list at a point of its viewport.
void ClickList(QTreeWidget* list, QPoint at) {
    // An item view takes its mouse events on the viewport, so they are sent there in viewport
    // coordinates. The left button counts as held at the press and no longer at the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(
            type, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

void ClickRow(QTreeWidget* list, int row) {
    // visualItemRect() answers in viewport coordinates, the ones ClickList expects. The row must
    // exist, as its item is used unchecked.
    ClickList(list, list->visualItemRect(list->topLevelItem(row)).center());
}

// Runs `answer` on the modal COutputSelectDlg once it shows.
void WhenSelectionShows(std::function<void(COutputSelectDlg*)> answer) {
    // The modal run blocks its caller, so the answer must be arranged beforehand. The timer keeps
    // firing inside the dialog's event loop and looks every 10 ms until the active modal widget is
    // the selection window.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dlg = dynamic_cast<COutputSelectDlg*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so a nested event loop cannot start the answer
            // twice. Deletion is deferred because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            answer(dlg);
        }
    });
    timer->start();
}

TEST(COutputSelectDlgTest, ShowsAttachedUnitsInRedAndEditsNamesThroughTheWidgets) {
    // One unit is known and attached, one only known, and one only attached. The last gets a row
    // of its own after the known ones, with an empty name, which makes three rows.
    COutputSelectDlg dlg({{"MV720001", "bench", 0}, {"GONE", "old shelf", 0}},
                         Attached({"MV720001", "MV720003"}));
    dlg.Open();
    dlg.show();
    // Lets the layout settle, so that the column widths checked below are the final ones.
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("MORAV-72指定"));

    QTreeWidget* list = dlg.List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("シリアルNo"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("表示名"));
    const QColor red(255, 0, 0);
    const struct {
        const char* serial;
        const char* name;
        bool red;
    } rows[] = {{"MV720001", "bench", true}, {"GONE", "old shelf", false}, {"MV720003", "", true}};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        EXPECT_EQ(item->text(0), QString::fromUtf8(rows[i].serial)) << i;
        EXPECT_EQ(item->text(1), QString::fromUtf8(rows[i].name)) << i;
        // Comparing with the expected flag tests both ways: attached units must be red and the
        // others must not be.
        EXPECT_EQ(item->foreground(0).color() == red, rows[i].red) << i;
        EXPECT_EQ(item->foreground(1).color() == red, rows[i].red) << i;
    }
    EXPECT_EQ(list->header()->sectionSize(0), 70);
    // The serial column is fixed at 70 pixels and the name column takes whatever the viewport has
    // left.
    EXPECT_EQ(list->header()->sectionSize(1), list->viewport()->width() - 70);
    EXPECT_FALSE(list->header()->sectionsClickable());
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_FALSE(dlg.NameEdit()->isEnabled());
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());

    ClickRow(list, 0);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_TRUE(dlg.NameEdit()->isEnabled());
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("bench"));

    ClickRow(list, 2);
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());
    // The typed name must reach both the row and the model at once, without OK, and leave the
    // other rows alone.
    dlg.NameEdit()->insert(QStringLiteral("右の装置"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("右の装置"));
    EXPECT_EQ(dlg.Model().Entries()[2].description, "右の装置");
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("bench"));

    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(MRV_SNAPSHOT_DIR "/COutputSelectDlg.png")));

    // Empty space below the entries takes the selection away.
    ClickList(list, QPoint(20, list->viewport()->height() - 3));
    EXPECT_EQ(dlg.Model().SelectedIndex(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_FALSE(dlg.NameEdit()->isEnabled());
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());
    // Clearing the name field together with the selection must not wipe the name just given to the
    // entry.
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("右の装置"));
}

TEST(COutputSelectDlgTest, ManyEntriesLeaveRoomForTheScrollBar) {
    std::vector<DeviceEntry> entries;
    // 40 rows are more than the list can show, so the vertical scroll bar appears and narrows the
    // viewport. The columns must shrink with it, or a horizontal bar would appear too.
    for (int i = 0; i < 40; ++i) {
        entries.push_back({"MV" + std::to_string(720000 + i), "unit", 0});
    }
    COutputSelectDlg dlg(entries, Attached({}));
    dlg.Open();
    dlg.show();
    QApplication::processEvents();
    QTreeWidget* list = dlg.List();
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_LE(list->header()->sectionSize(0) + list->header()->sectionSize(1),
              list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST(COutputSelectDlgTest, ModalRunEndsWithOkOrNoDeviceAndKeepsTheList) {
    // Each case differs only in how the user ends the dialog; the edits made before that are the
    // same.
    struct Case {
        const char* what;
        std::function<void(COutputSelectDlg*)> user;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"OK", [](COutputSelectDlg* d) { d->OkButton()->click(); }, true},
        {"Enter presses OK",
         [](COutputSelectDlg* d) {
             // Sent to the name field rather than the button: Enter must press OK from where the
             // user has just been typing.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(d->NameEdit(), &enter);
         },
         true},
        {"指定なし", [](COutputSelectDlg* d) { d->NoDeviceButton()->click(); }, false},
        {"Esc",
         [](COutputSelectDlg* d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &esc);
         },
         false},
        {"close box", [](COutputSelectDlg* d) { d->close(); }, false},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because Execute writes the edited list back into it.
        std::vector<DeviceEntry> entries{{"MV720001", "", 0}};
        COutputSelectDlg dlg(entries, Attached({"MV720002"}));
        WhenSelectionShows([&](COutputSelectDlg* d) {
            // Row 1 is MV720002, which is attached but not in the list given to the dialog.
            ClickRow(d->List(), 1);
            d->NameEdit()->insert(QStringLiteral("new"));
            c.user(d);
        });
        // Neither a row nor the -1 of an empty selection, so a value left unset would be noticed.
        int32_t selected = -5;
        EXPECT_EQ(dlg.Execute(entries, selected), c.ok) << c.what;
        // The selected row and the edited list come back even when the result is false. Only the
        // return value tells whether a device is to be used.
        EXPECT_EQ(selected, 1) << c.what;
        EXPECT_EQ(entries, (std::vector<DeviceEntry>{{"MV720001", "", 0}, {"MV720002", "new", 1}}))
            << c.what;
    }
}

// Start-up with "MaxNumber" 2 against two simulated units asks for the
// device, labels the window and remembers the devices in the settings file.
TEST(COutputSelectDlgTest, StartupAsksForTheDeviceWhenSeveralInstancesMayRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Points the runtime directory at the temporary folder while the application runs; the value
    // saved above is put back at the end.
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    const QString config = dir.filePath(QStringLiteral("sim.conf"));
    {
        // The inner block closes the file, so its contents are on disk before the simulator reads
        // them.
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[device]\nserial = MV720001\n[device]\nserial = MV720002\n");
    }
    qputenv("MORAV72_SIM_CONFIG", config.toUtf8());
    const QString ini = dir.filePath(QStringLiteral("MRV.INI"));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file knows just one of the two units, and under number 4, so both merging and
        // renumbering can be seen after the run.
        file.write("[MRV]\nVersion=1.0\n[MORAV-72]\nMaxNumber=2\n"
                   "[MORAV-72.Device4]\nSerialNo=MV720002\nDescription=right\n");
    }
    CommandLineOptions options;
    options.settingsPath = ini.toStdString();
    options.settingsPathGiven = true;
    options.d2xxLibraryPath = MRV_SIM_LIBRARY;

    std::vector<std::string> shown;
    {
        CSGEApp app(options);
        // Arranged before InitInstance, which stays inside the modal dialog until this answer ends
        // it.
        WhenSelectionShows([&](COutputSelectDlg* d) {
            for (const DeviceEntry& e : d->Model().Entries()) {
                // Each entry becomes serial/name/attached. The unit from the settings file comes
                // first, and the newly found one follows with an empty name.
                shown.push_back(e.serialNo + "/" + e.description + "/" +
                                std::to_string(e.attached));
            }
            ClickRow(d->List(), 1);
            d->NameEdit()->insert(QStringLiteral("左"));
            d->OkButton()->click();
        });
        ASSERT_TRUE(app.InitInstance());
        QApplication::processEvents();
        EXPECT_EQ(shown, (std::vector<std::string>{"MV720002/right/1", "MV720001//1"}));
        // The title carries the name typed a moment ago, so it must come from the edited entry and
        // not from the settings file as first read.
        EXPECT_TRUE(app.MainFrame()->windowTitle().contains(QStringLiteral("[左] ")))
            << app.MainFrame()->windowTitle().toStdString();
        app.MainFrame()->close();
    }
    // Read only after the application object is gone, so whatever it saves while closing is
    // included.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Entries are written back numbered from 1 in list order: Device4 becomes Device1 and the new
    // unit Device2. The old section must be gone, or the same unit would be listed twice.
    EXPECT_TRUE(
        text.contains(QStringLiteral("[MORAV-72.Device1]\nDescription=right\nSerialNo=MV720002")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("[MORAV-72.Device2]\nDescription=左\nSerialNo=MV720001")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Device4"))) << text.toStdString();

    // Library, path and environment belong to the whole process, so they are reset for the tests
    // that run after this one.
    UnloadD2xxLibrary();
    SetD2xxLibraryPath("");
    qunsetenv("MORAV72_SIM_CONFIG");
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

} // namespace
} // namespace mrv
