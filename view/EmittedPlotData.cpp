/*
 * Swaps the samples in a document's plot data for the levels that the output check derives from
 * them, and keeps that result so that a redraw of the same revision and count reuses it. The
 * returned pointers lead into this object's own buffers.
 */
#include "view/EmittedPlotData.h"

#include "view/DocumentPlotData.h"

#include <span>

namespace mrv {

PlotData EmittedPlotData::Of(const CSGEDoc& doc) {
    PlotData data = PlotDataOf(doc);
    if (data.samples == nullptr) {
        return data;
    }
    const uint64_t revision = data.change.revision;
    // Revision 0 identifies nothing, so such data is checked again on each call.
    if (!valid_ || revision != revision_ || data.sampleCount != count_ || revision == 0) {
        OutputCheckInput input;
        input.samples = std::span<const double>(data.samples, data.sampleCount);
        CheckOutput(input, check_);
        marked_.clear();
        for (const ClippedStretch& s : check_.stretches) {
            marked_.push_back({s.first, s.count, check_.levels[s.first]});
        }
        revision_ = revision;
        count_ = data.sampleCount;
        valid_ = true;
    }
    data.samples = check_.levels.data();
    if (data.change.revision != 0) {
        data.change.revision |= kRevisionBit;
        data.change.previous = data.change.previous != 0 ? data.change.previous | kRevisionBit : 0;
    }
    data.marked = marked_.data();
    data.markedCount = static_cast<uint32_t>(marked_.size());
    return data;
}

} // namespace mrv
