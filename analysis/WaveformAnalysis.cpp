/*
 * Picks the part of a waveform to analyse and runs the same spectrum analysis twice, on the
 * samples and on the levels emitted for them. Both runs share one analyser and one level buffer,
 * so an object serves one call at a time.
 */
#include "analysis/WaveformAnalysis.h"

#include <algorithm>

#include "analysis/EmittedLevels.h"

namespace mrv {

AnalysisStretch StretchBetween(uint32_t sampleCount, uint32_t cursorIndex, bool markSet,
                               uint32_t markIndex) {
    const uint32_t a = std::min(cursorIndex, sampleCount);
    const uint32_t b = std::min(markIndex, sampleCount);
    if (!markSet || a == b) {
        return {0, sampleCount, true};
    }
    // The later index is left out: cursor 700 and mark 200 give first 200 and count 500.
    return {std::min(a, b), std::max(a, b) - std::min(a, b), false};
}

WaveformAnalysis WaveformAnalyser::Analyse(const WaveformAnalysisRequest& request) {
    WaveformAnalysis result;
    AnalysisStretch stretch = request.stretch;
    const size_t total = request.samples.size();
    // first is limited before count, so that total - first cannot wrap and subspan stays within
    // the samples.
    stretch.first = static_cast<uint32_t>(std::min<size_t>(stretch.first, total));
    stretch.count = static_cast<uint32_t>(std::min<size_t>(stretch.count, total - stretch.first));
    result.stretch = stretch;
    const auto values = request.samples.subspan(stretch.first, stretch.count);
    const SpectrumWindow window = stretch.whole ? request.wholeWindow : request.stretchWindow;
    result.samples = analyser_.Analyse(values, request.samplingSeconds, window);
    levels_.resize(values.size());
    EmittedLevels(values, levels_);
    result.emitted = analyser_.Analyse(levels_, request.samplingSeconds, window);
    return result;
}

} // namespace mrv
