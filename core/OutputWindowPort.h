#pragma once
#include <cstdint>
#include <string>

#include "core/OutputSettings.h"

namespace mrv {

// What the output window is created with. `samples` stays valid for the
// window's lifetime, which never outlasts the document.
struct OutputWindowContext {
    std::string serialNumber;
    std::string description;
    std::string documentTitle;
    bool hasWaveform = false;
    uint32_t sampleCount = 0;
    uint32_t samplingTicks = 0;
    const double* samples = nullptr;
    OutputSettings outputSettings;
};

// The modeless output window as the document sees it. The device shell
// implements it; the document decides when each call happens and tracks
// whether a window is open, so implementations need not guard against
// calls in the wrong state.
class OutputWindowPort {
public:
    virtual ~OutputWindowPort() = default;

    // Create and show the window; false when it could not be created.
    virtual bool Open(const OutputWindowContext& context) = 0;
    // Hide and destroy it.
    virtual void Close() = 0;
    // Commit the window's controls and hand out its settings.
    virtual void TakeSettings(OutputSettings& settings) = 0;
    // Restore from minimised and bring to the foreground.
    virtual void Raise() = 0;
    virtual void SetDocumentTitle(const std::string& title) = 0;
};

} // namespace mrv
