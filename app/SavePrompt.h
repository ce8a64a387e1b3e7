#pragma once
#include <string>

namespace mrv {

// What the save prompt is built from.
struct SavePromptInputs {
    bool hasWaveform = false;
    bool modified = false;
    bool outputSettingsChanged = false;
    bool hasFilePath = false;
    std::string name; // the document title without the device label
};

// The question to ask before leaving the waveform, or empty when there is
// nothing to save and the answer is No without asking.
std::string SavePromptText(const SavePromptInputs& inputs);

} // namespace mrv
