/*
 * Carries out the main window's commands between the document, the view and the UI services.
 * Execute asks IsCommandEnabled, runs the command, in many cases under a BusyScope that marks it
 * as running, and then tells the shell to refresh its command states. Commands that replace the
 * waveform keep one order: pull the output settings, ask about unsaved changes, get the user's
 * choice, close the output window, and then change the document and the view. filePath_ follows
 * only once a new waveform, a load or a save has succeeded.
 */
#include "app/FrameController.h"

#include "output/SeamFix.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <span>

#include "app/SaveHeader.h"
#include "app/SavePrompt.h"
#include "app/WaveformPath.h"
#include "device/D2xxLibrary.h"
#include "file/FileMessages.h"
#include "file/WaveformFile.h"

namespace mrv {

// Sets a command's busy flag for one run and clears it on every way out, so
// that a command ended early never stays disabled.
class FrameController::BusyScope {
public:
    // Scopes of different commands may nest, as Save does around Save as. The notification lets
    // the shell show the command as running before its dialog opens.
    BusyScope(FrameController& frame, CommandId id) : frame_(frame), id_(id) {
        frame_.busy_.insert(id_);
        frame_.Notify();
    }
    ~BusyScope() {
        // Erased before the notification, so that the shell already finds the command idle when it
        // asks.
        frame_.busy_.erase(id_);
        frame_.Notify();
    }
    // A copy would clear the flag while the first scope is still running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    FrameController& frame_;
    CommandId id_;
};

FrameController::FrameController(CSGEDoc& doc, FrameUiServices& ui, FrameViewPort& view)
    : doc_(doc), ui_(ui), view_(view) {}

bool FrameController::LoadDeviceLibrary(const std::string& path) {
    // The path has to be set first, because LoadD2xxLibrary takes none.
    SetD2xxLibraryPath(path);
    d2xxLoaded_ = LoadD2xxLibrary();
    d2xxProblem_ =
        d2xxLoaded_ ? std::string() : "変換ライブラリを読み込めません: " + D2xxLoadError();
    Notify();
    return d2xxLoaded_;
}

// Reads d2xxLoaded_, so LoadDeviceLibrary must have run before. Without the library output stays
// disabled. With maxNumber 1 it is enabled without asking, and serial number and description stay
// empty; otherwise the selector decides.
void FrameController::ChooseDevice(int32_t maxNumber) {
    deviceSerialNo_.clear();
    deviceDescription_.clear();
    deviceLabel_.clear();
    outputEnabled_ = false;
    if (!d2xxLoaded_) {
        Notify();
        return;
    }
    if (maxNumber == 1) {
        outputEnabled_ = true;
        Notify();
        return;
    }
    std::string serialNo;
    std::string description;
    if (deviceSelector_ != nullptr && deviceSelector_->SelectDevice(serialNo, description)) {
        deviceSerialNo_ = serialNo;
        deviceDescription_ = description;
        // The trailing blank separates the label from the document name: description "A" and name
        // "x.mrv" give the title "[A] x.mrv". The serial number stands in for an empty
        // description.
        deviceLabel_ = "[" + (description.empty() ? serialNo : description) + "] ";
        outputEnabled_ = true;
    } else {
        deviceLabel_ = kNoDeviceLabel;
    }
    // The title is rebuilt at once, because TitleWithoutLabel cuts off as many bytes as the
    // present label has.
    SetDocumentTitle("");
    Notify();
}

bool FrameController::IsBusy(CommandId id) const {
    return busy_.count(id) != 0;
}

// The single rule for whether a command may run; Execute relies on it too. An id that belongs to
// no group is disabled.
bool FrameController::IsCommandEnabled(CommandId id) const {
    const bool idle = !IsBusy(id);
    const bool waveform = doc_.HasWaveform();
    // Three conditions together: a waveform exists, the edit lock is off and this same command is
    // not already running.
    const bool editing = waveform && record_.editAllowed && idle;
    switch (id) {
    case cmd::kFileNew:
    case cmd::kFileOpen:
        return idle;
    // Changed output settings alone are enough to make Save available, even when the samples are
    // untouched.
    case cmd::kFileSave:
        return waveform && (doc_.IsModified() || doc_.IsOutputSettingsChanged()) && idle;
    case cmd::kFileSaveAs:
    case cmd::kFileSaveFigure:
    case cmd::kAnalysis:
        return waveform && idle;
    case cmd::kAppExit:
    case cmd::kAbout:
        return true;
    case cmd::kEditUndo:
        return editing && doc_.UndoAvailable();
    case cmd::kEditRedo:
        return editing && doc_.RedoAvailable();
    case cmd::kTotalTimeChange:
        return editing;
    case cmd::kEditLock:
        // Must not depend on editAllowed, or a locked waveform could not be unlocked again.
        return waveform;
    case cmd::kWaveformOutput:
        // Stays enabled while the output window is open, since the command then raises that
        // window.
        return outputEnabled_;
    case cmd::kOutputCheck:
    case cmd::kShowEmittedLevels:
        return waveform;
    case cmd::kSeamMatchEnds:
    case cmd::kSeamTaperToZero:
        return editing && doc_.SampleCount() >= 2;
    default:
        break;
    }
    ShapeDialogKind kind;
    if (ShapeKindOfCommand(id, kind))
        return editing;
    // The view adds its own condition to the common ones.
    if (IsViewCommand(id))
        return waveform && idle && view_.IsViewCommandEnabled(id);
    return false;
}

bool FrameController::IsCommandChecked(CommandId id) const {
    if (id == cmd::kShowEmittedLevels)
        return emittedLevels_;
    // The mark shows the lock, so it is the reverse of the stored editAllowed.
    return id == cmd::kEditLock && !record_.editAllowed;
}

bool FrameController::IsCommandPressed(CommandId id) const {
    // OutputCommand holds no BusyScope, so the open window itself is what keeps the button
    // pressed.
    if (id == cmd::kWaveformOutput && doc_.IsOutputWindowOpen())
        return true;
    // Only commands that run a while behind a window of their own show it;
    // About, for one, stays up while its box is open.
    ShapeDialogKind kind;
    const bool showsPressed = id == cmd::kFileNew || id == cmd::kFileOpen || id == cmd::kFileSave ||
                              id == cmd::kEditUndo || id == cmd::kWaveformOutput ||
                              ShapeKindOfCommand(id, kind);
    return showsPressed && IsBusy(id);
}

void FrameController::Execute(CommandId id) {
    // Asked anew here, so an action the shell has not greyed out yet does nothing.
    if (!IsCommandEnabled(id))
        return;
    switch (id) {
    case cmd::kFileNew:
        NewWaveformCommand();
        break;
    case cmd::kFileOpen:
        OpenCommand();
        break;
    case cmd::kFileSave:
        SaveCommand();
        break;
    case cmd::kFileSaveAs:
        SaveAsCommand();
        break;
    case cmd::kAppExit:
        ui_.RequestWindowClose();
        break;
    case cmd::kEditUndo:
        UndoCommand();
        break;
    case cmd::kEditRedo:
        RedoCommand();
        break;
    case cmd::kTotalTimeChange:
        TotalTimeChangeCommand();
        break;
    case cmd::kEditLock:
        record_.editAllowed = !record_.editAllowed;
        break;
    case cmd::kWaveformOutput:
        OutputCommand();
        break;
    case cmd::kAbout: {
        BusyScope busy(*this, id);
        ui_.ShowAboutDialog();
        break;
    }
    case cmd::kFileSaveFigure: {
        BusyScope busy(*this, id);
        ui_.SaveFigure();
        break;
    }
    case cmd::kAnalysis:
        ui_.ShowAnalysisWindow();
        break;
    case cmd::kOutputCheck:
        ui_.ShowOutputCheck();
        break;
    case cmd::kShowEmittedLevels:
        emittedLevels_ = !emittedLevels_;
        view_.SetEmittedLevels(emittedLevels_);
        break;
    case cmd::kSeamMatchEnds:
    case cmd::kSeamTaperToZero:
        SeamFixCommand(id);
        break;
    default: {
        ShapeDialogKind kind;
        if (ShapeKindOfCommand(id, kind)) {
            ShapeCommand(kind);
        } else if (IsViewCommand(id)) {
            BusyScope busy(*this, id);
            view_.RunViewCommand(id);
        }
        break;
    }
    }
    // Needed for commands that change a state without a BusyScope, such as the edit lock and the
    // emitted levels.
    Notify();
}

void FrameController::NewWaveformCommand() {
    BusyScope busy(*this, cmd::kFileNew);
    // Has to come before ConfirmDiscard, whose question depends on whether the output settings
    // changed.
    doc_.PullOutputSettings();
    if (!ConfirmDiscard())
        return;
    const WaveTimeInputs proposal{kNewWaveformTotalTime, kNewWaveformSamplingTime,
                                  kNewWaveformCount};
    TimebaseChoice choice;
    if (!ui_.RunWaveTimeDialog(proposal, choice))
        return;
    // A cancelled question or dialog has returned by now, so the output window closes only when
    // the change goes ahead.
    CloseOutputWindow();
    if (!doc_.NewWaveform(choice.samplingTime, choice.count)) {
        ui_.ShowMessage(kInvalidParametersMessage);
        return;
    }
    // With an empty path the next Save leads to the Save as dialog instead of writing over the
    // former file.
    filePath_.clear();
    SetDocumentTitle(kUntitledName);
    view_.ResetView();
    SetFrameRecord(FrameRecord::ForNewWaveform());
}

void FrameController::OpenCommand() {
    BusyScope busy(*this, cmd::kFileOpen);
    doc_.PullOutputSettings();
    if (!ConfirmDiscard())
        return;
    FileDialogRequest request;
    request.filter = kOpenFileFilter;
    std::string path;
    if (!ui_.ChooseOpenFile(request, path))
        return;
    CloseOutputWindow();
    OpenIfWaveformExtension(path);
}

// Only the first path is opened. The steps are those of OpenCommand, with the dropped path in
// place of the file dialog.
void FrameController::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    doc_.PullOutputSettings();
    if (!ConfirmDiscard())
        return;
    CloseOutputWindow();
    OpenIfWaveformExtension(paths.front());
    Notify();
}

