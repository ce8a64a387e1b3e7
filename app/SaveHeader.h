#pragma once
#include "app/FrameRecord.h"
#include "core/CSGEDoc.h"
#include "core/ViewState.h"
#include "file/FileHeaderInfo.h"

namespace mrv {

// The header a save writes for the document's waveform: its exported values and output
// settings, the main window's record and the view's navigation state, in the current format.
// The main window and recipes both save through it, so their files agree field by field.
FileHeaderInfo MakeSaveHeader(const DocumentHeaderValues& values, const OutputSettings& output,
                              const FrameRecord& record, const ViewState& viewState);

// The document's values from the header of a file in the current format, as an open takes them.
DocumentHeaderValues OpenedHeaderValues(const FileHeaderInfo& header);

} // namespace mrv
