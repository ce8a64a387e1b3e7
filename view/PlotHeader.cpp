/*
 * Turns plot data and state into a list of header texts. The unit picked from the total time and
 * the zero count taken from the sampling time are shared by the total, cursor and time-mark times,
 * so these can be compared at a glance. The note and the time-mark items are left out when there
 * is nothing to show.
 */
#include "view/PlotHeader.h"

#include "core/NumericText.h"
#include "view/ReadoutText.h"

namespace mrv {

std::vector<std::string> PlotHeaderItems(const PlotData& data, const PlotState& state,
                                         const PlotHeaderInfo& info) {
    std::string unitText;
    TimeUnit unit = kUnitNs;
    FormatTimeAuto(data.totalTime, unitText, unit);
    const int32_t zeros = TrailingZeroDigits(data.samplingTime);
    const auto timeAt = [&](uint32_t index) {
        return FormatReadoutTime(static_cast<TimeValue>(index) * data.samplingTime, unit, zeros);
    };
    const auto voltsAt = [&](uint32_t index) {
        return FormatReadoutVoltsAt(data.samples, data.sampleCount, index);
    };

    std::vector<std::string> items;
    items.push_back(info.name);
    items.push_back(info.when);
    items.push_back("トータル時間 " + FormatReadoutTime(data.totalTime, unit, zeros));
    items.push_back("サンプリング " + FormatSamplingTimeText(data.samplingTime));
    items.push_back("サンプリングデータ数 " + std::to_string(data.sampleCount));
    if (!info.note.empty()) {
        items.push_back("メモ " + info.note);
    }
    items.push_back("カーソル " + timeAt(state.cursor) + " " + voltsAt(state.cursor));
    if (state.timeMarkSet) {
        items.push_back("タイムマーク " + timeAt(state.timeMark) + " " + voltsAt(state.timeMark));
        // Each index is converted first, so the subtraction happens in TimeValue; unsigned indices
        // would wrap with the cursor left of the mark.
        const TimeValue interval =
            (static_cast<TimeValue>(state.cursor) - static_cast<TimeValue>(state.timeMark)) *
            data.samplingTime;
        items.push_back("カーソル－タイムマーク " + FormatIntervalTime(interval, zeros));
    }
    return items;
}

} // namespace mrv
