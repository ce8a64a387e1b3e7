#include "app/SaveHeader.h"

namespace mrv {

FileHeaderInfo MakeSaveHeader(const DocumentHeaderValues& values, const OutputSettings& output,
                              const FrameRecord& record, const ViewState& viewState) {
    FileHeaderInfo header;
    header.totalTime = values.totalTime;
    header.samplingTicks = values.samplingTicks;
    header.sampleCount = values.sampleCount;
    header.nsPerTick = values.constant100;
    header.reserved = values.constant0;
    header.dataId = values.dataId;
    header.documentId = values.documentId;
    header.editCounter = values.editCounter;
    header.noteText = values.noteText;
    PutFrameRecord(record, header);
    header.viewState = viewState;
    header.outputSettings = output;
    header.formatVersion = CurrentFormatVersion;
    return header;
}

} // namespace mrv
