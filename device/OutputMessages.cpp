/*
 * Builds Japanese message texts from figures its callers have already worked out; nothing here
 * checks samples or talks to the unit. The two questions share the out-of-range facts, and each
 * adds the clamping notice and the closing question itself.
 */
#include "device/OutputMessages.h"

#include "core/CSGEDoc.h"
#include "core/NumericText.h"

namespace mrv {
namespace {

std::string Volts(double value) {
    std::string text;
    FormatVolts(value, text);
    return text;
}

std::string Time(TimeValue value) {
    return TimeWithUnitText(value);
}

std::string SeamVolts(double value) {
    std::string text;
    FormatVolts(value, text);
    return text + "V";
}

} // namespace

std::string FailureMessage(const std::string& fixed, LinkFailure failure) {
    return fixed + LinkFailureText(failure);
}

std::string OutOfRangeText(const OutOfRangeSamples& found, uint32_t samplingTicks) {
    std::string count;
    FormatCount(found.count, count);
    // The interval is turned from 100 ns ticks into nanoseconds first: 20 ticks become 2000, and
    // the index is then placed on that spacing.
    const TimeValue first =
        IndexToTime(found.firstIndex, TimeValue{samplingTicks} * kNanosecondsPerTick);
    return "MORAV-72 が出力できる範囲を超えるサンプルがあります。\n"
           "サンプル数: " +
           count + "\n最初のサンプルの時刻: " + Time(first) +
           "\n出力できる範囲: " + Volts(found.lowVolts) + "V ～ " + Volts(found.highVolts) + "V";
}

std::string SeamQuestion(const OutOfRangeSamples& found, const SeamFigures& seam,
                         uint32_t samplingTicks) {
    // With no sample out of range the text starts directly with the seam, and the clamping
    // sentence below is left out as well.
    std::string text = found.count > 0 ? OutOfRangeText(found, samplingTicks) + "\n\n" : "";
    text += "繰り返し出力の継ぎ目 (最後のサンプルから最初のサンプルへ) で波形が滑らかに"
            "つながりません。\n段差: " +
            SeamVolts(seam.seamStep) + " (波形内の最大 " + SeamVolts(seam.largestInnerStep) +
            ")\n折れ: " + SeamVolts(seam.seamKink) + " (波形内の最大 " +
            SeamVolts(seam.largestInnerKink) + ")\n\n";
    if (found.count > 0) {
        text += "範囲を超える値は範囲の端の値で出力されます。";
    }
    return text + "データ転送しますか？";
}

std::string OutOfRangeQuestion(const OutOfRangeSamples& found, uint32_t samplingTicks) {
    return OutOfRangeText(found, samplingTicks) +
           "\n\n範囲を超える値は範囲の端の値で出力されます。データ転送しますか？";
}

} // namespace mrv
