#pragma once
#include <string>

#include "draw/Canvas.h"

namespace mrv {

enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };
enum class DialogResult { Ok, Cancel };

// What a file chooser offers. The filter uses the "text|pattern|...||" form
// the dialogs are written with; the shell turns it into its own.
struct FileRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string initialPath;
    std::string defaultExtension; // for save, e.g. ".mrv"
};

// Everything a dialog model needs from the window around it. The shell
// implements it with real windows; tests pass a scripted host that records
// the calls and answers the questions.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // A modal message box without an icon; returns the button pressed
    // (closing the box counts as Cancel, or as Ok when only Ok is offered).
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) = 0;
    // Ends the modal run once the current event has been handled.
    virtual void EndDialog(DialogResult result) = 0;
    // Asks for a Paint of this area (dialog client pixels) soon; `now`
    // paints before returning.
    virtual void Redraw(const Rect& area, bool now) = 0;
    // Shows or ends the busy cursor; calls nest.
    virtual void SetWaitCursor(bool on) = 0;
    // Returns false when the user cancels.
    virtual bool ChooseFile(const FileRequest& request, std::string& path) = 0;
    // Shows the controls' present state at once, inside an event that blocks
    // for long (a progress bar while a file is read); the usual write-back
    // after the event still follows.
    virtual void ShowControlsNow() {}
};

} // namespace mrv
