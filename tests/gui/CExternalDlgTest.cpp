// The external data dialog's window over a real document: a text file
// dropped on it and a waveform file chosen with "参照・読込", each converted
// and combined, with a picture.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/CSGEDoc.h"
#include "dialogs/qt/CExternalDlg.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "file/WaveformFile.h"
#include "gui/DialogUnits.h"
#include "gui/DialogWindow.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

using namespace test;

// Drops the file on the dialog as a file manager would, and lets the window
// run the load it queues.
void DropFile(DialogWindow& w, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    // Qt delivers no drop to a widget that refused the drag. Sending the events by hand bypasses
    // that rule, so it is checked here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    QApplication::processEvents();
}

// Answers the next file dialog with an absolute path, as soon as it runs.
void AnswerFileDialog(const QString& path) {
    // The file dialog blocks the click that opens it, so the answer has to be armed beforehand and
    // given from a timer that ticks in the dialog's event loop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            dialog->selectFile(path);
            // This is the name field of Qt's own file dialog. Writing the full path into it makes
            // the result independent of the folder the dialog opened in.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                edit->setText(path);
            }
            // QFileDialog declares accept as protected, while QDialog has it public. The call
            // through the base still reaches the override, which takes over the chosen file.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    timer->start();
}

// Counts the paints of a widget and the values it showed while painted.
class PaintCounter : public QObject {
public:
    std::vector<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The cast holds because the filter is installed on the progress bar only. The value
            // is taken before the bar handles the event, and returning false lets the painting go
            // on.
            values.push_back(static_cast<QProgressBar*>(watched)->value());
        }
        return false;
    }
};

class CExternalDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("mrv-external-gui-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
        doc->SetShapeDialogRunner(&runner);
    }
    void TearDown() override {
        SetShapeWindowHook(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Runs the dialog with drive called from the window hook, and returns what RunShapeDialog
    // reports. A failed ASSERT inside drive leaves only that lambda, so control comes back here
    // and the window can still be closed.
    bool Run(const std::function<void(DialogWindow&)>& drive) {
        bool ran = false;
        SetShapeWindowHook([&](DialogWindow& w) {
            ran = true;
            drive(w);
            // A failed assertion leaves early: never wait on the window.
            if (w.isVisible()) {
                w.reject();
            }
        });
        uint32_t start = 0;
        uint32_t end = 0;
        const bool ok = doc->RunShapeDialog(ShapeDialogKind::External, 0, start, end);
        EXPECT_TRUE(ran);
        return ok;
    }

    fs::path folder;
    std::unique_ptr<CSGEDoc> doc;
    QtShapeDialogRunner runner;
};

TEST_F(CExternalDlgTest, DroppedTextFileIsInterpolatedIntoTheWaveform) {
    // 201 points of one sine cycle, 5 us apart: 1 ms of data.
    const fs::path path = folder / "sine.csv";
    {
        std::ofstream out(path);
        for (int i = 0; i <= 200; ++i) {
            // Four values to a line, to mix both separators. The last one, i = 200, is followed by
            // a comma, and the empty field after it must not count: 201 values are expected.
            out << 3.0 * std::sin(2 * M_PI * i / 200.0) << (i % 4 == 3 ? "\r\n" : ",");
        }
    }
    ASSERT_TRUE(Run([&](DialogWindow& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("外部データの変換"));
        EXPECT_TRUE(w.acceptDrops());
        const DialogUnits units(w.font());
        EXPECT_EQ(w.ControlWidget(1002)->geometry(), units.ToPixels(57, 56, 80, 12));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(w.ControlWidget(1002))->isReadOnly());
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.ControlWidget(1003))->maxLength(), 8);
        EXPECT_TRUE(w.ControlWidget(1172)->isHidden());
        EXPECT_FALSE(Button(w, 1052)->isEnabled());

        // The unit is chosen before the number is typed, so that 5 is read as 5 us.
        Choose(w, 1039, 1); // uS
        Type(w, 1003, "5");
        Choose(w, 1041, 1); // 直線補間
        DropFile(w, path.string());
        EXPECT_EQ(TextOf(w, 1002), QString::fromStdString(path.string()));
        EXPECT_EQ(TextOf(w, 1084), QString("201"));
        EXPECT_EQ(TextOf(w, 1086), QString("3.000"));
        EXPECT_EQ(TextOf(w, 1087), QString("-3.000"));
        // Each point counts for a full interval: 201 * 5 us = 1.005 ms, although the first and
        // last points are only 1 ms apart.
        EXPECT_EQ(TextOf(w, 1024), QString("1.005 mS"));
        EXPECT_TRUE(w.ControlWidget(1172)->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // Takes 1 ms of the 1.005 ms, which fills the 1000 samples of the waveform exactly.
        Choose(w, 1038, 2); // mS
        Type(w, 1005, "1");
        ASSERT_TRUE(Button(w, 1052)->isEnabled());
        Button(w, 1052)->click();
        ASSERT_TRUE(Button(w, 1018)->isEnabled());
        EXPECT_EQ(TextOf(w, 1023), QString("1 mS"));
        Button(w, 1018)->click();
    }));
    const double* s = doc->Samples();
    // Samples 0, 5 and 250 fall on points of the file, the others between two. Linear
    // interpolation over steps of 2 pi / 200 is off by at most 3 * (pi / 100)^2 / 8, about 0.0004,
    // well within the tolerance.
    for (int i : {0, 1, 2, 5, 249, 250, 503, 999}) {
        EXPECT_NEAR(s[i], 3.0 * std::sin(2 * M_PI * i / 1000.0), 0.002) << i;
    }
    const ExternalSettings kept = doc->GetDialogSettings().external;
    // The typed 5 us is kept in nanoseconds. The unary plus hands EXPECT_EQ a temporary value
    // instead of a reference to the field.
    EXPECT_EQ(+kept.externalInterval, 5'000);
    EXPECT_EQ(+kept.interpolation, 1);
}

