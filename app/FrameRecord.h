#pragma once
#include <cstdint>
#include <string>

#include "file/FileHeaderInfo.h"

namespace mrv {

// The main window's flags kept in the file header, with the application's note.
struct FrameRecord {
    bool spareAllowedA = false;
    bool editAllowed = false;
    bool spareAllowedB = false;
    uint8_t spareByte = 0;
    std::string appNoteText;

    // The values a new waveform (or a predecessor file) starts with.
    static FrameRecord ForNewWaveform() { return FrameRecord{true, true, true, 0, {}}; }
};

// The file stores the three flags inverted (a set flag prohibits).
void PutFrameRecord(const FrameRecord& record, FileHeaderInfo& header);
FrameRecord TakeFrameRecord(const FileHeaderInfo& header);

} // namespace mrv
