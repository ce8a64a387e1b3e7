/*
 * Drives the modeless output window from a real main frame against a simulated device library, and
 * checks what its widgets show and what the document keeps. The fixture writes the simulator's
 * configuration, builds the document and frame, loads the library and chooses a device; each test
 * then opens the window through the menu command. Device calls come back through the event loop,
 * so a test clicks, waits for the pending call to end, and usually polls the unit before it reads
 * the status. A repeating timer turns an unexpected message box into a failure, so that it cannot
 * block the run.
 */
#include "device/qt/COutputDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

#include "app/FrameCommands.h"
#include "app/FrameController.h"
#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "tests/device/SimFixture.h"

namespace mrv::test {
namespace {

using M = OutputWindowModel;

// The frame refers to the document, so the document is made first and destroyed last.
class COutputDlgTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        // Written before the library is loaded below. The firmware number and the input line
        // reappear in the window as "Ver.2" and a checked box.
        WriteConfig("log = sim.log\n" + Unit("MV720001", "firmware = 2\ndin = 1\n"));
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->NewWaveform(1000, 1000));
        for (int i = 0; i < 1000; ++i) {
            // A period of 250 samples puts four whole sine periods into the 1000 samples.
            doc->Samples()[i] = 8.0 * std::sin(i * 2.0 * M_PI / 250.0);
        }
        frame = std::make_unique<CMainFrame>(*doc);
        frame->resize(900, 600);
        frame->show();
        ASSERT_TRUE(frame->LoadDeviceLibrary(MRV_SIM_LIBRARY));
        frame->ChooseDevice(1); // one unit allowed: the first one found
        // A message box runs its own event loop, in which timers still fire. The check every 20 ms
        // can therefore find the box, report its text and reject it while the test's own code is
        // blocked.
        watchdog.setInterval(20);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
                box->reject();
            }
        });
        watchdog.start();
    }

    void TearDown() override {
        // Members would outlive the base class's TearDown, as gtest destroys the fixture later.
        // They are released by hand: the frame first, because it refers to the document, then the
        // document, and the simulator's fixture last.
        watchdog.stop();
        frame.reset();
        doc.reset();
        SimFixture::TearDown();
    }

    COutputDlg* OpenFromMenu() {
        // Brings the enabled states up to date before one is asked for.
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->Controller().IsCommandEnabled(cmd::kWaveformOutput));
        frame->Controller().Execute(cmd::kWaveformOutput);
        QApplication::processEvents();
        // The window is found as a child of the frame. Null means that none opened, and callers
        // assert on it before going on.
        auto* w = frame->findChild<COutputDlg*>();
        if (w != nullptr) {
            Settle(*w);
        }
        return w;
    }

    // Runs the event loop until the window's device calls have come back.
    static void Settle(COutputDlg& w) {
        // The ten second limit turns a call that never returns into a failure instead of a hang.
        QElapsedTimer clock;
        clock.start();
        while (w.Model().DeviceCallPending() && clock.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_FALSE(w.Model().DeviceCallPending());
    }
    static void Poll(COutputDlg& w) {
        // Asks the unit at once instead of waiting for the window's timer, then lets the answer
        // arrive, so that the status read next is fresh.
        w.Poll();
        Settle(w);
    }

    template <class W> static W* Widget(COutputDlg& w, int32_t id) {
        auto* widget = qobject_cast<W*>(w.ControlWidget(id));
        // EXPECT rather than ASSERT, because ASSERT cannot leave a function that returns a value.
        // A wrong id or widget class is reported with its id, and the caller gets null.
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    static QString Status(COutputDlg& w) { return Widget<QLabel>(w, M::kIdStatus)->text(); }
    static QString Caption(COutputDlg& w, int32_t id) {
        // Cast to the common base class, so it serves push buttons, radio buttons and check boxes
        // alike.
        return Widget<QAbstractButton>(w, id)->text();
    }

    std::unique_ptr<CSGEDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QTimer watchdog;
};

TEST_F(COutputDlgTest, TransfersStartsAndStopsTheSimulatedUnit) {
    COutputDlg* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(doc->IsOutputWindowOpen());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8("波形出力 - ")));
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 未設定"));
    EXPECT_EQ(Widget<QLabel>(*w, M::kIdVersion)->text(), "Ver.2");
    EXPECT_TRUE(Widget<QCheckBox>(*w, M::kIdDin)->isChecked());
    // The input line is only shown: the box follows the unit and cannot be clicked.
    EXPECT_FALSE(Widget<QCheckBox>(*w, M::kIdDin)->isEnabled());
    EXPECT_TRUE(w->PollTimer()->isActive());
    EXPECT_EQ(w->PollTimer()->interval(), 1000);

    auto* transfer = Widget<QPushButton>(*w, M::kIdTransfer);
    auto* startStop = Widget<QPushButton>(*w, M::kIdStartStop);
    ASSERT_TRUE(transfer->isEnabled());
    // Nothing has been transferred yet, so there is nothing to start.
    EXPECT_FALSE(startStop->isEnabled());
    transfer->click();
    // Read before the event loop runs again: the window must show the transfer at once, and lock
    // the button against a second one.
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 転送中"));
    EXPECT_FALSE(transfer->isEnabled());
    // Only the output window waits.
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Settle(*w);
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);

    // The real timer brings the next poll.
    QElapsedTimer clock;
    clock.start();
    // Poll() is not used here on purpose, so the window's own timer gets tested. Five seconds
    // leave room for several of its one second intervals.
    while (Status(*w) != QString::fromUtf8("MORAV-72 レディ") && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 レディ"));
    EXPECT_EQ(startStop->text(), QString::fromUtf8("スタート"));
    EXPECT_TRUE(startStop->isEnabled());
    EXPECT_EQ(Caption(*w, M::kIdContinuous), QString::fromUtf8("連続 *"));

    startStop->click();
    // The start call must come back before the unit is asked for its state; the status and caption
    // checked next follow from that poll.
    Settle(*w);
    Poll(*w);
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 動作中"));
    EXPECT_EQ(startStop->text(), QString::fromUtf8("ストップ"));
    // While the unit runs, its waveform cannot be replaced.
    EXPECT_FALSE(transfer->isEnabled());

    auto* dout = Widget<QCheckBox>(*w, M::kIdDout);
    dout->click();
    Settle(*w);
    Poll(*w);
    // The box must still be checked after the unit's state has been read back.
    EXPECT_TRUE(dout->isChecked());

    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(w->grab().toImage().save(MRV_SNAPSHOT_DIR "/COutputDlg.png"));

    startStop->click();
    Settle(*w);
    Poll(*w);
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 レディ"));
    EXPECT_EQ(startStop->text(), QString::fromUtf8("スタート"));
}

