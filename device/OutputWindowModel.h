#pragma once
// The output window's logic: settings being edited, the device's state as
// last polled, the three command buttons and the status line. The shell
// shows the control table and forwards the user's actions; the 1000 ms poll
// runs when the shell's timer calls Tick().
//
// Every device call runs on the window's DeviceWorker; its result comes
// back when the shell calls DeliverResults() on the window's thread, after
// the worker's wake-up. The window never waits for the unit.
#include "core/OutputSettings.h"
#include "core/OutputWindowPort.h"
#include "device/Calibration.h"
#include "device/LinkFailure.h"
#include "device/LinkResult.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mrv {

class DeviceWorker;

// What the output window needs from the window around it.
class OutputWindowHost {
public:
    virtual ~OutputWindowHost() = default;
    // A modal message box with an OK button and no icon.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal question with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
    // Over the output window only; calls nest.
    virtual void SetWaitCursor(bool on) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void StartTimer(uint32_t milliseconds) = 0;
    virtual void StopTimer() = 0;
};

struct OutputControl {
    std::string text; // caption, or an edit's content
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    int32_t position = 0; // the progress bar, in per cent
    std::string toolTip;  // the status line's: why no unit opens

    friend bool operator==(const OutputControl&, const OutputControl&) = default;
};

enum class OutputStatusType : uint8_t {
    None = 0,
    Communicating = 1,
    NotConnected = 2,
    NotSet = 3,
    Ready = 4,
    Running = 5,
    Transferring = 6,
    ClockError = 7,
    Error = 8,
};

const char* OutputStatusText(OutputStatusType type);

class OutputWindowModel {
public:
    static constexpr int32_t kIdContinuous = 1054;
    static constexpr int32_t kIdRepeat = 1055;
    static constexpr int32_t kIdRepeatCount = 1024;
    static constexpr int32_t kIdRepeatUnit = 1083;
    static constexpr int32_t kIdDeviceRepeatCount = 1148;
    static constexpr int32_t kIdRemote = 1045;
    static constexpr int32_t kIdExternal = 1046;
    static constexpr int32_t kIdEdgeGroup = 1076;
    static constexpr int32_t kIdRising = 1069;
    static constexpr int32_t kIdFalling = 1070;
    static constexpr int32_t kIdTransfer = 1030;
    static constexpr int32_t kIdStartStop = 1037;
    static constexpr int32_t kIdStatus = 1167;
    static constexpr int32_t kIdVersion = 1188;
    static constexpr int32_t kIdDout = 1227;
    static constexpr int32_t kIdDin = 1228;
    // The download's progress, shown while "MORAV-72 転送中" is.
    static constexpr int32_t kIdProgress = 1301;
    // Why the unit went away, while the window shows it "未接続".
    static constexpr int32_t kIdReason = 1302;
    // Shown while the settings chosen differ from the unit's (" *").
    static constexpr int32_t kIdSettingsNote = 1303;
    // Stops a running transfer between two writes.
    static constexpr int32_t kIdCancel = 1304;
    static constexpr const char* kSettingsNoteText = "設定は「データ転送」で送られます";

    static constexpr uint32_t kPollMilliseconds = 1000;
    static constexpr const char* kBaseTitle = "波形出力";

    // `resultsWaiting` runs on the device worker's thread whenever a result
    // waits for DeliverResults(); it must only wake the window's thread.
    OutputWindowModel(OutputWindowHost& host, const OutputWindowContext& context,
                      std::function<void()> resultsWaiting);
    // Waits for a running device call, as Closing() does.
    ~OutputWindowModel();
    OutputWindowModel(const OutputWindowModel&) = delete;
    OutputWindowModel& operator=(const OutputWindowModel&) = delete;

