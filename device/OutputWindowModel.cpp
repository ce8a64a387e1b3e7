/*
 * Drives the waveform output window from one control table, which the shell displays, and one
 * worker, on which the device calls run. A user action or timer tick posts work through Call; its
 * second half runs later on the window's thread and updates the table. Polls decide the status
 * line, the command buttons and the marks beside the unit's own settings. A command switches the
 * buttons off and outdates polls begun before it, so a later poll switches them on again. A
 * transfer chains two calls, the calibration read and the download, with a range check between
 * them. Open must come first, because it allocates the code buffer and starts the polling.
 */
#include "device/OutputWindowModel.h"

#include "core/NumericText.h"
#include "core/TimeValue.h"
#include "device/DeviceDoctor.h"
#include "device/DeviceOperations.h"
#include "device/DeviceWorker.h"
#include "device/OutputMessages.h"

#include <new>
#include <span>
#include <utility>

namespace mrv {

namespace {

using M = OutputWindowModel;

// Indexed by the numeric value of OutputStatusType, so the order must follow the enum: ClockError
// is 7 and takes the eighth text. A new status needs its text at the matching position.
constexpr const char* kStatusTexts[] = {
    "",
    "MORAV-72 通信中",
    "MORAV-72 未接続",
    "MORAV-72 未設定",
    "MORAV-72 レディ",
    "MORAV-72 動作中",
    "MORAV-72 転送中",
    "MORAV-72 クロック異常",
    "MORAV-72 異常",
};

// The six radios with their plain captions, each naming one value of one
// setting.
struct RadioCaption {
    int32_t id;
    const char* caption;
};
// The position within each pair matters: ShowDeviceSettings stars entry i when the unit's value
// equals i. Swapping two entries would star the wrong radio.
constexpr RadioCaption kModeRadios[2] = {{M::kIdContinuous, "連続"}, {M::kIdRepeat, "繰り返し"}};
constexpr RadioCaption kSourceRadios[2] = {{M::kIdRemote, "リモート（ＰＣ）"},
                                           {M::kIdExternal, "外部トリガー"}};
constexpr RadioCaption kEdgeRadios[2] = {{M::kIdRising, "立上りエッジ"},
                                         {M::kIdFalling, "立下りエッジ"}};

constexpr const char* kStartCaption = "スタート";
constexpr const char* kStopCaption = "ストップ";

std::string CountText(uint32_t count) {
    std::string text;
    FormatCount(count, text);
    return text;
}

// Version 0 stands for no version and gives an empty text; 3 gives "Ver.3". PollFailed passes 0 to
// clear the version field.
std::string VersionText(uint8_t version) {
    return version == 0 ? std::string() : "Ver." + std::to_string(version);
}

enum class DeviceState { NotSet, Ready, Running, Error };

// Combines two flags into four states. Running without a waveform set is contradictory and counts
// as Error; stopped without one is the ordinary NotSet.
DeviceState DecodeState(const DeviceStatus& status) {
    if (status.running) {
        return status.waveformSet ? DeviceState::Running : DeviceState::Error;
    }
    return status.waveformSet ? DeviceState::Ready : DeviceState::NotSet;
}

OutputStatusType StatusFor(DeviceState state) {
    switch (state) {
    case DeviceState::NotSet:
        return OutputStatusType::NotSet;
    case DeviceState::Ready:
        return OutputStatusType::Ready;
    case DeviceState::Running:
        return OutputStatusType::Running;
    case DeviceState::Error:
        break;
    }
    return OutputStatusType::Error;
}

} // namespace

// A value beyond the table gives an empty text instead of reading past the end.
const char* OutputStatusText(OutputStatusType type) {
    const auto index = static_cast<size_t>(type);
    return index < std::size(kStatusTexts) ? kStatusTexts[index] : "";
}

// What a poll brings back from the worker.
struct OutputWindowModel::PollResult {
    // The worker fills this object and the window's thread reads it only after the work has
    // finished, so the fields need no lock.
    LinkResult result = LINK_OK;
    DeviceStatus status;
    bool statusRead = false;
    OutputSettings read;
    LinkFailure failure = LinkFailure::None;
    std::string notConnectedReason; // the doctor's first finding, after a failed poll
};

// Control() inserts an entry on first use, so the bare calls below are there to put controls with
// default state into the table. Without them Controls() would lack those ids until something else
// wrote to them.
OutputWindowModel::OutputWindowModel(OutputWindowHost& host, const OutputWindowContext& context,
                                     std::function<void()> resultsWaiting)
    : host_(host), context_(context),
      worker_(std::make_unique<DeviceWorker>(std::move(resultsWaiting))) {
    for (const auto* group : {kModeRadios, kSourceRadios, kEdgeRadios}) {
        for (int i = 0; i < 2; ++i) {
            Control(group[i].id).text = group[i].caption;
        }
    }
    Control(kIdRepeatCount);
    Control(kIdRepeatUnit).text = "回";
    Control(kIdDeviceRepeatCount);
    Control(kIdEdgeGroup).text = "トリガー極性";
    Control(kIdTransfer).text = "データ転送";
    Control(kIdStartStop).text = kStartCaption;
    Control(kIdStatus);
    Control(kIdVersion);
    Control(kIdDout);
    Control(kIdDin).enabled = false;
    Control(kIdProgress).visible = false;
    Control(kIdReason);
    Control(kIdSettingsNote).text = kSettingsNoteText;
    Control(kIdSettingsNote).visible = false;
    Control(kIdCancel).text = "中止";
    Control(kIdCancel).visible = false;
}

OutputWindowModel::~OutputWindowModel() {
    // Queued work captures this object and its code buffer, so the worker has to stop before the
    // members go away.
    worker_->Stop();
}

// Unlike Control(), this never adds an entry: an unknown id gives a shared default control. That
// keeps it usable from const methods.
const OutputControl& OutputWindowModel::State(int32_t id) const {
    static const OutputControl kNone;
    auto found = controls_.find(id);
    return found == controls_.end() ? kNone : found->second;
}

bool OutputWindowModel::Open() {
    // The nothrow form gives null on failure, which becomes a message and a false return instead
    // of an exception. The buffer is allocated once here and reused by each download.
    codes_.reset(new (std::nothrow) uint16_t[kMaxSamples]);
    if (!codes_) {
        host_.ShowMessage("波形出力のためのメモリが確保できませんでした");
        return false;
    }
    UpdateTitle();
    settings_ = context_.hasWaveform ? context_.outputSettings : InitialOutputSettings();
    settings_.repeatCount = ClampRepeatCount(settings_.repeatCount);

    // The cached state and the controls are reset together. ApplyButtons writes only what differs
    // from the cache, so if the two disagreed here a button could keep a wrong state.
    buttons_ = ButtonState{};
    Control(kIdStartStop).text = kStartCaption;
    Control(kIdTransfer).enabled = false;
    Control(kIdStartStop).enabled = false;
    Control(kIdDout).enabled = false;

    statusType_ = OutputStatusType::None;
    versionText_.clear();
    WriteControls();

    device_ = DeviceSettings{};
    ShowDeviceSettings();
    // Shared by both lambdas: the worker writes the pair, the completion reads it. The serial
    // number is copied into the work, so the worker does not touch context_, which the window's
    // thread may change.
    auto read = std::make_shared<std::pair<LinkResult, OutputSettings>>();
    Call([serial = context_.serialNumber,
          read] { read->first = ReadOutputSettings(serial, read->second); },
         [this, read] {
             if (read->first == LINK_OK) {
                 device_.triggerSource = read->second.triggerSource;
                 device_.outputMode = read->second.outputMode;
                 device_.triggerEdge = read->second.triggerEdge;
                 device_.repeatCount = read->second.repeatCount;
                 device_.known = true;
             }
             ShowDeviceSettings();
         });
    // The timer starts when this poll's result is in.
    Poll();
    return true;
}

// The timer is used as a one-shot: it is stopped here and started again either at once, when the
// poll is skipped, or by the poll's completion. transferring_ is tested as well because
// callsPending_ is 0 while the out-of-range question is open between the transfer's two calls.
void OutputWindowModel::Tick() {
    host_.StopTimer();
    if (callsPending_ > 0 || transferring_) {
        host_.StartTimer(kPollMilliseconds);
        return;
    }
    Poll();
}

void OutputWindowModel::DeliverResults() {
    worker_->DeliverResults();
}

void OutputWindowModel::Closing() {
    host_.StopTimer();
    // Set before the worker stops, so that Call refuses new work from here on. Completions that
    // are dropped never reach their decrement, which is why callsPending_ is zeroed by hand below.
    closed_ = true;
    worker_->Stop();
    callsPending_ = 0;
    transferring_ = false;
    if (waitCursor_) {
        waitCursor_ = false;
        host_.SetWaitCursor(false);
    }
}

void OutputWindowModel::Call(std::function<void()> work, std::function<void()> done) {
    // A closed window's worker takes nothing more.
    if (closed_) {
        return;
    }
    ++callsPending_;
    worker_->Post(std::move(work), [this, done = std::move(done)] {
        // Counted down before done() runs, so a completion that posts a follow-up call, as the
        // transfer's does, raises the count from 0 to 1 again.
        --callsPending_;
        done();
    });
}

void OutputWindowModel::SetChecked(int32_t id, bool checked) {
    Control(id).checked = checked;
}

void OutputWindowModel::TextChanged(int32_t id, const std::string& text) {
    Control(id).text = text;
    if (id == kIdRepeatCount) {
        // Commit and SettingsDifferFromDevice parse this copy of the text, not the control's. The
        // count reaches settings_ only through Commit.
        countText_ = text;
        UpdateSettingsNote();
    }
}

void OutputWindowModel::Clicked(int32_t id) {
    switch (id) {
    case kIdContinuous:
    case kIdRepeat:
    case kIdRemote:
    case kIdExternal:
        // Radio choices go into settings_ at once. Otherwise the next WriteControls, which shows
        // settings_, would undo the click.
        ReadRadios();
        EnableDependentControls();
        UpdateSettingsNote();
        break;
    case kIdRising:
    case kIdFalling:
        ReadRadios();
        UpdateSettingsNote();
        break;
    case kIdCancel:
        CancelTransfer();
        break;
    case kIdTransfer:
        Transfer();
        break;
    case kIdStartStop:
        StartStop();
        break;
    case kIdDout:
        WriteDoutLine();
        break;
    default:
        break;
    }
}

// Only these four fields are overwritten; whatever else the caller's settings hold is left alone.
// In continuous mode Commit does not look at the typed count, so the earlier one is copied out.
void OutputWindowModel::TakeSettings(OutputSettings& settings) {
    Commit(); // an invalid count is left at the last committed one
    settings.triggerSource = settings_.triggerSource;
    settings.outputMode = settings_.outputMode;
    settings.triggerEdge = settings_.triggerEdge;
    settings.repeatCount = settings_.repeatCount;
}

void OutputWindowModel::SetDocumentTitle(const std::string& title) {
    context_.documentTitle = title;
    UpdateTitle();
}

// The description is preferred to the serial number. With a unit and a waveform the title reads
// "波形出力 - [unit] document"; with neither it is the base title alone, without the dash.
void OutputWindowModel::UpdateTitle() {
    std::string t = std::string(kBaseTitle) + " - ";
    title_ = kBaseTitle;
    if (!context_.serialNumber.empty()) {
        t += "[" + (context_.description.empty() ? context_.serialNumber : context_.description) +
             "] ";
        title_ = t;
    }
    if (context_.hasWaveform) {
        t += context_.documentTitle;
        title_ = t;
    }
    host_.SetTitle(title_);
}

void OutputWindowModel::ApplyButtons(const ButtonState& state) {
    if (state.startCaption != buttons_.startCaption) {
        Control(kIdStartStop).text = state.startCaption ? kStartCaption : kStopCaption;
    }
    if (state.transferEnabled != buttons_.transferEnabled) {
        Control(kIdTransfer).enabled = state.transferEnabled;
    }
    if (state.startStopEnabled != buttons_.startStopEnabled) {
        Control(kIdStartStop).enabled = state.startStopEnabled;
    }
    if (state.doutEnabled != buttons_.doutEnabled) {
        Control(kIdDout).enabled = state.doutEnabled;
    }
    buttons_ = state;
}

// The caption is carried over unchanged, because StartStop reads it after this call to decide
// between starting and stopping.
void OutputWindowModel::DisableCommands() {
    ApplyButtons(ButtonState{buttons_.startCaption, false, false, false});
}

void OutputWindowModel::SetStatus(OutputStatusType type, uint8_t version) {
    const std::string text = VersionText(version);
    // Leaving early matters beyond saving work: WriteControls puts the committed count back into
    // the edit field, so without this test each poll with an unchanged status would wipe out a
    // count being typed.
    if (type == statusType_ && text == versionText_) {
        return;
    }
    statusType_ = type;
    versionText_ = text;
    WriteControls();
}

void OutputWindowModel::ShowDeviceSettings() {
    auto mark = [this](const RadioCaption* group, uint32_t deviceValue) {
        for (uint32_t i = 0; i < 2; ++i) {
            std::string caption = group[i].caption;
            // The known flag hides values left over from an earlier poll. With outputMode 1 and
            // known set, the second mode radio reads "繰り返し *" and the first stays plain.
            if (device_.known && deviceValue == i) {
                caption += " *";
            }
            Control(group[i].id).text = caption;
        }
    };
    mark(kModeRadios, device_.outputMode);
    mark(kSourceRadios, device_.triggerSource);
    mark(kEdgeRadios, device_.triggerEdge);
    Control(kIdDeviceRepeatCount).text = device_.known ? CountText(device_.repeatCount) : "";
    WriteControls();
}

// Every refresh shows the committed values, so count text typed but not yet
// committed goes back to the last committed count.
void OutputWindowModel::WriteControls() {
    // Each pair is derived from one comparison and its negation, so exactly one radio is checked
    // even if the setting holds an unexpected value.
    Control(kIdContinuous).checked = settings_.outputMode == kOutputModeContinuous;
    Control(kIdRepeat).checked = settings_.outputMode != kOutputModeContinuous;
    Control(kIdRemote).checked = settings_.triggerSource == kTriggerSourceComputer;
    Control(kIdExternal).checked = settings_.triggerSource != kTriggerSourceComputer;
    Control(kIdRising).checked = settings_.triggerEdge == kTriggerEdgeRising;
    Control(kIdFalling).checked = settings_.triggerEdge != kTriggerEdgeRising;
    countText_ = CountText(settings_.repeatCount);
    Control(kIdRepeatCount).text = countText_;
    Control(kIdStatus).text = OutputStatusText(statusType_);
    Control(kIdVersion).text = versionText_;
    EnableDependentControls();
    UpdateSettingsNote();
}

void OutputWindowModel::ReadRadios() {
    settings_.outputMode = State(kIdRepeat).checked ? kOutputModeRepeat : kOutputModeContinuous;
    settings_.triggerSource =
        State(kIdExternal).checked ? kTriggerSourceExternal : kTriggerSourceComputer;
    settings_.triggerEdge = State(kIdFalling).checked ? kTriggerEdgeFalling : kTriggerEdgeRising;
}

void OutputWindowModel::EnableDependentControls() {
    const bool repeat = State(kIdRepeat).checked;
    Control(kIdRepeatCount).enabled = repeat;
    Control(kIdRepeatUnit).enabled = repeat;
    Control(kIdDeviceRepeatCount).enabled = repeat;
    const bool external = State(kIdExternal).checked;
    Control(kIdEdgeGroup).enabled = external;
    Control(kIdRising).enabled = external;
    Control(kIdFalling).enabled = external;
}

// Continuous mode succeeds without parsing, so a bad count in the disabled field does not block a
// transfer. On failure the radio choices are already stored, but repeatCount keeps its former
// value. The range test comes before the cast to 16 bits, so a large number is rejected, not
// truncated.
bool OutputWindowModel::Commit() {
    ReadRadios();
    if (settings_.outputMode == kOutputModeContinuous) {
        return true;
    }
    uint32_t count = 0;
    if (!ParseCountText(countText_, count) || count < kMinRepeatCount || count > kMaxRepeatCount) {
        return false;
    }
    settings_.repeatCount = static_cast<uint16_t>(count);
    return true;
}

void OutputWindowModel::PollFailed() {
    ApplyButtons(ButtonState{buttons_.startCaption, false, false, false});
    // The settings are redrawn only on the change from known to unknown. Repeating it on each
    // failed poll would reset the count field while the user types.
    if (device_.known) {
        device_.known = false;
        ShowDeviceSettings();
    }
    SetStatus(OutputStatusType::NotConnected, 0);
}

void OutputWindowModel::Poll() {
    auto poll = std::make_shared<PollResult>();
    // Remembers which command was the latest when the poll began. If it is 4 here and a click on
    // start makes it 5 before the result arrives, the result is discarded, as it may describe the
    // unit before that command.
    const uint32_t commands = commandCount_;
    Call(
        [serial = context_.serialNumber, poll] {
            poll->result = ReadDeviceStatus(serial, poll->status, poll->statusRead, poll->read);
            // Before the doctor looks, which opens the unit again.
            poll->failure = LastLinkFailure();
            if (poll->result != LINK_OK || !poll->statusRead) {
                poll->notConnectedReason = NotConnectedReason();
            }
        },
        [this, poll, commands] {
            if (commands == commandCount_) {
                ShowPoll(*poll);
            }
            // Started for a discarded result too; otherwise polling would end and the buttons
            // would stay off.
            host_.StartTimer(kPollMilliseconds);
        });
}

void OutputWindowModel::ShowPoll(const PollResult& poll) {
    const DeviceStatus& status = poll.status;
    const OutputSettings& read = poll.read;
    Control(kIdStatus).toolTip = poll.notConnectedReason;
    // Two failures are told apart: without a status, DIN keeps its last shown level; with a status
    // but a later error, DIN is still updated below before the window turns to not connected.
    if (!poll.statusRead) {
        PollFailed();
        ShowReason(poll.failure);
        return;
    }
    Control(kIdDin).checked = status.din;
    if (poll.result != LINK_OK) {
        PollFailed();
        ShowReason(poll.failure);
        return;
    }
    ShowReason(LinkFailure::None);

    const DeviceState state = DecodeState(status);
    ButtonState buttons;
    // "スタート" appears only for a ready unit with the computer as trigger source. A ready unit
    // waiting for the external trigger therefore shows "ストップ", as do the running and error states.
    buttons.startCaption =
        read.triggerSource == kTriggerSourceComputer && state == DeviceState::Ready;
    buttons.transferEnabled = state != DeviceState::Running && context_.hasWaveform;
    buttons.startStopEnabled = state != DeviceState::NotSet;
    buttons.doutEnabled = true;
    ApplyButtons(buttons);

    firmwareVersion_ = status.firmwareVersion;
    SetStatus(StatusFor(state), firmwareVersion_);

    const uint16_t readCount = read.repeatCount;
    // Must be worked out before device_ is overwritten below, or the comparison would find nothing
    // changed.
    const bool changed =
        read.triggerSource != device_.triggerSource || read.outputMode != device_.outputMode ||
        read.triggerEdge != device_.triggerEdge || readCount != device_.repeatCount;
    device_.triggerSource = read.triggerSource;
    device_.outputMode = read.outputMode;
    device_.triggerEdge = read.triggerEdge;
    device_.repeatCount = readCount;
    // Without a waveform set, the unit's settings are not shown, although the values are stored.
    // Once one is set, known turns true and the marks appear even if the values are the same. An
    // unchanged, known state skips the redraw, which would reset a typed count.
    if (state == DeviceState::NotSet) {
        if (device_.known) {
            device_.known = false;
            ShowDeviceSettings();
        }
    } else if (!device_.known) {
        device_.known = true;
        ShowDeviceSettings();
    } else if (changed) {
        ShowDeviceSettings();
    }

    const bool external = State(kIdExternal).checked;
    Control(kIdEdgeGroup).enabled = external;
    Control(kIdRising).enabled = external;
    Control(kIdFalling).enabled = external;
    Control(kIdDout).checked = status.dout;
}

void OutputWindowModel::Transfer() {
    if (!context_.hasWaveform || context_.samples == nullptr) {
        return;
    }
    // Commit comes before SetStatus, whose WriteControls rewrites the count field from settings_.
    // A typed 25 is thus already stored and survives the refresh.
    if (!Commit()) {
        host_.ShowMessage("繰り返し回数が不正です。");
        return;
    }
    // Outdates a poll still under way, whose result would otherwise switch the buttons back on in
    // the middle of the transfer.
    ++commandCount_;
    transferring_ = true;
    DisableCommands();
    SetStatus(OutputStatusType::Transferring, firmwareVersion_);
    ShowProgress(true, 0);
    waitCursor_ = true;
    host_.SetWaitCursor(true);
    // The samples as they are now: later edits are not sent, and the
    // document is free to change them while the worker sends this copy.
    auto samples = std::make_shared<const std::vector<double>>(
        context_.samples, context_.samples + context_.sampleCount);
    auto read = std::make_shared<std::pair<LinkResult, LinkFailure>>();
    auto line = std::make_shared<CalibrationLine>();
    Call(
        [serial = context_.serialNumber, read, line] {
            read->first = ReadOutputCalibration(serial, *line);
            read->second = LastLinkFailure();
        },
        [this, read, line, samples] {
            CheckAndDownload(read->first, read->second, *line, samples);
        });
}

void OutputWindowModel::CheckAndDownload(LinkResult result, LinkFailure failure,
                                         const CalibrationLine& line,
                                         std::shared_ptr<const std::vector<double>> samples) {
    if (result != LINK_OK) {
        EndTransfer(result, failure);
        return;
    }
    // The check needs the unit's calibration line, which is why the transfer reads it first. This
    // runs on the window's thread, where the question can be shown.
    const OutOfRangeSamples found = FindOutOfRangeSamples(*samples, line);
    if (found.count > 0 && !host_.AskOkCancel(OutOfRangeQuestion(found, context_.samplingTicks))) {
        // Nothing is sent; the next poll shows the unit as it is.
        EndTransfer(LINK_OK, LinkFailure::None);
        return;
    }
    auto done = std::make_shared<std::pair<LinkResult, LinkFailure>>();
    const std::span<uint16_t> codes(codes_.get(), kMaxSamples);
    DeviceWorker* worker = worker_.get();
    // A new flag per download, so an earlier cancel cannot stop this one. The work holds its own
    // reference, and the flag outlives the reset of cancel_ in EndTransfer.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    Control(kIdCancel).visible = true;
    Control(kIdCancel).enabled = true;
    Call(
        [this, worker, serial = context_.serialNumber, settings = settings_,
         ticks = context_.samplingTicks, samples, codes, done, cancel = cancel_] {
            uint32_t shown = 0;
            // Returning false asks the download to stop, for a closing window or a cancel. A
            // report goes out only when the percentage changes: 0, 0, 1, 1, 2 gives reports for 1
            // and 2, as 0 is already on display.
            auto progress = [this, worker, &shown, &cancel](uint32_t percent) {
                if (worker->Stopping() || cancel->load()) {
                    return false;
                }
                if (percent != shown) {
                    shown = percent;
                    worker->Report([this, percent] { ShowProgress(true, percent); });
                }
                return true;
            };
            done->first =
                DownloadWaveform(serial, settings, samples->data(),
                                 static_cast<uint32_t>(samples->size()), ticks, codes, progress);
            done->second = LastLinkFailure();
        },
        [this, done] { EndTransfer(done->first, done->second); });
}

// Common end for a failed calibration read, a declined question and a finished, failed or
// cancelled download. The buttons are not touched: they stay off until the next poll has seen the
// unit.
void OutputWindowModel::EndTransfer(LinkResult result, LinkFailure failure) {
    transferring_ = false;
    cancel_.reset();
    Control(kIdCancel).visible = false;
    ShowProgress(false, 0);
    waitCursor_ = false;
    host_.SetWaitCursor(false);
    // Stopped by the user: nothing failed, and the next poll shows the unit without a waveform.
    if (result != LINK_OK && result != LINK_CANCELLED) {
        host_.ShowMessage(FailureMessage("データ設定できませんでした。\n\n", failure));
    }
}

void OutputWindowModel::ShowProgress(bool visible, uint32_t percent) {
    Control(kIdProgress).visible = visible;
    Control(kIdProgress).position = static_cast<int32_t>(percent);
    Control(kIdProgress).text = visible ? std::to_string(percent) + "%" : "";
}

void OutputWindowModel::CancelTransfer() {
    // The flag exists only from the start of the download to EndTransfer, so a click at another
    // time does nothing. The button is disabled at once but stays visible until the download has
    // really ended.
    if (cancel_) {
        cancel_->store(true);
        Control(kIdCancel).enabled = false;
    }
}

// Why the unit went away stays until a poll reaches it again; the polls that fail after it
// (it can no longer be opened) do not replace it.
void OutputWindowModel::ShowReason(LinkFailure failure) {
    std::string& text = Control(kIdReason).text;
    if (failure == LinkFailure::None || text.empty()) {
        text = LinkFailureText(failure);
    }
}

// Compares what the controls show, including a count not yet committed. In repeat mode with equal
// radios, a typed 12 against the unit's 10 differs, and so does text that cannot be parsed. In
// continuous mode the count is ignored.
bool OutputWindowModel::SettingsDifferFromDevice() const {
    if (!device_.known) {
        return false;
    }
    const bool repeat = State(kIdRepeat).checked;
    const uint32_t mode = repeat ? kOutputModeRepeat : kOutputModeContinuous;
    const uint32_t source =
        State(kIdExternal).checked ? kTriggerSourceExternal : kTriggerSourceComputer;
    const uint32_t edge = State(kIdFalling).checked ? kTriggerEdgeFalling : kTriggerEdgeRising;
    if (mode != device_.outputMode || source != device_.triggerSource ||
        edge != device_.triggerEdge) {
        return true;
    }
    uint32_t count = 0;
    return repeat && (!ParseCountText(countText_, count) || count != device_.repeatCount);
}

void OutputWindowModel::UpdateSettingsNote() {
    Control(kIdSettingsNote).visible = SettingsDifferFromDevice();
}

// Sends no settings: a change made in the controls reaches the unit only with a transfer. Success
// is not shown here either; the next poll brings the new state and caption.
void OutputWindowModel::StartStop() {
    ++commandCount_;
    DisableCommands();
    SetStatus(OutputStatusType::Communicating, firmwareVersion_);
    waitCursor_ = true;
    host_.SetWaitCursor(true);
    const bool start = buttons_.startCaption;
    auto done = std::make_shared<std::pair<LinkResult, LinkFailure>>();
    Call(
        [serial = context_.serialNumber, start, done] {
            done->first = start ? StartOutput(serial) : StopOutput(serial);
            done->second = LastLinkFailure();
        },
        [this, start, done] {
            waitCursor_ = false;
            host_.SetWaitCursor(false);
            if (done->first != LINK_OK) {
                host_.ShowMessage(FailureMessage(start ? "スタートできませんでした。\n\n"
                                                       : "ストップできませんでした。\n\n",
                                                 done->second));
            }
        });
}

void OutputWindowModel::WriteDoutLine() {
    // SetChecked has already stored the new check state, so this is the level wanted. If the write
    // fails, the next successful poll sets the box back to the unit's actual level.
    const bool level = State(kIdDout).checked;
    ++commandCount_;
    DisableCommands();
    SetStatus(OutputStatusType::Communicating, firmwareVersion_);
    auto done = std::make_shared<std::pair<LinkResult, LinkFailure>>();
    Call(
        [serial = context_.serialNumber, level, done] {
            done->first = WriteDout(serial, level);
            done->second = LastLinkFailure();
        },
        [this, done] {
            if (done->first != LINK_OK) {
                host_.ShowMessage(FailureMessage("ポート出力できませんでした。\n\n", done->second));
            }
        });
}

} // namespace mrv
