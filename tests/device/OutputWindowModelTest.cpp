/*
 * Drives the output window's model against a simulated unit, with a recording host in place of the
 * window and a wake signal in place of its event loop. A click or timer tick hands a device call
 * to the model's worker; the worker's wake-up is counted, and the test thread then delivers
 * results until no call is pending, so checks see a settled state. Tests that look into a running
 * transfer call the model directly and pump the results themselves. Faults come from rewriting the
 * simulator's configuration, and its log shows what was really sent. The model borrows the host,
 * the wake signal and the samples, so it has to be destroyed before them and before the simulator
 * stops.
 */
#include "device/OutputWindowModel.h"

#include "core/TimeValue.h"
#include "device/DeviceOperations.h"
#include "tests/device/SimFixture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

namespace mrv::test {
namespace {

using M = OutputWindowModel;

// Records what the model asks of its window so that tests can compare it afterwards. Questions are
// answered at once from answerOk, which a test sets before the click.
class RecordingHost : public OutputWindowHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskOkCancel(const std::string& text) override {
        questions.push_back(text);
        return answerOk;
    }
    // waitDepth is the balance of on and off calls and must be back at 0 after a command, also
    // after a failed or refused one. waitShown counts the on calls alone, which tells a cursor
    // shown and removed from one that was not shown.
    void SetWaitCursor(bool on) override {
        waitDepth += on ? 1 : -1;
        if (on) {
            ++waitShown;
        }
    }
    void SetTitle(const std::string& text) override { title = text; }
    void StartTimer(uint32_t milliseconds) override {
        timerRunning = true;
        period = milliseconds;
        // Starts and stops share one list because their order matters to the timer test, which the
        // two plain fields could not show.
        timerCalls.push_back("start " + std::to_string(milliseconds));
    }
    void StopTimer() override {
        timerRunning = false;
        timerCalls.push_back("stop");
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answerOk = true;
    int waitDepth = 0;
    int waitShown = 0;
    std::string title;
    bool timerRunning = false;
    uint32_t period = 0;
    std::vector<std::string> timerCalls;
};

// Stands in for the window's event loop: the worker's wake-ups are counted
// and the test runs the results on its own thread when they come.
class WakeSignal {
public:
    // The returned function runs on the worker's thread, hence the lock around the counter. It
    // captures this, so the signal must outlive the model that holds the function. The lock is
    // released before notifying, so the woken thread does not block on it straight away.
    std::function<void()> Waker() {
        return [this] {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++pending_;
            }
            cv_.notify_all();
        };
    }
    // Returns false if no wake-up comes within 30 seconds, so a stuck worker fails the test
    // instead of hanging it. The predicate looks at the counter, so a wake-up that came before the
    // call is not lost and a spurious one is ignored.
    bool Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        const bool woken =
            cv_.wait_for(lock, std::chrono::seconds(30), [this] { return pending_ > 0; });
        // Several wake-ups are taken as one. The DeliverResults call that follows has to run
        // everything queued so far, or Settle would wait for a wake-up that is already used up.
        pending_ = 0;
        return woken;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int pending_ = 0;
};

class OutputWindowModelTest : public SimFixture {
protected:
    void TearDown() override {
        model_.reset(); // its worker stops before the simulator goes
        SimFixture::TearDown();
    }

    static constexpr const char* kSerial = "MV720001";

    void StartUnit(const std::string& extra = "") { Start(Unit(kSerial, extra)); }
    // The same unit with other faults; its registers stay.
    void Reconfigure(const std::string& extra) {
        WriteConfig("log = sim.log\n" + Unit(kSerial, extra));
    }

    // The context points into samples_ and copies nothing, so a test can change samples after the
    // window is open. samples_ holds kMaxSamples values, so sampleCount may be raised from 100 up
    // to that number. At 10 ticks per sample, sample 3 lies at 3 uS, the time the out-of-range
    // question shows.
    OutputWindowContext Context(bool hasWaveform = true) {
        OutputWindowContext context;
        context.serialNumber = kSerial;
        context.description = "MORAV-72 bench";
        context.documentTitle = "wave.mrv";
        context.hasWaveform = hasWaveform;
        context.sampleCount = hasWaveform ? 100 : 0;
        context.samplingTicks = 10;
        context.samples = samples_.data();
        return context;
    }

    M& OpenWindow(const OutputWindowContext& context) {
        // Tests reopen the window in loops. Assigning the new model alone would build it before
        // the old one is destroyed; resetting first ends the old model and its worker before the
        // next one touches the same unit.
        model_.reset();
        model_ = std::make_unique<M>(host_, context, wake_.Waker());
        EXPECT_TRUE(model_->Open());
        // Opening already queues device calls. Settling here means that tests start after the
        // first poll, with the status line and buttons filled in.
        Settle();
        return *model_;
    }

