// The output window on screen with its device worker: results arrive as
// events, the window never blocks, and it can be closed while the unit works.
#include "core/CSGEDoc.h"
#include "device/DeviceOperations.h"
#include "device/qt/COutputDlg.h"
#include "device/qt/QtOutputWindowPort.h"
#include "tests/device/SimFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace mrv::test {
namespace {

using M = OutputWindowModel;
constexpr const char* kSerial = "MV720001";

class OutputWindowWorkerTest : public SimFixture {
protected:
    // The port goes first because it was built on *doc and its close callback uses doc. The base
    // class comes last: it unloads the simulator library and deletes the folder with its
    // configuration and log, which the window's device calls need until then.
    void TearDown() override {
        port.reset();
        doc.reset();
        SimFixture::TearDown();
    }

    // A document with `count` samples of `volts` and its output window;
    // `globals` are the simulator's keys before the unit.
    COutputDlg* Open(const std::string& unit, uint32_t count, double volts = 1.0,
                     const std::string& globals = "") {
        // Globals must stand ahead of the [device] line that Unit() writes. For the silent unit
        // the file reads: log, simulate_timeouts = 1, [device], serial, no_reply_after = 0.
        Start(globals + Unit(kSerial, unit));
        doc = CSGEDoc::Create();
        // ASSERT_TRUE does not compile in a function that returns a value, so callers check the
        // returned pointer with ASSERT_NE instead.
        EXPECT_TRUE(doc && doc->NewWaveform(100, count));
        for (uint32_t i = 0; i < count; ++i) {
            doc->Samples()[i] = volts;
        }
        // The port must exist before OpenOutputWindow(), as the window is fetched from it
        // afterwards. The callback pulls the settings out of the window before closing it, the
        // same order the closing test uses.
        port = std::make_unique<QtOutputWindowPort>(*doc, nullptr, [this] {
            doc->PullOutputSettings();
            doc->CloseOutputWindow();
        });
        doc->OpenOutputWindow(kSerial, "", "wave.mrv");
        return port->Window();
    }

    // Runs the event loop until `done` holds, for 10 s at most.
    static bool RunUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        // The 10 ms limit keeps a busy event queue from holding up the next look at the condition
        // and the clock.
        while (!done() && clock.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Asks once more, so a condition met during the last pass still counts. False means the
        // time ran out.
        return done();
    }
    // Returns true at once when no call is pending, so the click or Poll() that starts the work
    // has to come first.
    static bool Settle(COutputDlg& w) {
        return RunUntil([&w] { return !w.Model().DeviceCallPending(); });
    }
    static QString Status(COutputDlg& w) {
        return qobject_cast<QLabel*>(w.ControlWidget(M::kIdStatus))->text();
    }

    // Answers the next message box with `button` as soon as it shows.
    void Answer(QMessageBox::StandardButton button) {
        // Call this before the click that raises the box: a box run modally holds up the calling
        // code until it closes, while the timer still fires in the box's own event loop. An empty
        // string afterwards means no box was answered.
        answered.clear();
        // Owned by the port, so a timer that never meets a box ends with it in TearDown().
        auto* timer = new QTimer(port.get());
        QObject::connect(timer, &QTimer::timeout, [this, timer, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is copied before the click, which may close and destroy the box. The
                // box must offer the requested button, since button() returns null otherwise.
                answered = box->text().toStdString();
                box->button(button)->click();
                // The timer is still emitting its signal here, so it is deleted later and not on
                // the spot.
                timer->deleteLater();
            }
        });
        timer->start(10);
    }

    std::unique_ptr<CSGEDoc> doc;
    std::unique_ptr<QtOutputWindowPort> port;
    std::string answered;
};

TEST_F(OutputWindowWorkerTest, OpeningDoesNotWaitForASilentUnit) {
    // Every read waits out the whole read time-out.
    COutputDlg* w = Open("no_reply_after = 0\n", 100, 1.0, "simulate_timeouts = 1\n");
    ASSERT_NE(w, nullptr);
    // The window is up while its first calls still wait for the unit.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Model().DeviceCallPending());
    // The test has not run the event loop since Open(), so no result has reached the label yet.
    EXPECT_EQ(Status(*w), "");
    ASSERT_TRUE(Settle(*w));
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 未接続"));
    // A failed first contact must not stop the polling, or a unit that answers later would go
    // unnoticed.
    EXPECT_TRUE(w->PollTimer()->isActive());
}

