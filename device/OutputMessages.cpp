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
    std::string text;
    TimeUnit unit = 0;
    FormatTimeAuto(value, text, unit);
    std::string label;
    UnitLabel(unit, label);
    return text + label;
}

} // namespace

std::string FailureMessage(const std::string& fixed, LinkFailure failure) {
    return fixed + LinkFailureText(failure);
}

std::string OutOfRangeText(const OutOfRangeSamples& found, uint32_t samplingTicks) {
    std::string count;
    FormatCount(found.count, count);
    const TimeValue first =
        IndexToTime(found.firstIndex, TimeValue{samplingTicks} * kNanosecondsPerTick);
    return "MORAV-72 が出力できる範囲を超えるサンプルがあります。\n"
           "サンプル数: " +
           count + "\n最初のサンプルの時刻: " + Time(first) +
           "\n出力できる範囲: " + Volts(found.lowVolts) + "V ～ " + Volts(found.highVolts) + "V";
}

std::string OutOfRangeQuestion(const OutOfRangeSamples& found, uint32_t samplingTicks) {
    return OutOfRangeText(found, samplingTicks) +
           "\n\n範囲を超える値は範囲の端の値で出力されます。データ転送しますか？";
}

} // namespace mrv
