#pragma once
// The analysis window's picture: the read-outs on the left (what was
// analysed, then each figure for the samples and the emitted levels), the
// spectrum plot on the right. The window, its saved figures and the tests
// draw it with this one function.
#include "analysis/SpectrumPlot.h"
#include "analysis/WaveformAnalysis.h"
#include "draw/Canvas.h"

namespace mrv {

struct AnalysisPictureOptions {
    SpectrumView view;
    bool emittedSpectrum = false; // plot the emitted levels' spectrum
    double samplingSeconds = 0.0;
};

// The plot's area for a picture of width × height.
Rect AnalysisPlotArea(int32_t width, int32_t height);

void PaintAnalysisPicture(Canvas& canvas, const WaveformAnalysis& analysis,
                          const AnalysisPictureOptions& options);

} // namespace mrv
