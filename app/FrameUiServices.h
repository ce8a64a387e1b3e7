#pragma once
#include <string>

#include "app/FrameCommands.h"
#include "dialogs/WaveTimeChangeDialog.h"
#include "dialogs/WaveTimeDialog.h"

namespace mrv {

enum class SaveAnswer { Yes, No, Cancel };

// The file filters and names the main window's file dialogs use.
inline constexpr const char* kOpenFileFilter =
    "MORAV-7 MORAV-72ファイル (*.mrq;*.mrv)|*.mrq;*.mrv|すべてのファイル (*.*)|*.*||";
inline constexpr const char* kSaveFileFilter = "MRVファイル (*.mrv)|*.mrv||";
inline constexpr const char* kSaveDefaultExtension = ".mrv";

// What a file dialog of the main window shows. The filter is in the
// "text|pattern|...||" form; the shell turns it into its own. The read-only
// box is always hidden.
struct FileDialogRequest {
    std::string filter;
    std::string defaultExtension; // save only
    std::string proposedName;     // save only: the name offered in the name field
    bool confirmOverwrite = false;
};

// Everything the frame controller needs from the window system. CMainFrame
// implements it with Qt; tests script it. Every call is modal or immediate.
class FrameUiServices {
public:
    virtual ~FrameUiServices() = default;

    // A modal message box with an OK button and no icon.
    virtual void ShowMessage(const std::string& text) = 0;
    // The save prompt: warning icon, buttons Yes, No and Cancel. Closing the
    // box counts as Cancel.
    virtual SaveAnswer AskSaveChanges(const std::string& text) = 0;
    // Open and save file dialogs; false when the user cancels.
    virtual bool ChooseOpenFile(const FileDialogRequest& request, std::string& path) = 0;
    virtual bool ChooseSaveFile(const FileDialogRequest& request, std::string& path) = 0;

    // CWaveTimeDlg: true with the chosen timebase when it ends with OK.
    virtual bool RunWaveTimeDialog(const WaveTimeInputs& inputs, TimebaseChoice& choice) = 0;
    // CWaveTimeChangeDlg: likewise.
    virtual bool RunWaveTimeChangeDialog(const WaveTimeChangeInputs& inputs,
                                         TimebaseChoice& choice) = 0;
    // The About dialog.
    virtual void ShowAboutDialog() = 0;
    // The plot as a picture: its options, the file to write, the file; the
    // shell tells the user itself when the file cannot be written.
    virtual void SaveFigure() = 0;
    // The analysis window, opened or brought to the front; it follows the
    // document by itself.
    virtual void ShowAnalysisWindow() {}

    // The document title changed (the caption shows it).
    virtual void DocumentTitleChanged(const std::string& title) = 0;
    // Enabled, checked or pressed states may have changed: a busy flag was set
    // or cleared, or a command finished. The shell re-queries the controller.
    virtual void CommandStatesChanged() = 0;
    // Ask the window to close; its close handler then calls
    // FrameController::QueryClose, which decides.
    virtual void RequestWindowClose() = 0;
};

} // namespace mrv
