#pragma once
// The analysis of a waveform as the user sees it: its samples and the levels
// the unit will emit for them, over the whole loop or over the stretch
// between the cursor and the time mark.
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/SignalAnalysis.h"

namespace mrv {

struct AnalysisStretch {
    uint32_t first = 0;
    uint32_t count = 0;
    bool whole = true; // the whole loop, whose spectrum has exact lines
};

// From the cursor to the time mark (either order) when the mark is set and
// the two differ; otherwise the whole waveform.
AnalysisStretch StretchBetween(uint32_t sampleCount, uint32_t cursorIndex, bool markSet,
                               uint32_t markIndex);

struct WaveformAnalysisRequest {
    std::span<const double> samples; // the whole waveform
    double samplingSeconds = 0.0;
    AnalysisStretch stretch;
    // Used for a stretch; the whole loop is analysed without a window unless
    // one is asked for here.
    SpectrumWindow stretchWindow = SpectrumWindow::Hann;
    SpectrumWindow wholeWindow = SpectrumWindow::None;
};

struct WaveformAnalysis {
    AnalysisStretch stretch;
    SignalAnalysis samples;
    SignalAnalysis emitted;
};

class WaveformAnalyser {
public:
    WaveformAnalysis Analyse(const WaveformAnalysisRequest& request);

private:
    SpectrumAnalyser analyser_;
    std::vector<double> levels_;
};

} // namespace mrv