TEST_F(COutputDlgTest, ClosingHandsTheSettingsToTheDocument) {
    COutputDlg* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    Widget<QRadioButton>(*w, M::kIdRepeat)->click();
    auto* count = Widget<QLineEdit>(*w, M::kIdRepeatCount);
    EXPECT_TRUE(count->isEnabled());
    count->setText("300"); // invalid: the last committed count stays
    // setText() does not emit textEdited as typing does, so the signal is sent by hand. 300 is
    // refused, and the document ends up with a count of 1.
    emit count->textEdited(count->text());
    Widget<QRadioButton>(*w, M::kIdExternal)->click();
    // The edge choice matters only for an external trigger, so it opens with it.
    EXPECT_TRUE(Widget<QRadioButton>(*w, M::kIdFalling)->isEnabled());

    w->reject(); // Esc or the close box
    QApplication::processEvents();
    EXPECT_FALSE(doc->IsOutputWindowOpen());
    const OutputSettings settings = doc->GetOutputSettings();
    EXPECT_EQ(settings.outputMode, kOutputModeRepeat);
    EXPECT_EQ(settings.triggerSource, kTriggerSourceExternal);
    EXPECT_EQ(+settings.repeatCount, 1); // packed: copy out
    // A plain processEvents() does not carry out deferred deletion here, so those events are sent
    // explicitly. The old pointer must not be used from here on; it is assigned anew below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->findChild<COutputDlg*>(), nullptr);

    // Opening again starts from the document's settings; a second command
    // only brings the window forward.
    w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Widget<QRadioButton>(*w, M::kIdRepeat)->isChecked());
    EXPECT_TRUE(Widget<QRadioButton>(*w, M::kIdExternal)->isChecked());
    frame->Controller().Execute(cmd::kWaveformOutput);
    EXPECT_EQ(frame->findChildren<COutputDlg*>().size(), 1);
}

