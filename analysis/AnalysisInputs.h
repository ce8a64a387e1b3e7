#pragma once
// What an analysis was made from. The window compares these on a short timer
// and submits a new analysis only when one of them changed: an edit, an undo,
// another file, a moved cursor or time mark, another window.
#include <cstdint>

#include "analysis/AnalysisWorker.h"

namespace mrv {

struct AnalysisInputs {
    bool hasWaveform = false;
    uint64_t sampleRevision = 0; // the document's last sample change
    uint32_t sampleCount = 0;
    uint32_t samplingTicks = 0; // of 100 ns
    uint32_t cursor = 0;
    bool markSet = false;
    uint32_t mark = 0;
    SpectrumWindow stretchWindow = SpectrumWindow::Hann;
    friend bool operator==(const AnalysisInputs&, const AnalysisInputs&) = default;
};

// The job for these inputs over the document's samples (sampleCount of them).
inline AnalysisJob MakeAnalysisJob(const AnalysisInputs& in, const double* samples) {
    AnalysisJob job;
    job.samples.assign(samples, samples + in.sampleCount);
    job.samplingSeconds = static_cast<double>(in.samplingTicks) / 1e7; // ticks of 100 ns
    job.stretch = StretchBetween(in.sampleCount, in.cursor, in.markSet, in.mark);
    job.stretchWindow = in.stretchWindow;
    return job;
}

} // namespace mrv