    // Runs results as they come until no device call is left, as the
    // window's event loop would.
    void Settle() {
        while (model_->DeviceCallPending()) {
            // A failed ASSERT leaves only this function, not the test that called it, so the
            // test's later checks may fail as well; the first message is the one that counts.
            ASSERT_TRUE(wake_.Wait()) << "no result from the device worker";
            model_->DeliverResults();
        }
    }
    void Tick() {
        model_->Tick();
        Settle();
    }
    // Returns only when the command's result has been delivered. A test that wants to act during
    // the call uses model_->Clicked instead.
    void Click(int32_t id) {
        model_->Clicked(id);
        Settle();
    }

    // The user picks a radio: the shell reports the group's new states.
    void PickRadio(int32_t id, int32_t other) {
        model_->SetChecked(id, true);
        model_->SetChecked(other, false);
        Click(id);
    }

    // The count only matters in repeat mode, so the radio is picked before the text is entered.
    // The text is passed on unchecked, which lets tests send bad counts through the same path.
    void TransferRepeat(const std::string& count) {
        PickRadio(M::kIdRepeat, M::kIdContinuous);
        model_->TextChanged(M::kIdRepeatCount, count);
        Click(M::kIdTransfer);
    }

    const std::string& Text(int32_t id) const { return model_->State(id).text; }
    bool Enabled(int32_t id) const { return model_->State(id).enabled; }
    bool Checked(int32_t id) const { return model_->State(id).checked; }
    // Counts the logged writes of all kinds since the last ClearLog, polls included, so a test
    // clears the log just before the action it measures.
    size_t Frames() const { return LogOf("FT_Write ").size(); }