    // False when the window cannot work (the message has been shown); the
    // shell then closes it.
    bool Open();
    // The timer's handler: stops the timer and starts a poll, which starts
    // the timer again when its result is in. While an earlier call or a
    // transfer is still under way the poll is skipped, so calls never pile
    // up.
    void Tick();
    // Runs the results of device calls that have come back. Window thread.
    void DeliverResults();
    // True while a device call is queued or running.
    bool DeviceCallPending() const { return callsPending_ > 0; }
    // Esc, the close box, the system menu, or the owner closing the window:
    // stops the timer, drops queued calls and waits for the running one,
    // which gives up at its next device call (a download then leaves the
    // unit without a waveform set). No result is shown afterwards. The
    // owner then takes the settings and destroys the window.
    void Closing();

    // The user's actions. For radios and the DOUT box, report the new check
    // states with SetChecked first.
    void SetChecked(int32_t id, bool checked);
    void TextChanged(int32_t id, const std::string& text);
    void Clicked(int32_t id);

    // Commits the controls and copies the settings out; an invalid repeat
    // count keeps the last committed one, silently.
    void TakeSettings(OutputSettings& settings);
    void SetDocumentTitle(const std::string& title);

    const std::map<int32_t, OutputControl>& Controls() const { return controls_; }
    const OutputControl& State(int32_t id) const;
    const std::string& Title() const { return title_; }
    OutputStatusType StatusType() const { return statusType_; }
    const OutputSettings& CommittedSettings() const { return settings_; }

private:
    struct DeviceSettings {
        bool known = false;
        uint8_t triggerSource = 0xFF;
        uint8_t outputMode = 0xFF;
        uint8_t triggerEdge = 0xFF;
        uint32_t repeatCount = 0xFFFF;
    };
    struct ButtonState {
        bool startCaption = true; // "スタート"; false shows "ストップ"
        bool transferEnabled = false;
        bool startStopEnabled = false;
        bool doutEnabled = false;
    };

    OutputControl& Control(int32_t id) { return controls_[id]; }
    void UpdateTitle();
    void ApplyButtons(const ButtonState& state);
    void DisableCommands();
    void SetStatus(OutputStatusType type, uint8_t version);
    void ShowDeviceSettings();
    void WriteControls();
    void ReadRadios();
    void EnableDependentControls();
    bool Commit();
    struct PollResult;
    // Runs `work` on the worker and `done` here when it has finished.
    void Call(std::function<void()> work, std::function<void()> done);
    void Poll();
    void ShowPoll(const PollResult& poll);
    void PollFailed();
    void ShowReason(LinkFailure failure);
    void UpdateSettingsNote();
    bool SettingsDifferFromDevice() const;
    void CancelTransfer();
    void Transfer();
    void CheckAndDownload(LinkResult result, LinkFailure failure, const CalibrationLine& line,
                          std::shared_ptr<const std::vector<double>> samples);
    void EndTransfer(LinkResult result, LinkFailure failure);
    void ShowProgress(bool visible, uint32_t percent);
    void StartStop();
    void WriteDoutLine();

    OutputWindowHost& host_;
    OutputWindowContext context_;
    std::unique_ptr<uint16_t[]> codes_;
    std::string title_;
    OutputSettings settings_;
    std::string countText_;
    ButtonState buttons_;
    OutputStatusType statusType_ = OutputStatusType::None;
    std::string versionText_;
    DeviceSettings device_;
    uint8_t firmwareVersion_ = 0;
    std::map<int32_t, OutputControl> controls_;
    uint32_t callsPending_ = 0;
    // Counts the commands; a poll started before the latest command shows
    // nothing, since the buttons stay off from a command to the next poll.
    uint32_t commandCount_ = 0;
    // From the transfer button to the end of the download, the out-of-range
    // question included.
    bool transferring_ = false;
    // Set by "中止" (window thread), read by the download between writes (worker thread).
    std::shared_ptr<std::atomic<bool>> cancel_;
    bool waitCursor_ = false;
    bool closed_ = false;
    // Last, so that it stops before anything its jobs use goes away.
    std::unique_ptr<DeviceWorker> worker_;
};

} // namespace mrv