TEST_F(COutputDlgTest, MinimisesAndComesBackWhenRaised) {
    COutputDlg* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // A plain window type, not Qt::Dialog, goes with the minimise button checked above.
    EXPECT_EQ(w->windowType(), Qt::Window);
    // The trigger edge frame carries its caption and follows the trigger source.
    auto* edges = Widget<QGroupBox>(*w, M::kIdEdgeGroup);
    EXPECT_EQ(edges->title(), QString::fromUtf8("トリガー極性"));
    // Off at first, since the trigger source is not external until the click below.
    EXPECT_FALSE(edges->isEnabled());
    Widget<QRadioButton>(*w, M::kIdExternal)->click();
    EXPECT_TRUE(edges->isEnabled());
    // The device's count is a read-out.
    EXPECT_TRUE(Widget<QLineEdit>(*w, M::kIdDeviceRepeatCount)->isReadOnly());

    w->showMinimized();
    QApplication::processEvents();
    // Without this, raising a window that had never been minimised would pass and prove nothing.
    ASSERT_TRUE(w->isMinimized());
    doc->RaiseOutputWindow();
    QApplication::processEvents();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());

    // The menu command does the same for a window already open.
    w->showMinimized();
    QApplication::processEvents();
    frame->Controller().Execute(cmd::kWaveformOutput);
    QApplication::processEvents();
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(COutputDlgTest, ASlowTransferShowsItsPercentageAndCanBeStopped) {
    // Replaces the configuration from SetUp before the window is opened. The delay makes the
    // transfer slow enough to be caught part way.
    WriteConfig("log = sim.log\n" + Unit("MV720001", "firmware = 2\ndelay_ms = 60\n"));
    COutputDlg* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    auto* cancel = Widget<QPushButton>(*w, M::kIdCancel);
    auto* bar = Widget<QProgressBar>(*w, M::kIdProgress);
    EXPECT_TRUE(cancel->isHidden());
    EXPECT_EQ(cancel->text(), QString::fromUtf8("中止"));
    EXPECT_TRUE(Widget<QLabel>(*w, M::kIdSettingsNote)->isHidden());

    Widget<QPushButton>(*w, M::kIdTransfer)->click();
    QElapsedTimer clock;
    clock.start();
    // Waits for the bar to reach 10 percent, but gives up when the transfer ends or 20 seconds
    // pass. The ASSERT after it tells a transfer that finished too early from one that can still
    // be stopped.
    while (bar->value() < 10 && w->Model().DeviceCallPending() && clock.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(w->Model().DeviceCallPending()) << "the transfer ended before it was stopped";
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isTextVisible());
    // The text is the bar's value with a percent sign, so 12 reads "12%".
    EXPECT_EQ(bar->text(), QString::number(bar->value()) + "%");
    EXPECT_TRUE(cancel->isVisible());
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(w->grab().toImage().save(MRV_SNAPSHOT_DIR "/COutputDlg-transfer.png"));
    cancel->click();
    // Stopping is not immediate: the transfer call still has to come back before the button and
    // bar disappear.
    Settle(*w);
    EXPECT_TRUE(cancel->isHidden());
    EXPECT_TRUE(bar->isHidden());
    Poll(*w);
    // A stopped transfer leaves the unit as it was before any transfer, not ready with part of a
    // waveform.
    EXPECT_EQ(Status(*w), QString::fromUtf8("MORAV-72 未設定"));
}

} // namespace
} // namespace mrv::test
