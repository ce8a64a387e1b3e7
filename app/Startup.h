#pragma once
#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "core/Profile.h"

namespace mrv {

inline constexpr const char* kAlreadyRunningMessage = "既に起動しています。";
inline constexpr const char* kApplicationTitle = "MRV";

// What start-up needs from the application object and the window system.
class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Takes the single-instance lock; false when another instance holds it.
    virtual bool AcquireInstanceLock() = 0;
    // A modal message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Creates the document, the main window and the view; the window binds
    // the converter library. False ends start-up.
    virtual bool CreateMainWindow() = 0;
    // Shows the window maximised with the application title, accepting drops.
    virtual void ShowMainWindow() = 0;
    virtual void ChooseDevice(int32_t maxNumber) = 0;
    virtual bool OpenWaveformFile(const std::string& path) = 0;
    // When another instance holds the lock: gives it the file to open; true
    // when it took it.
    virtual bool HandOverFile(const std::string& path) {
        (void)path;
        return false;
    }
};

// The start-up sequence after the settings file is fixed: settings, the
// single-instance lock (or the hand-over of the command-line file to the
// instance that holds it), the window, the device choice and the
// command-line file. False when the program must end at once.
bool RunStartup(Profile& profile, const CommandLineOptions& options, StartupHost& host);

} // namespace mrv
