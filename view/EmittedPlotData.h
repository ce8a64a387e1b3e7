#pragma once
// The document's waveform as the unit will emit it, for the plot: each
// sample's emitted level on the nominal line, and the clamped stretches to
// colour. Kept until the samples change, so redraws cost nothing extra.
#include "core/CSGEDoc.h"
#include "output/OutputCheck.h"
#include "view/PlotState.h"

#include <vector>

namespace mrv {

class EmittedPlotData {
public:
    // The levels' own revisions: the samples' revision with the top bit set,
    // so that a plot summary of the samples is never taken for the levels.
    static constexpr uint64_t kRevisionBit = uint64_t{1} << 63;

    // Valid until the next call or until the document changes.
    PlotData Of(const CSGEDoc& doc);

private:
    OutputCheckResult check_;
    std::vector<PlotMarkedSpan> marked_;
    uint64_t revision_ = 0;
    uint32_t count_ = 0;
    bool valid_ = false;
};

} // namespace mrv