    // The constructor is spelled out because a braced {kMaxSamples, 1.0} would mean a list of two
    // values. 1.0 lies inside the output range, so a transfer asks nothing unless a test changes a
    // sample.
    std::vector<double> samples_ = std::vector<double>(kMaxSamples, 1.0);
    RecordingHost host_;
    WakeSignal wake_;
    // Declared last, so it is also destroyed first, ahead of the host, signal and samples it
    // refers to.
    std::unique_ptr<M> model_;
};

TEST_F(OutputWindowModelTest, NoDeviceShowsNotConnectedAndKeepsPolling) {
    Start("");
    OutputWindowContext context = Context();
    // The first three fields select the external trigger, repeat mode and the falling edge when
    // they are 1; the last is the repeat count. 7 differs from the default of 1, so seeing it
    // proves that the document's settings were used.
    context.outputSettings = OutputSettings{1, 1, 1, 7};
    OpenWindow(context);

    EXPECT_EQ(host_.title, "波形出力 - [MORAV-72 bench] wave.mrv");
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続");
    EXPECT_EQ(Text(M::kIdVersion), "");
    for (int32_t id : {M::kIdTransfer, M::kIdStartStop, M::kIdDout, M::kIdDin}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_EQ(Text(M::kIdStartStop), "スタート");
    EXPECT_EQ(Text(M::kIdRepeat), "繰り返し");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "");
    // The document's settings are shown with their dependent controls.
    EXPECT_TRUE(Checked(M::kIdRepeat));
    EXPECT_TRUE(Checked(M::kIdExternal));
    EXPECT_TRUE(Checked(M::kIdFalling));
    EXPECT_EQ(Text(M::kIdRepeatCount), "7");
    EXPECT_TRUE(Enabled(M::kIdRepeatCount));
    EXPECT_TRUE(Enabled(M::kIdEdgeGroup));
    // The timer must run even with no unit found, because only a later poll can notice one being
    // plugged in.
    EXPECT_TRUE(host_.timerRunning);
    EXPECT_EQ(host_.period, 1000u);
    EXPECT_TRUE(host_.messages.empty());
    // Over the status line, why (the simulated library lists no unit, so
    // the doctor always finds something) and where the remedy is.
    const std::string& reason = model_->State(M::kIdStatus).toolTip;
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(reason.front(), '\n') << reason;
    EXPECT_NE(reason.find("mrv-tool device doctor"), std::string::npos) << reason;

    // The unit is plugged in: the next tick finds it.
    WriteConfig("log = sim.log\n" + Unit(kSerial));
    Tick();
    // "未設定" means that the unit answers but holds no waveform: a transfer is possible, while there
    // is nothing yet to start.
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    EXPECT_EQ(model_->State(M::kIdStatus).toolTip, "");
    EXPECT_EQ(Text(M::kIdVersion), "Ver.1");
    EXPECT_TRUE(Enabled(M::kIdTransfer));
    EXPECT_FALSE(Enabled(M::kIdStartStop));
    EXPECT_TRUE(Enabled(M::kIdDout));
    EXPECT_TRUE(host_.timerRunning);
}

TEST_F(OutputWindowModelTest, TitleNamesTheDeviceAndTheWaveform) {
    Start("");
    struct Case {
        const char* serial;
        const char* description;
        bool hasWaveform;
        const char* title;
    };
    // The description wins over the serial number, which stands in when the description is empty.
    // Without a serial number no device is named, even if a description is given. The brackets end
    // in a space, which stays when no waveform follows.
    const Case cases[] = {
        {"", "", false, "波形出力"},
        {"", "name", true, "波形出力 - wave.mrv"},
        {"SN1", "", false, "波形出力 - [SN1] "},
        {"SN1", "", true, "波形出力 - [SN1] wave.mrv"},
        {"SN1", "name", true, "波形出力 - [name] wave.mrv"},
    };
    for (const Case& c : cases) {
        OutputWindowContext context = Context(c.hasWaveform);
        context.serialNumber = c.serial;
        context.description = c.description;
        M& model = OpenWindow(context);
        EXPECT_EQ(host_.title, c.title) << c.serial << "/" << c.description;
        EXPECT_EQ(model.Title(), c.title);
    }
    // The model left over is the last case's, so the device part stays "[name]" and only the
    // document part changes.
    model_->SetDocumentTitle("other.mrv");
    EXPECT_EQ(host_.title, "波形出力 - [name] other.mrv");
}

TEST_F(OutputWindowModelTest, WithoutWaveformSettingsStartPlainAndTransferNeverRuns) {
    StartUnit();
    OutputWindowContext context = Context(false);
    // These settings differ from the defaults in every field, so the plain radios and the count of
    // 1 below show that they are ignored without a waveform.
    context.outputSettings = OutputSettings{1, 1, 1, 9};
    M& model = OpenWindow(context);
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    EXPECT_TRUE(Checked(M::kIdContinuous));
    EXPECT_TRUE(Checked(M::kIdRemote));
    EXPECT_TRUE(Checked(M::kIdRising));
    EXPECT_EQ(Text(M::kIdRepeatCount), "1");
    EXPECT_FALSE(Enabled(M::kIdRepeatCount));
    EXPECT_FALSE(Enabled(M::kIdEdgeGroup));
    EXPECT_FALSE(Enabled(M::kIdTransfer));

    ClearLog();
    // The click goes to the model although the button is disabled, so the model itself has to
    // refuse it and not rely on the window to block it.
    Click(M::kIdTransfer);
    EXPECT_EQ(Frames(), 0u);
    EXPECT_TRUE(host_.messages.empty());
    // Filled with other values first, so that the defaults found afterwards must have been written
    // by TakeSettings.
    OutputSettings taken{1, 1, 1, 9};
    model.TakeSettings(taken);
    EXPECT_TRUE(SameOutputSettings(taken, OutputSettings{}));
}

TEST_F(OutputWindowModelTest, TransferStartAndStopFollowTheDevice) {
    StartUnit();
    OpenWindow(Context());

    Click(M::kIdTransfer);
    EXPECT_TRUE(host_.messages.empty());
    // The count runs from the opening on, so 1 also says that the opening's own device calls
    // showed no wait cursor.
    EXPECT_EQ(host_.waitShown, 1);
    EXPECT_EQ(host_.waitDepth, 0);
    // Until the next poll the buttons stay off and the line says what ran.
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 転送中");
    EXPECT_FALSE(Enabled(M::kIdTransfer));
    EXPECT_FALSE(Enabled(M::kIdDout));

    // The command does not predict the unit's new state; this poll reads it back and releases the
    // buttons. The same pattern follows each start and stop below.
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdStartStop), "スタート");
    EXPECT_TRUE(Enabled(M::kIdStartStop));
    EXPECT_TRUE(Enabled(M::kIdTransfer));
    // The device's settings are marked.
    EXPECT_EQ(Text(M::kIdContinuous), "連続 *");
    EXPECT_EQ(Text(M::kIdRepeat), "繰り返し");
    EXPECT_EQ(Text(M::kIdRemote), "リモート（ＰＣ） *");
    EXPECT_EQ(Text(M::kIdRising), "立上りエッジ *");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "1");

    Click(M::kIdStartStop);
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 通信中");
    EXPECT_FALSE(Enabled(M::kIdStartStop));
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 動作中");
    EXPECT_EQ(Text(M::kIdStartStop), "ストップ");
    EXPECT_TRUE(Enabled(M::kIdStartStop));
    // While the unit runs, no new waveform can be sent; it has to be stopped first.
    EXPECT_FALSE(Enabled(M::kIdTransfer));

    Click(M::kIdStartStop);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdStartStop), "スタート");
    EXPECT_TRUE(host_.messages.empty());
}

