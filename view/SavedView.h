#pragma once
#include <cstdint>

#include "core/ViewState.h"
#include "view/PlotState.h"

namespace mrv {

// What a plot of width x height pixels shows of data when it opens a file with this saved
// view: its zoom and first sample (the zoom table rebuilt for that width, as the window does),
// the cursor and the time mark. A saved view that cannot belong to the waveform gives the
// whole waveform with the cursor at 0, as for a file without one.
PlotState SavedPlotState(const PlotData& data, const ViewState& saved, int32_t width,
                         int32_t height);

} // namespace mrv
