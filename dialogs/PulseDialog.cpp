/*
 * Checks, stores and generates a repeating trapezoid pulse from typed times and voltages. An
 * edited field leads to CheckFields, which copies the texts into the members, sets the error marks
 * and then derives the start voltage from the start time or the reverse, so the segment and level
 * checks have to run first. Creating a span goes through ParseFields and then Generate, which
 * hands the same members to GeneratePulse. Typed times may be huge or negative, so sums over them
 * go through SaturatedSum. BuildSketch ignores the typed values and draws a fixed example.
 */
#include "dialogs/PulseDialog.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/NumericText.h"
#include "draw/Palette.h"
#include "synth/PulseGenerator.h"

namespace mrv {

namespace {

constexpr TimeValue kTimeLimit = std::numeric_limits<TimeValue>::max();

// Sums that a typed (and possibly out of range) time cannot overflow; the
// result stays within +-INT64_MAX so that it can still be negated.
TimeValue SaturatedSum(std::initializer_list<TimeValue> terms) {
    // The sum is kept in 128 bits so that it cannot wrap before the clamp: INT64_MAX + 1 comes out
    // as INT64_MAX, not as a negative time.
    __int128 sum = 0;
    for (TimeValue term : terms) {
        sum += term;
    }
    if (sum > kTimeLimit) {
        return kTimeLimit;
    }
    if (sum < -kTimeLimit) {
        return -kTimeLimit;
    }
    return static_cast<TimeValue>(sum);
}

// A rounded time from a double that may be far out of range or not a number.
TimeValue ClampedTime(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Just below 2^63 (about 9.223e18), so a double that passes both tests fits the cast, which
    // would otherwise be undefined behaviour. NaN is handled first because it fails both
    // comparisons and would reach the cast.
    constexpr double kLimit = 9.2e18;
    if (value <= -kLimit) {
        return -kTimeLimit;
    }
    if (value >= kLimit) {
        return kTimeLimit;
    }
    return static_cast<TimeValue>(value);
}

} // namespace

PulseDialog::PulseDialog(DialogHost& host, const ShapeDialogRequest& request,
                         const PulseSettings& settings)
    : StartModeDialog(host, request, settings.period, settings.periodUnit,
                      {kIdTimeRadio, kIdVoltageRadio, kIdT0, kIdT0Unit, kIdV0}, settings.mode),
      t0_(settings.startTime), t1_(settings.riseTime), t2_(settings.highTime),
      t3_(settings.fallTime), t4_(settings.lowTime), t0Unit_(settings.startTimeUnit),
      t1Unit_(settings.riseTimeUnit), t2Unit_(settings.highTimeUnit),
      t3Unit_(settings.fallTimeUnit), t4Unit_(settings.lowTimeUnit), v0_(settings.startLevel),
      v1_(settings.highLevel), v2_(settings.lowLevel), repeatCount_(settings.repeatCount) {
    // The unit lists get their items here, before ShowFields selects a unit in them on opening.
    for (int32_t id : {kIdT1Unit, kIdT2Unit, kIdT3Unit, kIdT4Unit, kIdT0Unit}) {
        AddTimeUnitList(id);
    }
    SetText(kIdTimeRadio, "時間");
    SetText(kIdVoltageRadio, "電圧");
    for (int32_t id : {kIdT1Mark, kIdT2Mark, kIdT3Mark, kIdT4Mark, kIdV1Mark, kIdV2Mark, kIdT0Mark,
                       kIdV0Mark, kIdRepeatMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    for (int32_t id : {kIdT1, kIdT2, kIdT3, kIdT4, kIdV1, kIdV2, kIdT0, kIdV0, kIdRepeat}) {
        Control(id);
    }
}

PulseSettings PulseDialog::Settings() const {
    // The values are matched to the fields of PulseSettings by position, so a change of order
    // there has to be followed here. Several neighbours share a type, and a swap would still
    // compile.
    return PulseSettings{Period(),     t0_,     t1_,     t2_,          t3_,        t4_,
                         PeriodUnit(), t0Unit_, t1Unit_, t2Unit_,      t3Unit_,    t4Unit_,
                         v0_,          v1_,     v2_,     repeatCount_, StartMode()};
}

void PulseDialog::StoreSettings(DialogSettings& settings) const {
    settings.pulse = Settings();
}

void PulseDialog::ShowFields() {
    ShowTimeField(kIdT1, kIdT1Unit, t1_, t1Unit_);
    ShowTimeField(kIdT2, kIdT2Unit, t2_, t2Unit_);
    ShowTimeField(kIdT3, kIdT3Unit, t3_, t3Unit_);
    ShowTimeField(kIdT4, kIdT4Unit, t4_, t4Unit_);
    ShowVoltsField(kIdV1, v1_);
    ShowVoltsField(kIdV2, v2_);
    ShowTimeField(kIdT0, kIdT0Unit, t0_, t0Unit_);
    ShowVoltsField(kIdV0, v0_);
    ShowCountField(kIdRepeat, repeatCount_);
    ShowStartMode();
}

// A unit picked in one list is copied to the other time lists that have no unit yet; units already
// chosen stay. With t1 in uS and the rest empty, picking mS for t2 sets mS for t0, t3 and t4. Any
// changed list, whether a time list or not, makes the preview stale.
void PulseDialog::OnFieldSelectionChanged(int32_t id) {
    static constexpr int32_t kLists[] = {kIdT0Unit, kIdT1Unit, kIdT2Unit, kIdT3Unit, kIdT4Unit};
    bool isTimeList = false;
    for (int32_t list : kLists) {
        isTimeList = isTimeList || list == id;
    }
    if (isTimeList) {
        const TimeUnit chosen = Selection(id);
        for (int32_t list : kLists) {
            if (Selection(list) == kUnitNone) {
                SetSelection(list, chosen);
            }
        }
    }
    Invalidate();
}

TimeValue PulseDialog::CycleTime() const {
    return SaturatedSum({t1_, t2_, t3_, t4_});
}

bool PulseDialog::CheckFields() {
    const TimeValue dt = static_cast<TimeValue>(SamplingTime());
    // Each check stands left of "&& valid" so that it runs even after an earlier failure; the
    // other way round, short-circuiting would leave later marks and members out of date.
    bool valid = CheckSegment(kIdT1, kIdT1Unit, kIdT1Mark, 2, t1_, t1Unit_);
    valid = CheckSegment(kIdT2, kIdT2Unit, kIdT2Mark, 1, t2_, t2Unit_) && valid;
    valid = CheckSegment(kIdT3, kIdT3Unit, kIdT3Mark, 2, t3_, t3Unit_) && valid;
    valid = CheckSegment(kIdT4, kIdT4Unit, kIdT4Mark, 1, t4_, t4Unit_) && valid;
    valid = CheckVoltages() && valid;
    // Only the quantity chosen by the start mode is read from its field; the other is derived from
    // it. Both directions use t1_ to t4_ or the levels stored just above.
    if (StartByValue()) {
        valid = CheckV0() && valid;
    } else {
        valid = CheckT0() && valid;
    }
    valid = CheckRepeat() && valid;
    // A cycle shorter than one sample has no mark of its own.
    return valid && CycleTime() >= dt;
}

// Stores the parsed value even when it is out of range, and 0 when the text does not parse, so
// that CycleTime and LevelAt work with what is typed now and not with an older value.
bool PulseDialog::CheckSegment(int32_t editId, int32_t unitId, int32_t markId, uint32_t minSamples,
                               TimeValue& value, TimeUnit& unit) {
    unit = Selection(unitId);
    TimeValue parsedValue = 0;
    const bool parsed = ParseTimeText(Text(editId), unit, parsedValue);
    value = parsed ? parsedValue : 0;
    const TimeValue least = static_cast<TimeValue>(minSamples) * SamplingTime();
    // Zero leaves the segment out and is accepted. With a sampling time of 1000 and minSamples 2,
    // the values 0 and 2000 pass while 1500 and -2000 are marked.
    const bool valid = parsed && (value == 0 || (value >= least && value <= TotalTime()));
    ShowMark(markId, !valid);
    return valid;
}

bool PulseDialog::CheckVoltages() {
    double value = 0.0;
    const bool v1Parsed = ParseRealText(Text(kIdV1), value);
    v1_ = v1Parsed ? value : 0.0;
    const bool v2Parsed = ParseRealText(Text(kIdV2), value);
    v2_ = v2Parsed ? value : 0.0;
    // A pulse between equal levels is flat: both fields are at fault.
    const bool distinct = v1_ != v2_;
    ShowMark(kIdV1Mark, !v1Parsed || !distinct);
    ShowMark(kIdV2Mark, !v2Parsed || !distinct);
    return v1Parsed && v2Parsed && distinct;
}

// Folds a negative start into the cycle by adding one cycle, then finds the segment it falls in.
// With all four times 100, v2 = 0 and v1 = 10, t0 = -150 becomes tau = 250, halfway down the fall,
// which gives 10 - 10 * 50 / 100 = 5.
double PulseDialog::LevelAt(TimeValue t0) const {
    const TimeValue tau = t0 < 0 ? SaturatedSum({t0, CycleTime()}) : t0;
    const TimeValue highStart = SaturatedSum({t1_, t2_});
    const TimeValue fallEnd = SaturatedSum({t1_, t2_, t3_});
    if (tau == 0) {
        return v2_;
    }
    // Past the zero test tau is positive in the valid range, so this branch is entered only with
    // t1_ above 0 and the division is sound.
    if (tau < t1_) {
        return v2_ + (v1_ - v2_) * static_cast<double>(tau) / static_cast<double>(t1_);
    }
    if (tau < highStart) {
        return v1_;
    }
    if (tau < fallEnd && t3_ > 0) {
        // In doubles: a typed (invalid) negative time must not overflow the difference.
        const double into = static_cast<double>(tau) - static_cast<double>(highStart);
        return v1_ + (v2_ - v1_) * into / static_cast<double>(t3_);
    }
    return v2_;
}

// Reads the start time and derives the start voltage from it. The voltage field is output in this
// mode, so its mark is cleared whatever the result.
bool PulseDialog::CheckT0() {
    t0Unit_ = Selection(kIdT0Unit);
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdT0), t0Unit_, value);
    t0_ = parsed ? value : 0;
    const TimeValue cycle = CycleTime();
    // Both ends are excluded, since a shift by a whole cycle is the same as no shift. A cycle of 0
    // therefore accepts no start time at all.
    const bool valid = parsed && -cycle < t0_ && t0_ < cycle;
    ShowMark(kIdT0Mark, !valid);
    ShowMark(kIdV0Mark, false);
    if (valid) {
        v0_ = LevelAt(t0_);
        ShowVoltsField(kIdV0, v0_);
    } else {
        // No voltage belongs to an invalid time, so the field is emptied and does not keep showing
        // the previous one.
        SetText(kIdV0, "");
    }
    return valid;
}

// The reverse of CheckT0: reads the start voltage and derives a time on the rising edge, from 0 at
// v2 to t1 at v1. The same voltage on the falling edge is not considered.
bool PulseDialog::CheckV0() {
    double value = 0.0;
    const bool parsed = ParseRealText(Text(kIdV0), value);
    v0_ = parsed ? value : 0.0;
    // Two ranges are tested because v1 may lie below v2 for a downward pulse; both limits are
    // included.
    const bool valid = parsed && ((v2_ <= v0_ && v0_ <= v1_) || (v1_ <= v0_ && v0_ <= v2_));
    ShowMark(kIdV0Mark, !valid);
    ShowMark(kIdT0Mark, false);
    if (!valid) {
        SetText(kIdT0, "");
        return false;
    }
    const double span = v1_ - v2_;
    // Solves the rising edge for time and rounds to the nearest whole value: v2 = -1, v1 = 1, t1 =
    // 1000 and v0 = 0 give trunc(1 * 1000 / 2 + 0.5) = 500. Levels closer than 0.000001 would
    // divide by almost nothing, so the start is 0 then.
    t0_ = std::fabs(span) < 0.000001
              ? 0
              : ClampedTime(std::trunc((v0_ - v2_) * static_cast<double>(t1_) / span + 0.5));
    ShowDerivedTime(t0_, t0Unit_);
    return true;
}

// A text that does not parse is stored as 1, while a typed 0 is stored as it is; both are marked.
bool PulseDialog::CheckRepeat() {
    uint32_t value = 0;
    const bool parsed = ParseCountText(Text(kIdRepeat), value);
    repeatCount_ = parsed ? value : 1;
    const bool valid = parsed && repeatCount_ != 0;
    ShowMark(kIdRepeatMark, !valid);
    return valid;
}

// Parses into locals first, so a failure at any field returns with the members unchanged. The
// three arrays run in parallel: index 0 is t0 and index i is ti, which the assignments at the end
// rely on.
bool PulseDialog::ParseFields() {
    TimeValue times[5] = {};
    const int32_t timeIds[5] = {kIdT0, kIdT1, kIdT2, kIdT3, kIdT4};
    const int32_t unitIds[5] = {kIdT0Unit, kIdT1Unit, kIdT2Unit, kIdT3Unit, kIdT4Unit};
    TimeUnit units[5] = {};
    for (int i = 0; i < 5; ++i) {
        units[i] = Selection(unitIds[i]);
        if (!ParseTimeText(Text(timeIds[i]), units[i], times[i])) {
            return false;
        }
    }
    double v0 = 0.0;
    double v1 = 0.0;
    double v2 = 0.0;
    uint32_t repeat = 0;
    if (!ParseRealText(Text(kIdV0), v0) || !ParseRealText(Text(kIdV1), v1) ||
        !ParseRealText(Text(kIdV2), v2) || !ParseCountText(Text(kIdRepeat), repeat)) {
        return false;
    }
    t0_ = times[0];
    t1_ = times[1];
    t2_ = times[2];
    t3_ = times[3];
    t4_ = times[4];
    t0Unit_ = units[0];
    t1Unit_ = units[1];
    t2Unit_ = units[2];
    t3Unit_ = units[3];
    t4Unit_ = units[4];
    v0_ = v0;
    v1_ = v1;
    v2_ = v2;
    repeatCount_ = repeat;
    return true;
}

bool PulseDialog::Generate(double* span) {
    // ParseFields tests only that the texts parse, not their ranges, so the cycle length is tested
    // again before the generator runs.
    if (CycleTime() < static_cast<TimeValue>(SamplingTime())) {
        return false;
    }
    PulseParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.t0 = t0_;
    params.t1 = t1_;
    params.t2 = t2_;
    params.t3 = t3_;
    params.t4 = t4_;
    params.v0 = v0_;
    params.v1 = v1_;
    params.v2 = v2_;
    params.repeatCount = repeatCount_;
    return GeneratePulse(span, TotalTime(), SamplingTime(), params);
}

// The example has a cycle of 2.5 + 1.5 + 2 + 1.5 = 7.5 million in a period of 8.5 million, so one
// full cycle and the start of the next are drawn. At a sampling time of 1000 this is 8500 samples,
// the count given to SetExampleCurve.
void PulseDialog::BuildSketch(SketchCanvas& sketch, double* buffer) {
    PulseParams example;
    example.period = 8'500'000;
    example.t1 = 2'500'000;
    example.t2 = 1'500'000;
    example.t3 = 2'000'000;
    example.t4 = 1'500'000;
    example.v0 = -11.0;
    example.v1 = 11.0;
    example.v2 = -11.0;
    example.repeatCount = 2;
    if (GeneratePulse(buffer, 8'500'000, 1'000, example)) {
        sketch.SetExampleCurve(buffer, 8'500, 150, 300, 1000, 720);
    }

    // The coordinates follow from the example and have to change with it. The width of 850 stands
    // for 8.5 million, so t1 ends at 150 + 250 = 400, t2 at 550, t3 at 750 and t4 at 900. The
    // start line at x = 250 is 100 of 250 along the rise, hence the v0 height of 720 - 0.4 * 420 =
    // 552.
    static constexpr SketchCanvas::Line kLines[] = {
        {150, 200, 400, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {400, 200, 550, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {550, 200, 750, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {750, 200, 900, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {150, 452, 250, 452, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {150, 300, 360, 300, ArrowStyle::None, kSketchGuideColor},
        {150, 552, 1000, 552, ArrowStyle::None, kSketchGuideColor},
        {150, 720, 710, 720, ArrowStyle::None, kSketchGuideColor},
        {400, 170, 400, 280, ArrowStyle::None, kSketchGuideColor},
        {550, 170, 550, 280, ArrowStyle::None, kSketchGuideColor},
        {750, 170, 750, 700, ArrowStyle::None, kSketchGuideColor},
        {900, 170, 900, 700, ArrowStyle::None, kSketchGuideColor},
        {250, 340, 250, 820, ArrowStyle::None, kBlack},
        {250, 780, 300, 780, ArrowStyle::RightAtEnd, kBlack},
        {150, 50, 1000, 50, ArrowStyle::None, kBlack},
        {150, 950, 1000, 950, ArrowStyle::None, kBlack},
        {150, 50, 150, 950, ArrowStyle::None, kBlack},
        {1000, 50, 1000, 950, ArrowStyle::None, kBlack},
    };
    sketch.AddLines(kLines);
    sketch.AddLabel(140, 552, "v0", TextAlign::Right);
    sketch.AddLabel(140, 300, "v1", TextAlign::Right);
    sketch.AddLabel(140, 720, "v2", TextAlign::Right);
    sketch.AddLabel(275, 140, "t1", TextAlign::Center);
    sketch.AddLabel(475, 140, "t2", TextAlign::Center);
    sketch.AddLabel(650, 140, "t3", TextAlign::Center);
    sketch.AddLabel(825, 140, "t4", TextAlign::Center);
    sketch.AddLabel(205, 392, "t0", TextAlign::Center);
    sketch.AddLabel(230, 880, "Start", TextAlign::Left);
}

} // namespace mrv
