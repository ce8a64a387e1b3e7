#pragma once
#include <string>
#include <vector>

#include "view/PlotState.h"

namespace mrv {

// What a printed or saved plot says about itself beyond the samples.
struct PlotHeaderInfo {
    std::string name; // the file name, or the untitled document's name
    std::string when; // the date and time of printing or saving
    std::string note; // the waveform's note field; left out when empty
};

// The header line above a printed or saved plot, as separate items in the
// order shown: name, date and time, total time, sampling time, sample count,
// note, then the cursor's read-out and, when a time mark is set, the time
// mark's and the interval between them. Times are written as the dialog bar
// writes them.
std::vector<std::string> PlotHeaderItems(const PlotData& data, const PlotState& state,
                                         const PlotHeaderInfo& info);

} // namespace mrv
