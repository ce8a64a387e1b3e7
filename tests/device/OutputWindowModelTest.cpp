#include "device/OutputWindowModel.h"

#include "core/TimeValue.h"
#include "tests/device/SimFixture.h"

#include <vector>

namespace mrv::test {
namespace {

using M = OutputWindowModel;

class RecordingHost : public OutputWindowHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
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
        timerCalls.push_back("start " + std::to_string(milliseconds));
    }
    void StopTimer() override {
        timerRunning = false;
        timerCalls.push_back("stop");
    }

    std::vector<std::string> messages;
    int waitDepth = 0;
    int waitShown = 0;
    std::string title;
    bool timerRunning = false;
    uint32_t period = 0;
    std::vector<std::string> timerCalls;
};

class OutputWindowModelTest : public SimFixture {
protected:
    static constexpr const char* kSerial = "MV720001";

    void StartUnit(const std::string& extra = "") { Start(Unit(kSerial, extra)); }
    // The same unit with other faults; its registers stay.
    void Reconfigure(const std::string& extra) {
        WriteConfig("log = sim.log\n" + Unit(kSerial, extra));
    }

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
        model_ = std::make_unique<M>(host_, context);
        EXPECT_TRUE(model_->Open());
        return *model_;
    }

    // The user picks a radio: the shell reports the group's new states.
    void PickRadio(int32_t id, int32_t other) {
        model_->SetChecked(id, true);
        model_->SetChecked(other, false);
        model_->Clicked(id);
    }

    void TransferRepeat(const std::string& count) {
        PickRadio(M::kIdRepeat, M::kIdContinuous);
        model_->TextChanged(M::kIdRepeatCount, count);
        model_->Clicked(M::kIdTransfer);
    }

    const std::string& Text(int32_t id) const { return model_->State(id).text; }
    bool Enabled(int32_t id) const { return model_->State(id).enabled; }
    bool Checked(int32_t id) const { return model_->State(id).checked; }
    size_t Frames() const { return LogOf("FT_Write ").size(); }

    std::vector<double> samples_ = std::vector<double>(kMaxSamples, 1.0);
    RecordingHost host_;
    std::unique_ptr<M> model_;
};

TEST_F(OutputWindowModelTest, NoDeviceShowsNotConnectedAndKeepsPolling) {
    Start("");
    OutputWindowContext context = Context();
    context.outputSettings = OutputSettings{1, 1, 1, 7};
    M& model = OpenWindow(context);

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
    EXPECT_TRUE(host_.timerRunning);
    EXPECT_EQ(host_.period, 1000u);
    EXPECT_TRUE(host_.messages.empty());

    // The unit is plugged in: the next tick finds it.
    WriteConfig("log = sim.log\n" + Unit(kSerial));
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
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
    model_->SetDocumentTitle("other.mrv");
    EXPECT_EQ(host_.title, "波形出力 - [name] other.mrv");
}

TEST_F(OutputWindowModelTest, WithoutWaveformSettingsStartPlainAndTransferNeverRuns) {
    StartUnit();
    OutputWindowContext context = Context(false);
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
    model.Clicked(M::kIdTransfer);
    EXPECT_EQ(Frames(), 0u);
    EXPECT_TRUE(host_.messages.empty());
    OutputSettings taken{1, 1, 1, 9};
    model.TakeSettings(taken);
    EXPECT_TRUE(SameOutputSettings(taken, OutputSettings{}));
}

TEST_F(OutputWindowModelTest, TransferStartAndStopFollowTheDevice) {
    StartUnit();
    M& model = OpenWindow(Context());

    model.Clicked(M::kIdTransfer);
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(host_.waitShown, 1);
    EXPECT_EQ(host_.waitDepth, 0);
    // Until the next poll the buttons stay off and the line says what ran.
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 転送中");
    EXPECT_FALSE(Enabled(M::kIdTransfer));
    EXPECT_FALSE(Enabled(M::kIdDout));

    model.Tick();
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

    model.Clicked(M::kIdStartStop);
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 通信中");
    EXPECT_FALSE(Enabled(M::kIdStartStop));
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 動作中");
    EXPECT_EQ(Text(M::kIdStartStop), "ストップ");
    EXPECT_TRUE(Enabled(M::kIdStartStop));
    EXPECT_FALSE(Enabled(M::kIdTransfer));

    model.Clicked(M::kIdStartStop);
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdStartStop), "スタート");
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(OutputWindowModelTest, ExternalTriggerOnlyOffersStop) {
    StartUnit();
    M& model = OpenWindow(Context());
    PickRadio(M::kIdExternal, M::kIdRemote);
    EXPECT_TRUE(Enabled(M::kIdEdgeGroup));
    PickRadio(M::kIdFalling, M::kIdRising);
    model.Clicked(M::kIdTransfer);
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdStartStop), "ストップ");
    EXPECT_TRUE(Enabled(M::kIdStartStop));
    EXPECT_EQ(Text(M::kIdExternal), "外部トリガー *");
    EXPECT_EQ(Text(M::kIdFalling), "立下りエッジ *");

    // The button stops: the unit does not start running.
    model.Clicked(M::kIdStartStop);
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(OutputWindowModelTest, RepeatCountIsCheckedBeforeAnythingIsSent) {
    StartUnit();
    M& model = OpenWindow(Context());
    for (const char* text : {"0", "257", "abc", ""}) {
        ClearLog();
        host_.messages.clear();
        TransferRepeat(text);
        EXPECT_EQ(host_.messages, std::vector<std::string>{"繰り返し回数が不正です。"}) << text;
        EXPECT_EQ(Frames(), 0u) << text;
    }
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");

    // Continuous output ignores the count text.
    host_.messages.clear();
    PickRadio(M::kIdContinuous, M::kIdRepeat);
    model.TextChanged(M::kIdRepeatCount, "abc");
    model.Clicked(M::kIdTransfer);
    EXPECT_TRUE(host_.messages.empty());
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
}

