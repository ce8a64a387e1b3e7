/*
 * Carries the main window's flags and note into the file header and back; the two functions mirror
 * each other, so a field added to one belongs in the other.
 */
#include "app/FrameRecord.h"

namespace mrv {

void PutFrameRecord(const FrameRecord& record, FileHeaderInfo& header) {
    header.windowFlag1 = !record.spareAllowedA;
    header.editProhibited = !record.editAllowed;
    header.windowFlag3 = !record.spareAllowedB;
    header.windowFlag4 = record.spareByte != 0;
    header.appNoteText = record.appNoteText;
}

FrameRecord TakeFrameRecord(const FileHeaderInfo& header) {
    FrameRecord record;
    record.spareAllowedA = !header.windowFlag1;
    record.editAllowed = !header.editProhibited;
    record.spareAllowedB = !header.windowFlag3;
    // Only zero or nonzero survives: 5 comes back as 1.
    record.spareByte = header.windowFlag4 ? 1 : 0;
    record.appNoteText = header.appNoteText;
    return record;
}

} // namespace mrv