TEST_F(OutputWindowWorkerTest, ProgressBarFollowsTheDownload) {
    // The largest waveform and a delay in the simulator stretch the download, so the bar can be
    // caught between 0 and 100.
    COutputDlg* w = Open("delay_ms = 10\n", kMaxSamples);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle(*w));
    auto* bar = qobject_cast<QProgressBar*>(w->ControlWidget(M::kIdProgress));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    qobject_cast<QPushButton*>(w->ControlWidget(M::kIdTransfer))->click();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(RunUntil([bar] { return bar->value() > 0; }));
    EXPECT_LT(bar->value(), 100);
    ASSERT_TRUE(Settle(*w));
    EXPECT_TRUE(bar->isHidden());
    // Polls by hand so that the ready status does not depend on when the timer next fires.
    w->Poll();
    ASSERT_TRUE(Settle(*w));
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 レディ"));
}

TEST_F(OutputWindowWorkerTest, OutOfRangeQuestionCancelSendsNothingAndOkSends) {
    COutputDlg* w = Open("", 100, 12.0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle(*w));
    auto* transfer = qobject_cast<QPushButton*>(w->ControlWidget(M::kIdTransfer));

    ClearLog();
    Answer(QMessageBox::Cancel);
    transfer->click();
    ASSERT_TRUE(Settle(*w));
    // Every sample is 12 V, so the first one out of range is sample 0, at 0 nS.
    EXPECT_NE(answered.find("サンプル数: 100\n最初のサンプルの時刻: 0nS\n"), std::string::npos)
        << answered;
    // The log was cleared after the opening calls had settled, so a write from opening cannot show
    // up here.
    EXPECT_TRUE(LogOf("FT_Write").empty());

    Answer(QMessageBox::Ok);
    w->Poll();
    ASSERT_TRUE(Settle(*w));
    transfer->click();
    ASSERT_TRUE(Settle(*w));
    // Answer() emptied the string, so text here proves the question was asked again after the
    // earlier Cancel.
    EXPECT_FALSE(answered.empty());
    w->Poll();
    ASSERT_TRUE(Settle(*w));
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 レディ"));
}

TEST_F(OutputWindowWorkerTest, ClosingDuringATransferLeavesNoWaveformSet) {
    COutputDlg* w = Open("delay_ms = 20\n", kMaxSamples);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Settle(*w));
    auto* bar = qobject_cast<QProgressBar*>(w->ControlWidget(M::kIdProgress));
    qobject_cast<QPushButton*>(w->ControlWidget(M::kIdTransfer))->click();
    ASSERT_TRUE(RunUntil([bar] { return bar->value() > 0; }));
    // Without a call still running, the close below would not interrupt anything and the test
    // would prove nothing.
    ASSERT_TRUE(w->Model().DeviceCallPending());

    // As the main window does before a new document or at exit.
    doc->PullOutputSettings();
    doc->CloseOutputWindow();
    EXPECT_FALSE(doc->IsOutputWindowOpen());
    // processEvents() does not carry out deleteLater() requests, so they are sent explicitly. Do
    // not use w or bar from here on.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // At two bytes a sample, the right side is the number of chunks in a full download; fewer
    // blocks in the log show that it was cut short.
    EXPECT_LT(LogOf("FT_Write block").size(), kMaxSamples * 2 / kDownloadChunkBytes);
    DeviceStatus status;
    bool read = false;
    OutputSettings settings;
    // Asks the unit directly, without a window, so LINK_OK also shows that it still answers after
    // the broken-off transfer.
    ASSERT_EQ(ReadDeviceStatus(kSerial, status, read, settings), LINK_OK);
    EXPECT_FALSE(status.waveformSet);
}

} // namespace
} // namespace mrv::test