TEST_F(OutputWindowModelTest, LargestRepeatCountReachesTheDevice) {
    StartUnit();
    M& model = OpenWindow(Context());
    TransferRepeat("256");
    EXPECT_TRUE(host_.messages.empty());
    model.Tick();
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "256");
    EXPECT_EQ(Text(M::kIdRepeat), "繰り返し *");
    EXPECT_EQ(Text(M::kIdContinuous), "連続");
    EXPECT_EQ(+model.CommittedSettings().repeatCount, 256); // packed: copy out
}

TEST_F(OutputWindowModelTest, FirmwareVersionText) {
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
        model.Clicked(M::kIdTransfer);
        EXPECT_TRUE(host_.messages.empty()) << stored;
        model.Tick();
        EXPECT_EQ(Text(M::kIdDeviceRepeatCount), shown) << stored;
    }
}

TEST_F(OutputWindowModelTest, RefreshRevertsUncommittedCountText) {
    StartUnit();
    OutputWindowContext context = Context();
    context.outputSettings = OutputSettings{0, 1, 0, 5};
    M& model = OpenWindow(context);
    model.TextChanged(M::kIdRepeatCount, "77");
    model.Clicked(M::kIdTransfer); // commits 77 and changes the status line
    model.TextChanged(M::kIdRepeatCount, "88");
    model.Tick(); // "レディ" and new marks: everything is rewritten
    EXPECT_EQ(Text(M::kIdRepeatCount), "77");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "77");
}

TEST_F(OutputWindowModelTest, DoutAndDinFollowTheDevice) {
    StartUnit("din = 1\n");
    M& model = OpenWindow(Context());
    EXPECT_TRUE(Checked(M::kIdDin));
    EXPECT_FALSE(Enabled(M::kIdDin));
    EXPECT_FALSE(Checked(M::kIdDout));
    model.SetChecked(M::kIdDout, true);
    model.Clicked(M::kIdDout);
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 通信中");
    EXPECT_FALSE(Enabled(M::kIdDout));
    model.Tick();
    EXPECT_TRUE(Checked(M::kIdDout));
    EXPECT_TRUE(Enabled(M::kIdDout));

    // A box ticked while the write fails is put back by the poll.
    model.SetChecked(M::kIdDout, false);
    Reconfigure("din = 1\nfail = FT_OpenEx 3\n");
    model.Clicked(M::kIdDout);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"ポート出力できませんでした。\n\n"});
    Reconfigure("din = 1\n");
    model.Tick();
    EXPECT_TRUE(Checked(M::kIdDout));
}

TEST_F(OutputWindowModelTest, FailingCommandsShowTheirMessage) {
    StartUnit();
    M& model = OpenWindow(Context());
    model.Clicked(M::kIdTransfer);
    model.Tick();
    ASSERT_EQ(Text(M::kIdStartStop), "スタート");

    Reconfigure("fail = FT_OpenEx 3\n");
    model.Clicked(M::kIdStartStop);
    EXPECT_EQ(host_.messages.back(), "スタートできませんでした。\n\n");
    EXPECT_EQ(host_.waitDepth, 0);
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続");
    EXPECT_FALSE(Enabled(M::kIdStartStop));
    // The marks go with the device.
    EXPECT_EQ(Text(M::kIdContinuous), "連続");
    EXPECT_EQ(Text(M::kIdDeviceRepeatCount), "");

    model.Clicked(M::kIdTransfer);
    EXPECT_EQ(host_.messages.back(), "データ設定できませんでした。\n\n");

    // Back again, running, then the stop fails.
    Reconfigure("");
    model.Tick();
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 レディ");
    EXPECT_EQ(Text(M::kIdContinuous), "連続 *");
    model.Clicked(M::kIdStartStop);
    model.Tick();
    ASSERT_EQ(Text(M::kIdStartStop), "ストップ");
    Reconfigure("fail = FT_OpenEx 3\n");
    model.Clicked(M::kIdStartStop);
    EXPECT_EQ(host_.messages.back(), "ストップできませんでした。\n\n");
    EXPECT_EQ(host_.messages.size(), 3u);
}

TEST_F(OutputWindowModelTest, SettingsReadFailureKeepsDinButDisconnects) {
    // Opening answers five frames: two settings reads, then the poll's status
    // and settings reads.
    StartUnit("din = 1\nno_reply_after = 6\n");
    M& model = OpenWindow(Context());
    ASSERT_EQ(Text(M::kIdStatus), "MORAV-72 未設定");
    EXPECT_TRUE(Checked(M::kIdDin));
    // The next status frame is answered, the settings read after it is not.
    Reconfigure("din = 0\nno_reply_after = 6\n");
    model.Tick();
    EXPECT_FALSE(Checked(M::kIdDin));
    EXPECT_EQ(Text(M::kIdStatus), "MORAV-72 未接続");
    EXPECT_FALSE(Enabled(M::kIdDout));
}

TEST_F(OutputWindowModelTest, TimerIsStoppedWhilePollingAndOnClose) {
    Start("");
    M& model = OpenWindow(Context());
    EXPECT_EQ(host_.timerCalls, std::vector<std::string>{"start 1000"});
    model.Tick();
    EXPECT_EQ(host_.timerCalls, (std::vector<std::string>{"start 1000", "stop", "start 1000"}));
    model.Closing();
    EXPECT_EQ(host_.timerCalls.back(), "stop");
}

} // namespace
} // namespace mrv::test
