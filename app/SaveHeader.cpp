/*
 * Copies the document's values into a file header and back. MakeSaveHeader also adds the frame
 * record, view state and output settings, which OpenedHeaderValues does not return. A field added
 * to DocumentHeaderValues needs a line in both functions, or it is lost on the way.
 */
#include "app/SaveHeader.h"

namespace mrv {

FileHeaderInfo MakeSaveHeader(const DocumentHeaderValues& values, const OutputSettings& output,
                              const FrameRecord& record, const ViewState& viewState) {
    FileHeaderInfo header;
    header.totalTime = values.totalTime;
    header.samplingTicks = values.samplingTicks;
    header.sampleCount = values.sampleCount;
    // The names differ on the two sides: constant100 travels as nsPerTick and constant0 as
    // reserved. OpenedHeaderValues undoes the same pairing.
    header.nsPerTick = values.constant100;
    header.reserved = values.constant0;
    header.dataId = values.dataId;
    header.documentId = values.documentId;
    header.editCounter = values.editCounter;
    header.noteText = values.noteText;
    PutFrameRecord(record, header);
    header.viewState = viewState;
    header.outputSettings = output;
    // Comes from the constant, not from the document's values.
    header.formatVersion = CurrentFormatVersion;
    return header;
}

DocumentHeaderValues OpenedHeaderValues(const FileHeaderInfo& header) {
    DocumentHeaderValues values;
    values.totalTime = header.totalTime;
    values.samplingTicks = header.samplingTicks;
    values.sampleCount = header.sampleCount;
    values.constant100 = header.nsPerTick;
    values.constant0 = header.reserved;
    values.dataId = header.dataId;
    values.documentId = header.documentId;
    values.editCounter = header.editCounter;
    values.noteText = header.noteText;
    return values;
}

} // namespace mrv
