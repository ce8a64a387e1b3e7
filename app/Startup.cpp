#include "app/Startup.h"

#include "app/StartupSettings.h"
#include "app/WaveformPath.h"

namespace mrv {

bool RunStartup(Profile& profile, const CommandLineOptions& options, StartupHost& host) {
    const int32_t maxNumber = ApplyStartupSettings(profile);
    if (maxNumber == 1 && !host.AcquireInstanceLock()) {
        // The running instance opens a named waveform file itself; only
        // without one, or when it cannot take it, is the user told.
        if (!options.file.empty() && HasWaveformExtension(options.file) &&
            host.HandOverFile(options.file))
            return false;
        host.ShowMessage(kAlreadyRunningMessage);
        return false;
    }
    if (!host.CreateMainWindow())
        return false;
    host.ShowMainWindow();
    host.ChooseDevice(maxNumber);
    // Other names are ignored: the program simply starts empty.
    if (!options.file.empty() && HasWaveformExtension(options.file))
        host.OpenWaveformFile(options.file);
    return true;
}

} // namespace mrv