void FrameController::OpenRecentFile(const std::string& path) {
    if (!IsCommandEnabled(cmd::kFileOpen) || IsBusy(cmd::kFileOpen))
        return;
    // Only a hand-edited settings file lists another name; Open would ignore it.
    if (!HasWaveformExtension(path)) {
        if (recent_)
            recent_->Remove(path);
        return;
    }
    BusyScope busy(*this, cmd::kFileOpen);
    doc_.PullOutputSettings();
    if (!ConfirmDiscard())
        return;
    CloseOutputWindow();
    // A file that fails to open but still exists stays in the list. The error_code overload keeps
    // exists from throwing; an error there counts as not found, and the entry goes.
    std::error_code ec;
    if (!OpenWaveformFile(path) && recent_ && !std::filesystem::exists(path, ec))
        recent_->Remove(path);
}

void FrameController::OpenIfWaveformExtension(const std::string& path) {
    // Anything else is ignored without a word, as the user may drop any file.
    if (HasWaveformExtension(path))
        OpenWaveformFile(path);
}

// Reads into a buffer of its own, so a failed read leaves the document's samples alone. The buffer
// has room for kMaxSamples because the real count is known only from the header. True means that
// document, path, title, frame record and view all belong to the new file.
bool FrameController::OpenWaveformFile(const std::string& path) {
    // The nothrow form turns a lack of memory into a message instead of an exception.
    std::unique_ptr<double[]> buffer(new (std::nothrow) double[kMaxSamples]);
    if (!buffer) {
        ui_.ShowMessage(filemsg::kNoReadMemory);
        return false;
    }
    FileHeaderInfo header;
    // A local copy: ReadWaveformFile works on it, and the document receives it only through
    // ImportState, for the current format.
    DialogSettings dialogs = doc_.GetDialogSettings();
    std::string message;
    if (!ReadWaveformFile(path, CurrentFormatVersion, header,
                          std::span<double>(buffer.get(), kMaxSamples), dialogs, message)) {
        ui_.ShowMessage(message);
        return false;
    }

    // The document checks the timebase before it takes anything, so a file it
    // refuses leaves the current waveform whole; the samples follow only then.
    const bool current = header.formatVersion == CurrentFormatVersion;
    bool imported = false;
    if (current) {
        imported = doc_.ImportState(OpenedHeaderValues(header), header.outputSettings, dialogs);
    } else {
        // A file of another format version hands over its timebase and output settings, but no
        // dialog settings.
        imported = doc_.ImportPredecessorState(header.totalTime, header.samplingTicks,
                                               header.sampleCount, header.outputSettings);
    }
    if (!imported) {
        ui_.ShowMessage(filemsg::kFormatError);
        return false;
    }
    // Copies as many values as the count the document has just accepted.
    std::copy_n(buffer.get(), header.sampleCount, doc_.Samples());

    filePath_ = path;
    SetDocumentTitle(FileNameOfPath(path));
    if (recent_)
        recent_->Add(path);
    if (current) {
        SetFrameRecord(TakeFrameRecord(header));
        view_.ImportViewState(header.viewState);
    } else {
        // For another format version the frame record and the view start as they do for a new
        // waveform.
        SetFrameRecord(FrameRecord::ForNewWaveform());
        view_.ResetView();
    }
    Notify();
    return true;
}