// With the external trigger the edge starts the output, not the PC, so the button reads "ストップ"
// even while the unit is only ready. The edge group becomes usable as soon as the trigger is
// picked.
TEST_F(OutputWindowModelTest, ExternalTriggerOnlyOffersStop) {
    StartUnit();
    OpenWindow(Context());
    PickRadio(M::kIdExternal, M::kIdRemote);
    EXPECT_TRUE(Enabled(M::kIdEdgeGroup));
    PickRadio(M::kIdFalling, M::kIdRising);
    Click(M::kIdTransfer);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdStartStop), "ストップ");
    EXPECT_TRUE(Enabled(M::kIdStartStop));
    EXPECT_EQ(Text(M::kIdExternal), "外部トリガー *");
    EXPECT_EQ(Text(M::kIdFalling), "立下りエッジ *");

    // The button stops: the unit does not start running.
    Click(M::kIdStartStop);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(OutputWindowModelTest, RepeatCountIsCheckedBeforeAnythingIsSent) {
    StartUnit();
    M& model = OpenWindow(Context());
    // 0 and 257 lie just outside the accepted range of 1 to 256; the other two are no numbers at
    // all. Each must give exactly one message and no write, since the check comes before the
    // device call.
    for (const char* text : {"0", "257", "abc", ""}) {
        ClearLog();
        host_.messages.clear();
        TransferRepeat(text);
        EXPECT_EQ(host_.messages, std::vector<std::string>{"繰り返し回数が不正です。"}) << text;
        EXPECT_EQ(Frames(), 0u) << text;
    }
    // A poll confirms it from the unit's side: none of the refused transfers left a waveform
    // there.
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");

    // Continuous output ignores the count text.
    host_.messages.clear();
    PickRadio(M::kIdContinuous, M::kIdRepeat);
    model.TextChanged(M::kIdRepeatCount, "abc");
    Click(M::kIdTransfer);
    EXPECT_TRUE(host_.messages.empty());
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
}

// 256 is the top of the range and still accepted. It is checked on both sides: in the model's
// committed settings and in the count that the poll reads back from the unit.
TEST_F(OutputWindowModelTest, LargestRepeatCountReachesTheDevice) {
    StartUnit();
    M& model = OpenWindow(Context());
    TransferRepeat("256");
    EXPECT_TRUE(host_.messages.empty());
    Tick();
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "256");
    EXPECT_EQ(Text(M::kIdRepeat), "繰り返し *");
    EXPECT_EQ(Text(M::kIdContinuous), "連続");
    EXPECT_EQ(+model.CommittedSettings().repeatCount, 256); // packed: copy out
}

TEST_F(OutputWindowModelTest, FirmwareVersionText) {
    // Version 0 gives an empty text, yet the status line shows that the unit is connected, so an
    // empty version does not stand for a missing unit.
    const std::pair<const char*, const char*> cases[] = {{"0", ""}, {"2", "Ver.2"}};
    for (const auto& [firmware, text] : cases) {
        StartUnit(std::string("firmware = ") + firmware + "\n");
        OpenWindow(Context());
        EXPECT_EQ(Text(M::kIdVersion), text) << firmware;
        EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    }
}

TEST_F(OutputWindowModelTest, TakeSettingsKeepsTheLastValidCountSilently) {
    StartUnit();
    OutputWindowContext context = Context();
    context.outputSettings = OutputSettings{0, 1, 0, 12};
    M& model = OpenWindow(context);
    // 300 is above 256, so the committed 12 stays, while the radio change made after it is still
    // taken: {0, 1, 0, 12} becomes {1, 1, 0, 12}. A transfer would show a message for such a
    // count; taking the settings must not.
    model.TextChanged(M::kIdRepeatCount, "300");
    PickRadio(M::kIdExternal, M::kIdRemote);
    OutputSettings taken;
    model.TakeSettings(taken);
    EXPECT_TRUE(SameOutputSettings(taken, OutputSettings{1, 1, 0, 12}));

    model.TextChanged(M::kIdRepeatCount, "40");
    model.TakeSettings(taken);
    EXPECT_EQ(+taken.repeatCount, 40); // packed: copy out
    EXPECT_TRUE(host_.messages.empty());
}

// Stored settings can hold counts that the window would not accept as typed text. They are brought
// to the nearest end of 1 to 256 on opening: 0 becomes 1, while 1000 and 0xFFFF become 256. The
// clamped value is what the window shows, hands back and sends.
TEST_F(OutputWindowModelTest, ForeignRepeatCountsAreClampedWhenTaken) {
    StartUnit();
    const std::pair<uint16_t, const char*> cases[] = {{0, "1"}, {1000, "256"}, {0xFFFF, "256"}};
    for (const auto& [stored, shown] : cases) {
        OutputWindowContext context = Context();
        context.outputSettings = OutputSettings{0, 1, 0, stored};
        M& model = OpenWindow(context);
        EXPECT_EQ(Text(M::kIdRepeatCount), shown) << stored;
        OutputSettings taken;
        model.TakeSettings(taken);
        EXPECT_EQ(std::to_string(taken.repeatCount), shown) << stored;
        // What reaches the device is a count it defines.
        Click(M::kIdTransfer);
        EXPECT_TRUE(host_.messages.empty()) << stored;
        Tick();
        EXPECT_EQ(Text(M::kIdDeviceRepeatCount), shown) << stored;
    }
}