TEST_F(CExternalDlgTest, ProgressBarIsPaintedWhileALargeFileIsRead) {
    const fs::path path = folder / "large.txt";
    {
        std::ofstream out(path);
        for (int i = 0; i < 200'000; ++i) {
            out << i << ".25\n";
        }
    }
    Run([&](DialogWindow& w) {
        // Lives only as long as this lambda; Qt drops an event filter by itself when the filter
        // object is destroyed.
        PaintCounter counter;
        w.ControlWidget(1172)->installEventFilter(&counter);
        // Painting happens only once the window is on screen.
        for (int i = 0; i < 200 && !w.windowHandle()->isExposed(); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_TRUE(w.windowHandle()->isExposed());
        DropFile(w, path.string());
        EXPECT_EQ(TextOf(w, 1084), QString("200000"));
        EXPECT_TRUE(w.ControlWidget(1172)->isHidden());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Painted as the per cent grows, up to the whole file.
        const auto full = std::find(counter.values.begin(), counter.values.end(), 100);
        ASSERT_NE(full, counter.values.end());
        // At least 50 paints must come before the first one at 100, so a bar that merely jumps to
        // the end fails. Paints after that one are left out of the order check.
        EXPECT_GE(full - counter.values.begin(), 50);
        EXPECT_TRUE(std::is_sorted(counter.values.begin(), full));
    });
}

TEST_F(CExternalDlgTest, WaveformFileFromBrowseIsAddedAtTheEditStart) {
    std::vector<double> values(300);
    for (size_t i = 0; i < values.size(); ++i) {
        // Two flat levels and a curve make it visible in the result which part of the data landed
        // where.
        values[i] = i < 100 ? -2.0 : i < 200 ? 6.0 : 2.0 * std::cos(static_cast<double>(i) / 8.0);
    }
    FileHeaderInfo header;
    header.samplingTicks = 20; // 2 us
    header.sampleCount = static_cast<uint32_t>(values.size());
    // The 64-bit factor makes the whole product 64-bit: 2000 ns * 300 = 600000 ns.
    header.totalTime = int64_t{2'000} * header.sampleCount;
    const std::string path = (folder / "steps.mrv").string();
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(path, header, values, InitialDialogSettings(), message));
    for (int i = 0; i < 1'000; ++i) {
        // A base level other than zero distinguishes adding from replacing.
        doc->Samples()[i] = 1.0;
    }

    ASSERT_TRUE(Run([&](DialogWindow& w) {
        AnswerFileDialog(QString::fromStdString(path));
        Button(w, 1054)->click();
        EXPECT_EQ(TextOf(w, 1084), QString("300"));
        EXPECT_EQ(TextOf(w, 1003), QString("2"));
        EXPECT_EQ(qobject_cast<QComboBox*>(w.ControlWidget(1039))->currentIndex(), 1);
        EXPECT_EQ(TextOf(w, 1005), QString("600")); // the whole data
        EXPECT_EQ(TextOf(w, 1025), QString("0"));
        EXPECT_EQ(TextOf(w, 1024), QString("600 uS"));

        // From data number 51, for 500 us, at 0.2 ms.
        auto* byNumber = Button(w, 1170);
        byNumber->click();
        EXPECT_FALSE(w.ControlWidget(1088)->isEnabled());
        Type(w, 1188, "51");
        // Data numbers start at 1, so number 51 is index 50, which begins at 50 * 2 us = 100 us.
        // The length follows as the rest of the data, 600 - 100 = 500 us.
        EXPECT_EQ(TextOf(w, 1088), QString("100"));
        EXPECT_EQ(TextOf(w, 1005), QString("500"));
        Type(w, 1000, "0.2");
        Button(w, 1052)->click();
        ASSERT_TRUE(Button(w, 1019)->isEnabled());
        QDir().mkpath(MRV_SNAPSHOT_DIR);
        EXPECT_TRUE(w.Snapshot().save(QStringLiteral(MRV_SNAPSHOT_DIR "/CExternalDlg.png")));
        Button(w, 1019)->click(); // 加算
    }));
    const double* s = doc->Samples();
    // The 500 us from 0.2 ms cover samples 200 to 699; the neighbours on both sides must keep the
    // base level.
    EXPECT_EQ(s[199], 1.0);
    EXPECT_EQ(s[200], 1.0 - 2.0); // data value 51 (index 50) for 2 us
    EXPECT_EQ(s[299], 1.0 - 2.0);
    EXPECT_EQ(s[300], 1.0 + 6.0); // index 100 from 200 us into the data
    // Each value is held for two samples, so sample n takes index 50 + (n - 200) / 2, rounded
    // down: 500 gives 200 and 699 gives 299. Nothing is interpolated, hence the exact comparisons.
    EXPECT_EQ(s[500], 1.0 + values[200]);
    EXPECT_EQ(s[699], 1.0 + values[299]);
    EXPECT_EQ(s[700], 1.0);
}

} // namespace
} // namespace mrv
