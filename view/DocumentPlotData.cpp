/*
 * Gathers a document's samples, timing and last change for the plot, or an empty PlotData.
 */
#include "view/DocumentPlotData.h"

namespace mrv {

PlotData PlotDataOf(const CSGEDoc& doc) {
    if (!doc.HasWaveform()) {
        return {};
    }
    return {doc.Samples(), doc.SampleCount(), static_cast<TimeValue>(doc.SamplingTime()),
            doc.TotalTime(), doc.LastSampleChange()};
}

} // namespace mrv