TEST_F(OutputWindowModelTest, RefreshRevertsUncommittedCountText) {
    StartUnit();
    OutputWindowContext context = Context();
    context.outputSettings = OutputSettings{0, 1, 0, 5};
    M& model = OpenWindow(context);
    model.TextChanged(M::kIdRepeatCount, "77");
    Click(M::kIdTransfer); // commits 77 and changes the status line
    // Typed after the transfer and not committed by a command, so the refresh replaces it with the
    // committed 77, the same count the unit reports.
    model.TextChanged(M::kIdRepeatCount, "88");
    Tick(); // "レディ" and new marks: everything is rewritten
    EXPECT_EQ(Text(M::kIdRepeatCount), "77");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "77");
}

TEST_F(OutputWindowModelTest, DoutAndDinFollowTheDevice) {
    StartUnit("din = 1\n");
    M& model = OpenWindow(Context());
    EXPECT_TRUE(Checked(M::kIdDin));
    EXPECT_FALSE(Enabled(M::kIdDin));
    EXPECT_FALSE(Checked(M::kIdDout));
    // The window changes the box before it reports the click, so the model finds the wanted level
    // in the checked state. Setting it is part of imitating the user.
    model.SetChecked(M::kIdDout, true);
    Click(M::kIdDout);
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 通信中");
    EXPECT_FALSE(Enabled(M::kIdDout));
    Tick();
    EXPECT_TRUE(Checked(M::kIdDout));
    EXPECT_TRUE(Enabled(M::kIdDout));

    // A box ticked while the write fails is put back by the poll.
    model.SetChecked(M::kIdDout, false);
    Reconfigure("din = 1\nfail = FT_OpenEx 3\n");
    Click(M::kIdDout);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"ポート出力できませんでした。\n\n"
                                                       "原因: MORAV-72 を開けませんでした"});
    // With the fault gone the poll can read the output again. The failed write left it on, so the
    // box unticked above is ticked again.
    Reconfigure("din = 1\n");
    Tick();
    EXPECT_TRUE(Checked(M::kIdDout));
}

TEST_F(OutputWindowModelTest, FailingCommandsShowTheirMessage) {
    StartUnit();
    OpenWindow(Context());
    Click(M::kIdTransfer);
    Tick();
    ASSERT_EQ(Text(M::kIdStartStop), "スタート");

    // The fault is set only after a successful transfer. The unit's registers survive a new
    // configuration, which is why it comes back as "レディ" with its marks further down, not as
    // "未設定".
    Reconfigure("fail = FT_OpenEx 3\n");
    Click(M::kIdStartStop);
    EXPECT_EQ(host_.messages.back(),
              "スタートできませんでした。\n\n原因: MORAV-72 を開けませんでした");
    EXPECT_EQ(host_.waitDepth, 0);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続");
    EXPECT_FALSE(Enabled(M::kIdStartStop));
    // The marks go with the device.
    EXPECT_EQ(Text(M::kIdContinuous), "連続");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "");

    // The last poll found no unit, but a transfer click still tries the device and reports the
    // failure under its own headline.
    Click(M::kIdTransfer);
    EXPECT_EQ(host_.messages.back(),
              "データ設定できませんでした。\n\n原因: MORAV-72 を開けませんでした");

    // Back again, running, then the stop fails.
    Reconfigure("");
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdContinuous), "連続 *");
    Click(M::kIdStartStop);
    Tick();
    ASSERT_EQ(Text(M::kIdStartStop), "ストップ");
    Reconfigure("fail = FT_OpenEx 3\n");
    Click(M::kIdStartStop);
    EXPECT_EQ(host_.messages.back(),
              "ストップできませんでした。\n\n原因: MORAV-72 を開けませんでした");
    // One message each for the start, the transfer and the stop. The poll that failed in between
    // changed the status line but showed no message.
    EXPECT_EQ(host_.messages.size(), 3u);
}

TEST_F(OutputWindowModelTest, SettingsReadFailureKeepsDinButDisconnects) {
    // Opening answers five frames: two settings reads, then the poll's status
    // and settings reads.
    StartUnit("din = 1\nno_reply_after = 6\n");
    OpenWindow(Context());
    ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    EXPECT_TRUE(Checked(M::kIdDin));
    // The next status frame is answered, the settings read after it is not.
    Reconfigure("din = 0\nno_reply_after = 6\n");
    // The opening's five frames and this poll's status frame make six, so the seventh, the
    // settings read, gets no reply. The input level arrives with the status frame and is kept, so
    // the box goes from on to off, but a poll that fails halfway still counts as not connected.
    Tick();
    EXPECT_FALSE(Checked(M::kIdDin));
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続");
    EXPECT_FALSE(Enabled(M::kIdDout));
}

// A poll stops the timer first and starts it again when its result is in, so ticks do not pile up
// behind a slow unit. It restarts even when no unit was found, and closing must leave it stopped.
TEST_F(OutputWindowModelTest, TimerIsStoppedWhilePollingAndOnClose) {
    Start("");
    M& model = OpenWindow(Context());
    EXPECT_EQ(host_.timerCalls, std::vector<std::string>{"start 1000"});
    Tick();
    EXPECT_EQ(host_.timerCalls, (std::vector<std::string>{"start 1000", "stop", "start 1000"}));
    model.Closing();
    EXPECT_EQ(host_.timerCalls.back(), "stop");
}

