#pragma once
#include "core/CSGEDoc.h"
#include "view/PlotState.h"

namespace mrv {

// The document's waveform as the plot reads it; empty without a waveform.
PlotData PlotDataOf(const CSGEDoc& doc);

} // namespace mrv
