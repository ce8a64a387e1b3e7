#pragma once
#include <cstdint>
#include <string>

#include "core/OutputSettings.h"
#include "core/TimeValue.h"
#include "core/ViewState.h"
#include "file/WaveformFileLayout.h"

namespace mrv {

// The earlier name of the view state record, kept for the code that still
// uses it.
using ViewStateBlock = ViewState;

// The header of a waveform file in typed form.
struct FileHeaderInfo {
    TimeValue totalTime = 0;                   // = 100 * samplingTicks * sampleCount
    uint32_t samplingTicks = 0;                // sampling time in units of 100 ns
    uint32_t sampleCount = 0;                  // 20 to 262144
    uint32_t nsPerTick = wavefile::kNsPerTick; // always 100 when written by this program
    uint32_t reserved = 0;
    int32_t dataId = 0;
    int32_t documentId = 0;
    int32_t editCounter = 0;
    std::string noteText;     // at most 8 bytes are stored
    bool windowFlag1 = false; // kept for the main window, no function here
    bool editProhibited = false;
    bool windowFlag3 = false;
    bool windowFlag4 = false;
    std::string appNoteText; // at most 16 bytes are stored
    ViewState viewState{};   // stored in wavefile::kViewStateSize bytes
    OutputSettings outputSettings{};
    uint32_t formatVersion = CurrentFormatVersion;
};

} // namespace mrv