TEST_F(OutputWindowModelTest, FailedTransfersNameTheStepAndTheNextPollRecovers) {
    // Opening answers five frames (two settings reads, the first poll's
    // three); the download's own frames come after them.
    struct Case {
        const char* fault;
        const char* detail;
        bool framesSent;
    };
    // The numbers count from the opening's five frames: no_reply_after = 5 silences the download's
    // first frame, and unplug_after = 8 lets three of its frames through. The checksum fault shows
    // up in the calibration data before a frame is sent, hence the false.
    const Case cases[] = {
        {"no_reply_after = 5\n", "原因: MORAV-72 の応答がありません (タイムアウト)", true},
        {"unplug_after = 8\n", "原因: MORAV-72 が取り外されました", true},
        {"bad_checksum = 1\n", "原因: 校正データのチェックサムが一致しません", false},
        {"short_write_over = 6\n", "原因: MORAV-72 への書き込みに失敗しました", true},
        {"corrupt_reply = 5 0x2C after 6\n", "原因: MORAV-72 からの読み出しに失敗しました", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(configPath_ + ".state"); // a fresh unit
        StartUnit(c.fault);
        OutputWindowContext context = Context();
        context.outputSettings = OutputSettings{1, 1, 1, 5};
        M& model = OpenWindow(context);
        // The opening has to succeed under the fault, or the failure below would not be the
        // transfer's own.
        ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 未設定") << c.fault;
        ClearLog();
        Click(M::kIdTransfer);
        EXPECT_EQ(
            host_.messages,
            std::vector<std::string>{std::string("データ設定できませんでした。\n\n") + c.detail})
            << c.fault;
        EXPECT_EQ(Frames() > 0, c.framesSent) << c.fault;
        EXPECT_EQ(host_.waitDepth, 0);
        // The progress bar has to go after a failure as well, just as the wait cursor does.
        EXPECT_FALSE(model.State(M::kIdProgress).visible);
        host_.messages.clear();

        // The unit answers again (plugged back in): the next poll shows it,
        // without a waveform, and the window's settings are as they were.
        std::filesystem::remove(configPath_ + ".state");
        Reconfigure("");
        Tick();
        EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定") << c.fault;
        EXPECT_TRUE(Enabled(M::kIdTransfer)) << c.fault;
        EXPECT_TRUE(Checked(M::kIdRepeat));
        EXPECT_TRUE(Checked(M::kIdExternal));
        EXPECT_TRUE(Checked(M::kIdFalling));
        EXPECT_EQ(Text(M::kIdRepeatCount), "5");
        OutputSettings taken;
        model.TakeSettings(taken);
        EXPECT_TRUE(SameOutputSettings(taken, OutputSettings{1, 1, 1, 5})) << c.fault;
        EXPECT_TRUE(host_.messages.empty());
    }
}

TEST_F(OutputWindowModelTest, ClosingDuringATransferSendsNoHalfWaveformAndShowsNothing) {
    // Every write takes a while, so the close comes in the middle of the block.
    StartUnit("delay_ms = 20\n");
    OutputWindowContext context = Context();
    context.sampleCount = kMaxSamples;
    M& model = OpenWindow(context);
    ClearLog();
    // Called directly, because Click would wait for the transfer to end and leave nothing to close
    // in the middle of.
    model.Clicked(M::kIdTransfer);
    // Waits for the first visible progress. The second condition ends the loop if the transfer
    // finishes early, and the ASSERT after it then reports that the test missed its moment.
    while (model.State(M::kIdProgress).position == 0 && model.DeviceCallPending()) {
        ASSERT_TRUE(wake_.Wait());
        model.DeliverResults();
    }
    ASSERT_TRUE(model.DeviceCallPending()) << "the transfer ended before the close";
    EXPECT_TRUE(model.State(M::kIdProgress).visible);
    // Closing must leave no call pending when it returns. The DeliverResults call after it stands
    // for a wake-up that arrives late, which must show nothing in a window already closed.
    model.Closing();
    EXPECT_FALSE(model.DeviceCallPending());
    model.DeliverResults();
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.waitDepth, 0);
    EXPECT_FALSE(host_.timerRunning);

    // Each sample is sent as a 16-bit code, so the whole block takes kMaxSamples * 2 bytes, split
    // into chunks. Fewer block writes than that show that the download was cut short.
    const size_t chunks = kMaxSamples * 2 / kDownloadChunkBytes;
    EXPECT_LT(LogOf("FT_Write block").size(), chunks);
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
    DeviceStatus status;
    bool read = false;
    OutputSettings settings;
    // The unit is asked directly and not through the closed model: after an interrupted download
    // it must not report a waveform as set.
    ASSERT_EQ(ReadDeviceStatus(kSerial, status, read, settings), LINK_OK);
    EXPECT_FALSE(status.waveformSet);
}

