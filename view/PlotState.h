#pragma once
#include <cstdint>

#include "core/SampleChange.h"
#include "core/TimeValue.h"
#include "view/ViewWindow.h"

namespace mrv {

// What the plot draws from the navigation state: the visible window, the
// cursor (0 .. n, n being the end of the waveform) and the time mark.
struct PlotState {
    ViewWindow window;
    uint32_t cursor = 0;
    bool timeMarkSet = false;
    uint32_t timeMark = 0;
};

// Samples the unit clamps, drawn in a colour of their own at the level the
// unit emits for them.
struct PlotMarkedSpan {
    uint32_t first = 0;
    uint32_t count = 0;
    double level = 0.0;
};

// The waveform as the plot reads it from the document.
struct PlotData {
    const double* samples = nullptr;
    uint32_t sampleCount = 0;
    TimeValue samplingTime = 0;
    TimeValue totalTime = 0;
    // The samples' last change; revision 0 means unknown, and then nothing
    // derived from the samples is kept between redraws.
    SampleChange change;
    // Clamped stretches to colour, in order; none unless the plot shows what
    // the unit emits.
    const PlotMarkedSpan* marked = nullptr;
    uint32_t markedCount = 0;
};

} // namespace mrv
