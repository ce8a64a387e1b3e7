#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/AppNoteHolder.h"
#include "app/DeviceSelector.h"
#include "app/FrameCommands.h"
#include "app/FrameRecord.h"
#include "app/FrameUiServices.h"
#include "app/FrameViewPort.h"
#include "app/RecentFiles.h"
#include "core/CSGEDoc.h"

namespace mrv {

// Texts the main window shows itself.
inline constexpr const char* kUntitledName = "無題";
inline constexpr const char* kNoDeviceLabel = "[MORAV-72指定なし] ";
inline constexpr const char* kInvalidParametersMessage = "不正なパラメータです。";

// What the timebase dialog proposes for a new waveform.
inline constexpr TimeValue kNewWaveformTotalTime = 25000000;
inline constexpr TimeValue kNewWaveformSamplingTime = 100;
inline constexpr uint32_t kNewWaveformCount = 250000;

// The command logic of CMainFrame: enabling rules, busy flags, file commands,
// the save prompt, the edit lock, undo and redo, shape commands and the device
// choice.
// The shell forwards every command and asks it what is enabled.
class FrameController {
public:
    FrameController(CSGEDoc& doc, FrameUiServices& ui, FrameViewPort& view);

    FrameController(const FrameController&) = delete;
    FrameController& operator=(const FrameController&) = delete;

    // Optional collaborators. Without a note holder the controller keeps the
    // note itself; without a selector a multi-instance device choice ends
    // with no device chosen.
    void SetAppNoteHolder(AppNoteHolder* holder) { noteHolder_ = holder; }
    void SetDeviceSelector(DeviceSelector* selector) { deviceSelector_ = selector; }
    // Where files read or written successfully are listed; none: no list.
    void SetRecentFiles(RecentFiles* recent) { recent_ = recent; }

    // At window creation: binds the converter library (path empty: the
    // MRV_D2XX_LIBRARY variable, else the vendor's default name). Returns
    // d2xxLoaded.
    bool LoadDeviceLibrary(const std::string& path);
    // Once at start-up after the window is shown; maxNumber is the number of
    // instances the settings allow.
    void ChooseDevice(int32_t maxNumber);

    // Enabling, check mark (edit lock) and pressed toolbar state of a command.
    bool IsCommandEnabled(CommandId id) const;
    bool IsCommandChecked(CommandId id) const;
    bool IsCommandPressed(CommandId id) const;
    bool IsBusy(CommandId id) const;
    // Runs a command; a disabled or busy command is ignored.
    void Execute(CommandId id);

    // Files named on the command line, dropped on the window, or chosen.
    bool OpenWaveformFile(const std::string& path);
    bool SaveWaveformFile(const std::string& path);
    void DropFiles(const std::vector<std::string>& paths);
    // A file chosen from the recent files: Open's steps with that path, Open's
    // busy flag and enabling; a file that is gone leaves the list.
    void OpenRecentFile(const std::string& path);

    // True when the current waveform may be left (saved if the user wants).
    bool ConfirmDiscard();
    // The save prompt; No without asking when there is nothing to save.
    SaveAnswer BuildSavePrompt();

    // The window's close request: true when it may close; then the output
    // window is closed and the converter library released.
    bool QueryClose();
    // The user closed the output window.
    void OnOutputWindowClosed();

    // Which popup a right click in the view opens. timeMarkShown: the time
    // mark is set and visible.
    ContextMenuKind ContextMenuFor(ViewArea area, bool timeMarkShown) const;

    const std::string& FilePath() const { return filePath_; }
    const std::string& DocumentTitle() const { return documentTitle_; }
    // The document title without the device label, as the output window and
    // the save dialog get it.
    std::string TitleWithoutLabel() const;
    const std::string& DeviceLabel() const { return deviceLabel_; }
    const std::string& DeviceSerialNo() const { return deviceSerialNo_; }
    const std::string& DeviceDescription() const { return deviceDescription_; }
    bool EditAllowed() const { return record_.editAllowed; }
    bool OutputEnabled() const { return outputEnabled_; }
    bool D2xxLoaded() const { return d2xxLoaded_; }
    // Empty while the converter library is bound; otherwise why it is not,
    // as the waveform output command's status text and the start-up line on
    // standard error say it.
    const std::string& DeviceLibraryProblem() const { return d2xxProblem_; }
    bool OutputWindowOpen() const { return doc_.IsOutputWindowOpen(); }
    FrameRecord GetFrameRecord() const;

private:
    class BusyScope;

    void NewWaveformCommand();
    void OpenCommand();
    void SaveCommand();
    void SaveAsCommand();
    bool SaveWithDialog();
    void UndoCommand();
    void RedoCommand();
    // An undo or redo that restores a timebase leaves the output window's
    // count and sampling time behind, so it closes first, as a timebase
    // change does.
    void CloseOutputWindowBeforeTimebaseStep(bool changesTimebase);
    void TotalTimeChangeCommand();
    void ShapeCommand(ShapeDialogKind kind);
    void OutputCommand();
    void SeamFixCommand(CommandId id);
    void CloseOutputWindow();
    void OpenIfWaveformExtension(const std::string& path);
    void SetFrameRecord(const FrameRecord& record);
    void SetDocumentTitle(const std::string& name);
    void Notify();

    CSGEDoc& doc_;
    FrameUiServices& ui_;
    FrameViewPort& view_;
    AppNoteHolder* noteHolder_ = nullptr;
    DeviceSelector* deviceSelector_ = nullptr;
    RecentFiles* recent_ = nullptr;

    std::string filePath_;
    FrameRecord record_; // spare flags, edit lock, spare byte; the note when no holder
    std::set<CommandId> busy_;
    std::string deviceSerialNo_;
    std::string deviceDescription_;
    std::string deviceLabel_;
    bool outputEnabled_ = false;
    bool emittedLevels_ = false; // the plot draws what the unit emits
    bool d2xxLoaded_ = false;
    std::string d2xxProblem_;
    std::string documentTitle_ = kUntitledName;
};

} // namespace mrv