TEST_F(OutputWindowModelTest, PollsWaitForTheRunningCall) {
    StartUnit("delay_ms = 20\n");
    OutputWindowContext context = Context();
    context.sampleCount = kMaxSamples;
    M& model = OpenWindow(context);
    ClearLog();
    model.Clicked(M::kIdTransfer);
    ASSERT_TRUE(model.DeviceCallPending());
    // Both ticks arrive while the download holds the worker. They must neither queue a poll nor
    // stop the timer, or polling would end here.
    model.Tick();
    model.Tick();
    EXPECT_TRUE(host_.timerRunning);
    Settle();
    // The only status read is the download's acknowledgement.
    EXPECT_EQ(LogOf("FT_Write B4 00 01").size(), 1u);
    // The full number of chunks went out, so the ticks did not disturb the download.
    EXPECT_EQ(LogOf("FT_Write block").size(), kMaxSamples * 2 / kDownloadChunkBytes);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
}

TEST_F(OutputWindowModelTest, OutOfRangeSamplesAreSentOnlyAfterOk) {
    StartUnit();
    // Two samples are out of range, the first at index 3, which gives the count of 2 and the time
    // of 3uS in the question. Sample 9 is above 10 V but rounds to a code in range, so it is not
    // counted.
    samples_[3] = 12.0;
    samples_[7] = -13.7;
    samples_[9] = 10.002; // within half a code of the top: rounds, not clamped
    M& model = OpenWindow(Context());
    const std::string question = "MORAV-72 が出力できる範囲を超えるサンプルがあります。\n"
                                 "サンプル数: 2\n"
                                 "最初のサンプルの時刻: 3uS\n"
                                 "出力できる範囲: -10.000V ～ 10.000V\n\n"
                                 "範囲を超える値は範囲の端の値で出力されます。データ転送しますか？";

    host_.answerOk = false;
    ClearLog();
    Click(M::kIdTransfer);
    EXPECT_EQ(host_.questions, std::vector<std::string>{question});
    EXPECT_EQ(Frames(), 0u);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.waitDepth, 0);
    // Refusing is not an error: no message and no frames, and the poll finds the unit still
    // without a waveform.
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");

    host_.answerOk = true;
    Click(M::kIdTransfer);
    // The earlier answer is not remembered; the second transfer asks again.
    EXPECT_EQ(host_.questions.size(), 2u);
    EXPECT_TRUE(host_.messages.empty());
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_FALSE(model.State(M::kIdProgress).visible);

    // Samples inside the range ask nothing.
    samples_[3] = samples_[7] = 0.0;
    Click(M::kIdTransfer);
    EXPECT_EQ(host_.questions.size(), 2u);
}

