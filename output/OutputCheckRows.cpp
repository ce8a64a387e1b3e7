/*
 * Turns a finished check into the Japanese texts and the level excerpt that its window lays out.
 * Figures go through the six-digit number text and sample indices through CheckedSampleTime, so a
 * position reads as a time with its unit. LevelsAcrossSeam copies levels instead, the waveform's
 * tail first and its head after it, for drawing the wrap.
 */
#include "output/OutputCheckRows.h"

#include "core/NumericText.h"
#include "output/OutputCheckText.h"

#include <algorithm>

namespace mrv {
namespace {

std::string TimeText(TimeValue value) {
    return TimeWithUnitText(value);
}

std::string VoltsText(double volts) {
    return CheckNumberText(volts) + " V";
}

std::string CountText(const OutputCheckResult& result, const ClipCount& count) {
    // firstIndex means something only when the count is not zero, so zero returns before a time is
    // looked up.
    if (count.count == 0) {
        return "0";
    }
    return std::to_string(count.count) + " (最初 " +
           TimeText(CheckedSampleTime(result, count.firstIndex)) + ")";
}

std::string CalibrationText(const OutputCheckResult& result) {
    const std::string line = CheckNumberText(result.line.slope) + " コード/V, 0 V で " +
                             CheckNumberText(result.line.intercept);
    // The unit's line is written out from its slope and intercept; the nominal one is a fixed text
    // naming its end points, not built from result.line.
    return result.source == CalibrationSource::Unit ? "装置の校正 (" + line + ")"
                                                    : "公称 (-10 V → 0, +10 V → 4095)";
}

std::string SeamVerdict(const SeamFigures& seam) {
    if (!seam.wraps) {
        return "一度だけの出力 (継ぎ目なし)";
    }
    return seam.seam ? "継ぎ目あり" : "なめらか";
}

const char* KindText(ClipKind kind) {
    switch (kind) {
    case ClipKind::High:
        return "上限で切り詰め";
    case ClipKind::Low:
        return "下限で切り詰め";
    case ClipKind::NotFinite:
        return "数値でない値";
    }
    return "";
}

} // namespace

std::vector<CheckRow> OutputCheckRows(const OutputCheckResult& result) {
    const SeamFigures& s = result.seam;
    return {
        {"校正", CalibrationText(result)},
        {"上限を超えるサンプル", CountText(result, result.high)},
        {"下限を下回るサンプル", CountText(result, result.low)},
        {"NaN・無限大のサンプル", CountText(result, result.notFinite)},
        {"量子化誤差 (最大)", VoltsText(result.quantisationMax)},
        {"量子化誤差 (RMS)", VoltsText(result.quantisationRms)},
        {"継ぎ目の段差",
         VoltsText(s.seamStep) + " (波形内の最大 " + VoltsText(s.largestInnerStep) + ")"},
        {"継ぎ目の折れ",
         VoltsText(s.seamKink) + " (波形内の最大 " + VoltsText(s.largestInnerKink) + ")"},
        {"継ぎ目", SeamVerdict(s)},
    };
}

std::vector<StretchRow> StretchRows(const OutputCheckResult& result) {
    std::vector<StretchRow> rows;
    rows.reserve(result.stretches.size() + 1);
    for (const ClippedStretch& stretch : result.stretches) {
        rows.push_back({TimeText(CheckedSampleTime(result, stretch.first)) + "  " +
                            KindText(stretch.kind) + "  " + std::to_string(stretch.count) +
                            " サンプル",
                        stretch.first});
    }
    // The closing row has no stretch of its own, so it carries the start of the last one kept. A
    // cut list must hold at least one stretch for back() to be valid.
    if (result.stretchesCut) {
        rows.push_back({"(以降は省略)", result.stretches.back().first});
    }
    return rows;
}

SeamLevels LevelsAcrossSeam(const OutputCheckResult& result, size_t k) {
    const size_t n = result.levels.size();
    // Half of n at most, so the two sides never share a sample: with k = 32, 100 levels give 32 +
    // 32, 5 levels give 2 + 2 without the middle one, and a single level gives none.
    const size_t each = std::min(k, n / 2);
    SeamLevels seam;
    seam.levels.assign(result.levels.end() - static_cast<ptrdiff_t>(each), result.levels.end());
    seam.levels.insert(seam.levels.end(), result.levels.begin(),
                       result.levels.begin() + static_cast<ptrdiff_t>(each));
    seam.seamAt = each;
    return seam;
}

} // namespace mrv
