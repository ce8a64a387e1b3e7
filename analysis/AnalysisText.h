#pragma once
// The texts the analysis window shows: its read-out rows and what it
// analysed. Undefined figures (NaN) read "—".
#include <string>
#include <vector>

#include "analysis/WaveformAnalysis.h"

namespace mrv {

struct AnalysisRow {
    std::string label;
    std::string samples;
    std::string emitted;
};

std::vector<AnalysisRow> AnalysisRows(const WaveformAnalysis& analysis);

// "全体 262144 サンプル" or "区間 1.2 mS から 3.4 mS  10000 サンプル  ハン窓".
std::string AnalysisScopeText(const WaveformAnalysis& analysis, double samplingSeconds);

// Fixed decimals with a unit, locale-proof: "1.234 V"; "—" for NaN, "∞" for infinity.
std::string FormatQuantity(double value, int decimals, const char* unit);
// A frequency with its SI prefix: "12.3457 kHz".
std::string FormatFrequency(double hz);
// A time in seconds with its prefix: "1.5 mS".
std::string FormatSeconds(double seconds);

} // namespace mrv