void FrameController::SaveCommand() {
    if (filePath_.empty()) {
        // Keep Save pressed while the Save as dialog it leads to is showing.
        BusyScope busy(*this, cmd::kFileSave);
        SaveAsCommand();
        return;
    }
    BusyScope busy(*this, cmd::kFileSave);
    doc_.PullOutputSettings();
    SaveWaveformFile(filePath_);
}

void FrameController::SaveAsCommand() {
    // SaveCommand calls this directly, past the check in Execute, so the command looks at its own
    // flag here.
    if (IsBusy(cmd::kFileSaveAs))
        return;
    BusyScope busy(*this, cmd::kFileSaveAs);
    doc_.PullOutputSettings();
    SaveWithDialog();
}

// False both for a cancelled dialog and for a failed write, which ConfirmDiscard treats alike.
bool FrameController::SaveWithDialog() {
    FileDialogRequest request;
    request.filter = kSaveFileFilter;
    request.defaultExtension = kSaveDefaultExtension;
    // The device label is part of the title but not of the file name.
    request.proposedName = TitleWithoutLabel();
    request.confirmOverwrite = true;
    std::string path;
    if (!ui_.ChooseSaveFile(request, path))
        return false;
    return SaveWaveformFile(path);
}

// When the write fails, filePath_, the title and the document's unsaved state stay as they were,
// so the user can try again.
bool FrameController::SaveWaveformFile(const std::string& path) {
    if (!doc_.HasWaveform())
        return false;
    DocumentHeaderValues values;
    OutputSettings output;
    DialogSettings dialogs;
    doc_.ExportState(values, output, dialogs);

    ViewState viewState{};
    view_.ExportViewState(viewState);
    const FileHeaderInfo header = MakeSaveHeader(values, output, GetFrameRecord(), viewState);

    std::string message;
    // The sample count comes from the same ExportState call as the header values, so header and
    // data agree.
    if (!WriteWaveformFile(path, header,
                           std::span<const double>(doc_.Samples(), values.sampleCount), dialogs,
                           message)) {
        ui_.ShowMessage(message);
        return false;
    }
    filePath_ = path;
    const std::string name = FileNameOfPath(path);
    SetDocumentTitle(name);
    doc_.SetOutputWindowTitle(name);
    // Comes only after a successful write; marked earlier, a failed save would no longer lead to
    // the question about unsaved changes.
    doc_.MarkSaved();
    if (recent_)
        recent_->Add(path);
    Notify();
    return true;
}