TEST_F(OutputWindowModelTest, ANotConnectedUnitSaysWhyUntilAPollReachesItAgain) {
    // Opening takes five frames (two settings reads, the first poll's three).
    struct Case {
        const char* fault;
        const char* reason;
    };
    // Both faults strike right after the opening's fifth frame, so the window opens normally and
    // the first tick is the one that loses the unit.
    const Case cases[] = {
        {"no_reply_after = 5\n", "原因: MORAV-72 の応答がありません (タイムアウト)"},
        {"unplug_after = 5\n", "原因: MORAV-72 が取り外されました"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(configPath_ + ".state");
        StartUnit(c.fault);
        OpenWindow(Context());
        ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 未設定") << c.fault;
        EXPECT_EQ(Text(M::kIdReason), "") << c.fault;
        Tick();
        EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続") << c.fault;
        EXPECT_EQ(Text(M::kIdReason), c.reason) << c.fault;
        EXPECT_FALSE(Enabled(M::kIdTransfer));
        Tick(); // still gone (and now it cannot even be opened): why it went away stays
        EXPECT_EQ(Text(M::kIdReason), c.reason) << c.fault;
        // Polling repeats every second, so a lost unit is explained in the window's own text and
        // not in a message box that would keep coming back.
        EXPECT_TRUE(host_.messages.empty());

        std::filesystem::remove(configPath_ + ".state");
        Reconfigure("");
        Tick();
        EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定") << c.fault;
        EXPECT_EQ(Text(M::kIdReason), "") << c.fault;
    }
}

TEST_F(OutputWindowModelTest, ALineSaysTheSettingsGoWithTheTransferWhileTheyDiffer) {
    StartUnit();
    OutputWindowContext context = Context();
    context.outputSettings = OutputSettings{0, 0, 0, 1}; // remote, continuous
    M& model = OpenWindow(context);
    // A unit without a waveform marks no settings, so nothing differs.
    EXPECT_FALSE(model.State(M::kIdSettingsNote).visible);
    // After this transfer the unit holds the same settings as the window, so the marks appear and
    // the note stays hidden.
    Click(M::kIdTransfer);
    Tick();
    ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdContinuous), "連続 *");
    EXPECT_FALSE(model.State(M::kIdSettingsNote).visible);

    // Repeat 3 chosen and "スタート" pressed: the unit runs continuously with what it holds,
    // the count goes back to its committed value, and the line stays while the choice differs.
    PickRadio(M::kIdRepeat, M::kIdContinuous);
    EXPECT_TRUE(model.State(M::kIdSettingsNote).visible);
    EXPECT_EQ(Text(M::kIdSettingsNote), "設定は「データ転送」で送られます");
    model.TextChanged(M::kIdRepeatCount, "3");
    // Starting sends no settings. The refresh puts the uncommitted 3 back to 1 but leaves the
    // repeat radio as chosen, and that difference keeps the note visible.
    Click(M::kIdStartStop);
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 動作中");
    EXPECT_EQ(Text(M::kIdContinuous), "連続 *");
    EXPECT_EQ(Text(M::kIdRepeatCount), "1");
    EXPECT_TRUE(model.State(M::kIdSettingsNote).visible);
    Click(M::kIdStartStop);
    Tick();

    // Back to the unit's choice hides it; a count that is not the unit's shows it again.
    PickRadio(M::kIdContinuous, M::kIdRepeat);
    EXPECT_FALSE(model.State(M::kIdSettingsNote).visible);
    PickRadio(M::kIdExternal, M::kIdRemote);
    EXPECT_TRUE(model.State(M::kIdSettingsNote).visible);
    // The trigger is put back to the unit's choice, so that the transfer below changes only the
    // repeat mode and the count.
    PickRadio(M::kIdRemote, M::kIdExternal);
    PickRadio(M::kIdRepeat, M::kIdContinuous);
    model.TextChanged(M::kIdRepeatCount, "4");
    Click(M::kIdTransfer);
    Tick();
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "4");
    EXPECT_FALSE(model.State(M::kIdSettingsNote).visible);
    model.TextChanged(M::kIdRepeatCount, "5");
    EXPECT_TRUE(model.State(M::kIdSettingsNote).visible);
    // Text that is no number cannot match the unit's count of 4, so it counts as a difference.
    model.TextChanged(M::kIdRepeatCount, "x");
    EXPECT_TRUE(model.State(M::kIdSettingsNote).visible);
}

TEST_F(OutputWindowModelTest, TransferProgressMovesWithEveryWriteAndCancelStopsIt) {
    StartUnit("delay_ms = 10\n");
    OutputWindowContext context = Context();
    context.sampleCount = kMaxSamples;
    M& model = OpenWindow(context);
    // A first complete transfer gives the unit a waveform. Only then does the "未設定" at the end
    // show that a stopped download also leaves the earlier waveform no longer set.
    Click(M::kIdTransfer);
    ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 転送中");
    Tick();
    ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_FALSE(model.State(M::kIdCancel).visible);

    // The bar moves before the block (the register frames count) and with each of its pieces,
    // with its percentage as text; "中止" stops the download halfway.
    ClearLog();
    model.Clicked(M::kIdTransfer);
    std::vector<int32_t> positions;
    // Pumps results until the bar reaches 50 percent, or until the call ends, which the ASSERT
    // after the loop reports. Only changed positions are kept, so the list can be compared with
    // the number of writes.
    while (model.DeviceCallPending() && (positions.empty() || positions.back() < 50)) {
        ASSERT_TRUE(wake_.Wait());
        model.DeliverResults();
        const OutputControl& bar = model.State(M::kIdProgress);
        if (bar.visible && (positions.empty() || positions.back() != bar.position)) {
            positions.push_back(bar.position);
            EXPECT_EQ(bar.text, std::to_string(bar.position) + "%");
        }
    }
    ASSERT_TRUE(model.DeviceCallPending()) << "the transfer ended before it was stopped";
    EXPECT_TRUE(model.State(M::kIdCancel).visible);
    EXPECT_TRUE(model.State(M::kIdCancel).enabled);
    const size_t blocksBefore = LogOf("FT_Write block").size();
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The two extra reports are for register frames written before the block; a bar that moved
    // with the block alone would have too few positions.
    EXPECT_GE(positions.size(), blocksBefore + 2) << "a report for each write";
    // The click only asks the worker to stop. The button is disabled at once so that it cannot be
    // pressed twice, and the call ends when its result is delivered in Settle.
    model.Clicked(M::kIdCancel);
    EXPECT_FALSE(model.State(M::kIdCancel).enabled);
    Settle();
    // Stopping on request is not a failure, so no message appears, unlike in the failed transfers
    // above.
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.waitDepth, 0);
    EXPECT_FALSE(model.State(M::kIdCancel).visible);
    EXPECT_FALSE(model.State(M::kIdProgress).visible);
    EXPECT_LT(LogOf("FT_Write block").size(), kMaxSamples * 2 / kDownloadChunkBytes);
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
    Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    EXPECT_TRUE(Enabled(M::kIdTransfer));
}

} // namespace
} // namespace mrv::test