// True when the caller may replace or close the waveform. The answer Yes counts only if the save
// succeeds, so a failed write or a cancelled file dialog stops the caller just as Cancel does.
bool FrameController::ConfirmDiscard() {
    switch (BuildSavePrompt()) {
    case SaveAnswer::Yes:
        if (!filePath_.empty())
            return SaveWaveformFile(filePath_);
        return SaveWithDialog();
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

SaveAnswer FrameController::BuildSavePrompt() {
    SavePromptInputs inputs;
    inputs.hasWaveform = doc_.HasWaveform();
    inputs.modified = doc_.IsModified();
    inputs.outputSettingsChanged = doc_.IsOutputSettingsChanged();
    inputs.hasFilePath = !filePath_.empty();
    inputs.name = TitleWithoutLabel();
    const std::string text = SavePromptText(inputs);
    // An empty text means there is nothing to ask, and No lets ConfirmDiscard go on without
    // saving.
    if (text.empty())
        return SaveAnswer::No;
    return ui_.AskSaveChanges(text);
}

// False keeps the window open. The output window is closed before the converter library is
// unloaded, so it is not left open without the library.
bool FrameController::QueryClose() {
    doc_.PullOutputSettings();
    if (!ConfirmDiscard())
        return false;
    CloseOutputWindow();
    if (d2xxLoaded_) {
        UnloadD2xxLibrary();
        // Keeps a second call from unloading the library again.
        d2xxLoaded_ = false;
    }
    return true;
}

void FrameController::TotalTimeChangeCommand() {
    BusyScope busy(*this, cmd::kTotalTimeChange);
    const uint32_t samplingTime = doc_.SamplingTime();
    const uint32_t count = doc_.SampleCount();
    const WaveTimeChangeInputs current{doc_.TotalTime(), samplingTime, count};
    TimebaseChoice choice;
    if (!ui_.RunWaveTimeChangeDialog(current, choice))
        return;
    // An unchanged choice ends here, before the output window is closed or the view loses its
    // position.
    if (choice.samplingTime == samplingTime && choice.count == count)
        return;
    doc_.PullOutputSettings();
    CloseOutputWindow();
    if (!doc_.ChangeTimebase(choice.samplingTime, choice.count)) {
        ui_.ShowMessage(kInvalidParametersMessage);
        return;
    }
    view_.ResetView();
}

void FrameController::ShapeCommand(ShapeDialogKind kind) {
    // The reverse of ShapeKindOfCommand: the kind is the index of its command in the table.
    BusyScope busy(*this, kShapeCommands[static_cast<int32_t>(kind)]);
    uint32_t startIndex = 0;
    uint32_t endIndex = 0;
    // The two indices are used only when the dialog reports an edit; the view then follows the
    // changed span.
    if (doc_.RunShapeDialog(kind, view_.LastEditIndex(), startIndex, endIndex))
        view_.ApplyEditSpan(startIndex, endIndex);
}

void FrameController::UndoCommand() {
    BusyScope busy(*this, cmd::kEditUndo);
    if (doc_.EditCounter() == 0)
        return;
    // Asked before the undo itself, because the output window has to be closed before the timebase
    // changes.
    CloseOutputWindowBeforeTimebaseStep(doc_.UndoChangesTimebase());
    int32_t undoKind = kUndoSamples;
    if (!doc_.Undo(undoKind))
        return;
    // A timebase step starts the view afresh, while a sample step only has it refreshed.
    if (undoKind == kUndoTimebase)
        view_.ResetView();
    else
        view_.RefreshAfterUndo();
}

void FrameController::RedoCommand() {
    BusyScope busy(*this, cmd::kEditRedo);
    // As in UndoCommand, the question comes before the step is taken.
    CloseOutputWindowBeforeTimebaseStep(doc_.RedoChangesTimebase());
    int32_t redoKind = kUndoSamples;
    uint32_t startIndex = 0;
    uint32_t endIndex = 0;
    if (!doc_.Redo(redoKind, startIndex, endIndex))
        return;
    // The view shows the edit again as it did after the edit itself.
    if (redoKind == kUndoTimebase)
        view_.ResetView();
    else
        view_.ApplyEditSpan(startIndex, endIndex);
}

// Steps that touch only samples leave the output window open.
void FrameController::CloseOutputWindowBeforeTimebaseStep(bool changesTimebase) {
    if (!changesTimebase)
        return;
    doc_.PullOutputSettings();
    CloseOutputWindow();
}

// Keeps to one output window: while it is open, the command brings it to the front instead of
// opening another.
void FrameController::OutputCommand() {
    if (doc_.IsOutputWindowOpen()) {
        doc_.RaiseOutputWindow();
        return;
    }
    // Serial number and description are empty when ChooseDevice enabled output without asking.
    doc_.OpenOutputWindow(deviceSerialNo_, deviceDescription_, TitleWithoutLabel());
}

void FrameController::SeamFixCommand(CommandId id) {
    BusyScope busy(*this, id);
    const uint32_t count = doc_.SampleCount();
    uint32_t length = 0;
    // The proposal and the upper limit both follow from the present sample count. Cancelling
    // leaves the samples untouched.
    if (!ui_.AskSeamLength(ProposedSeamLength(count), MaxSeamLength(count), length))
        return;
    // Both fixes are called in the same way, so one path serves the two commands.
    const auto fix = id == cmd::kSeamMatchEnds ? MatchEnds : TaperEndsToZero;
    uint32_t startIndex = 0;
    uint32_t endIndex = 0;
    // The document runs the fix on its samples and gets its result back through the lambda; on
    // success it supplies the span that the view shows.
    if (!doc_.EditSamples([&](std::span<double> s) { return fix(s, length); }, startIndex,
                          endIndex)) {
        ui_.ShowMessage(kInvalidParametersMessage);
        return;
    }
    view_.ApplyEditSpan(startIndex, endIndex);
}

void FrameController::OnOutputWindowClosed() {
    doc_.PullOutputSettings();
    CloseOutputWindow();
}

// Does not pull the output settings itself. Callers do that first, and where unsaved changes are
// asked about, before the question, so that changed output settings count in it.
void FrameController::CloseOutputWindow() {
    doc_.CloseOutputWindow();
    Notify();
}

ContextMenuKind FrameController::ContextMenuFor(ViewArea area, bool timeMarkShown) const {
    if (!doc_.HasWaveform())
        return ContextMenuKind::None;
    switch (area) {
    case ViewArea::Plot:
        return ContextMenuKind::Shapes;
    case ViewArea::CursorMarker:
        return ContextMenuKind::Cursor;
    case ViewArea::TimeMarkMarker:
        // The place of the time mark has a menu only while the mark is shown.
        return timeMarkShown ? ContextMenuKind::TimeMark : ContextMenuKind::None;
    case ViewArea::TimeAxis:
        return ContextMenuKind::Zoom;
    case ViewArea::None:
        break;
    }
    return ContextMenuKind::None;
}

// Undoes what SetDocumentTitle puts together: with the label "[A] " the first 4 bytes of "[A]
// x.mrv" go and "x.mrv" remains. A title shorter than the label gives an empty name instead of an
// exception from substr.
std::string FrameController::TitleWithoutLabel() const {
    if (documentTitle_.size() < deviceLabel_.size())
        return {};
    return documentTitle_.substr(deviceLabel_.size());
}

// The holder has the current note text, so it replaces the one in the copy; without a holder the
// text in record_ is used. SetFrameRecord is the way back.
FrameRecord FrameController::GetFrameRecord() const {
    FrameRecord record = record_;
    if (noteHolder_ != nullptr)
        record.appNoteText = noteHolder_->AppNoteText();
    return record;
}

void FrameController::SetFrameRecord(const FrameRecord& record) {
    record_ = record;
    if (noteHolder_ != nullptr)
        noteHolder_->SetAppNoteText(record.appNoteText);
}

// The label goes in front here, so callers pass the bare name.
void FrameController::SetDocumentTitle(const std::string& name) {
    documentTitle_ = deviceLabel_ + name;
    ui_.DocumentTitleChanged(documentTitle_);
}

void FrameController::Notify() {
    ui_.CommandStatesChanged();
}

} // namespace mrv
