/*
 * Holds the values of a sine edit, checks them against the sampling time and each other, and
 * generates the samples. CheckFields reads the controls into the members, marks bad fields and
 * derives whichever of delay and phase the user did not choose. ParseFields reads the same texts
 * again and commits them all or not at all, and Generate works from the committed members. The
 * cycle has to be checked before delay and phase, because both conversions use cycle_.
 */
#include "dialogs/SineDialog.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/NumericText.h"
#include "draw/Palette.h"
#include "synth/SineGenerator.h"

namespace mrv {

namespace {

// The delay that puts the sine's phase at `phase` degrees on the span's first
// sample, to the nearest nanosecond (halves away from zero).
TimeValue DelayFromPhase(TimeValue cycle, double phase) {
    // A positive phase gives a negative delay: with a cycle of 1000 and 90 degrees, turn is 90000,
    // -250 - 0.5 is -250.5, and truncation leaves -250. Half a unit is added away from zero first,
    // so trunc rounds to nearest on both sides.
    const double turn = static_cast<double>(cycle) * phase;
    const double delay =
        phase >= 0.0 ? std::trunc(-turn / 360.0 - 0.5) : std::trunc(0.5 - turn / 360.0);
    // A cycle near the 64-bit limit (itself invalid) must not overflow the
    // conversion.
    constexpr double kLimit = 9.2e18;
    // Converting an out-of-range double to an integer is undefined in C++, so such a result is
    // pinned to the end of the range on its own side. The limit lies a little below the 64-bit
    // maximum of about 9.22e18.
    if (!(delay > -kLimit && delay < kLimit)) {
        return delay < 0.0 ? std::numeric_limits<TimeValue>::min()
                           : std::numeric_limits<TimeValue>::max();
    }
    return static_cast<TimeValue>(delay);
}

} // namespace

// The braced ids fill StartModeIds by position: time radio, value radio, time, time unit, value.
// Swapping two of them still compiles but makes the base class drive the wrong control.
SineDialog::SineDialog(DialogHost& host, const ShapeDialogRequest& request,
                       const SineSettings& settings)
    : StartModeDialog(host, request, settings.period, settings.periodUnit,
                      {kIdDelayRadio, kIdPhaseRadio, kIdDelay, kIdDelayUnit, kIdPhase},
                      settings.mode),
      cycle_(settings.cycle), delay_(settings.delay), cycleUnit_(settings.cycleUnit),
      delayUnit_(settings.delayUnit), phase_(settings.startPhase), amplitude_(settings.amplitude),
      offset_(settings.offset), repeatCount_(settings.repeatCount) {
    AddTimeUnitList(kIdCycleUnit);
    AddTimeUnitList(kIdDelayUnit);
    SetText(kIdDelayRadio, "遅延");
    SetText(kIdPhaseRadio, "開始位相：");
    for (int32_t id :
         {kIdCycleMark, kIdDelayMark, kIdAmplitudeMark, kIdOffsetMark, kIdRepeatMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    SetText(kIdPhaseMark, "×");
    for (int32_t id : {kIdCycle, kIdDelay, kIdPhase, kIdAmplitude, kIdOffset, kIdRepeat}) {
        Control(id);
    }
}

SineSettings SineDialog::Settings() const {
    // Initialised by position, so the order has to follow the members of SineSettings. A field
    // that CheckFields could not parse is remembered as its fallback, 0 or, for the repeat count,
    // 1.
    return SineSettings{Period(), cycle_,     delay_,  PeriodUnit(), cycleUnit_, delayUnit_,
                        phase_,   amplitude_, offset_, repeatCount_, StartMode()};
}

void SineDialog::StoreSettings(DialogSettings& settings) const {
    settings.sine = Settings();
}

void SineDialog::ShowFields() {
    ShowTimeField(kIdCycle, kIdCycleUnit, cycle_, cycleUnit_);
    ShowTimeField(kIdDelay, kIdDelayUnit, delay_, delayUnit_);
    ShowVoltsField(kIdPhase, phase_);
    ShowVoltsField(kIdAmplitude, amplitude_);
    ShowVoltsField(kIdOffset, offset_);
    ShowCountField(kIdRepeat, repeatCount_);
    // The fields are filled for both ways of giving the start; this then enables only those of the
    // current mode.
    ShowStartMode();
}

void SineDialog::OnFieldSelectionChanged(int32_t id) {
    if (id == kIdCycleUnit || id == kIdDelayUnit) {
        const int32_t other = id == kIdCycleUnit ? kIdDelayUnit : kIdCycleUnit;
        // Picking a unit for one time fills the other list only while that one has none, so
        // choosing mS for the cycle also gives mS to an unset delay, but a unit already picked
        // stays.
        if (Selection(other) == kUnitNone) {
            SetSelection(other, Selection(id));
        }
    }
    Invalidate();
}

bool SineDialog::CheckFields() {
    // Each check is called before the && so that it runs even after an earlier failure; with the
    // operands swapped, later marks and members would keep stale states.
    bool valid = CheckCycle();
    valid = CheckAmplitude() && valid;
    // The check for the chosen field does the work and derives the other; the check for the field
    // not chosen only hides its own mark and returns true.
    if (StartByValue()) {
        valid = CheckPhase() && valid;
        valid = CheckDelay() && valid;
    } else {
        valid = CheckDelay() && valid;
        valid = CheckPhase() && valid;
    }
    valid = CheckOffset() && valid;
    valid = CheckRepeat() && valid;
    return valid;
}

bool SineDialog::CheckCycle() {
    cycleUnit_ = Selection(kIdCycleUnit);
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdCycle), cycleUnit_, value);
    // Text that does not parse leaves 0, which CheckDelay treats as a missing cycle. A cycle that
    // parses but is too short is kept, so the delay is still measured against it. With a sampling
    // time of 100 the shortest valid cycle is 400.
    cycle_ = parsed ? value : 0;
    // Four samples per cycle at least.
    const bool valid = parsed && cycle_ >= 4 * static_cast<TimeValue>(SamplingTime());
    ShowMark(kIdCycleMark, !valid);
    return valid;
}

bool SineDialog::CheckAmplitude() {
    double value = 0.0;
    const bool parsed = ParseRealText(Text(kIdAmplitude), value);
    amplitude_ = parsed ? value : 0.0;
    // A negative amplitude is accepted; only values closer to zero than 0.000001 are refused, so
    // 0.0000005 is marked.
    const bool valid = parsed && (amplitude_ <= -0.000001 || amplitude_ >= 0.000001);
    ShowMark(kIdAmplitudeMark, !valid);
    return valid;
}

bool SineDialog::CheckDelay() {
    // While the phase is the chosen field, the delay text is derived output. It is not read here,
    // and delayUnit_ keeps its value for ShowDerivedTime.
    if (StartByValue()) {
        ShowMark(kIdDelayMark, false);
        return true;
    }
    delayUnit_ = Selection(kIdDelayUnit);
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdDelay), delayUnit_, value);
    delay_ = parsed ? value : 0;
    // Strictly inside one cycle either way; written without negating the
    // cycle, which may be the most negative 64-bit value.
    const bool inside = cycle_ > 0 && delay_ > -cycle_ && delay_ < cycle_;
    // A zero delay passes with a zero cycle, so a cycle that failed to parse marks only itself and
    // not the delay as well.
    const bool valid = parsed && (inside || (delay_ == 0 && cycle_ == 0));
    ShowMark(kIdDelayMark, !valid);
    if (valid) {
        // The inverse of DelayFromPhase: a delay of 250 in a cycle of 1000 gives -90 degrees. The
        // zero case avoids 0 / 0 and also the negative zero that 0 * -360.0 would produce.
        phase_ = (delay_ == 0 || cycle_ == 0)
                     ? 0.0
                     : static_cast<double>(delay_) * -360.0 / static_cast<double>(cycle_);
        ShowVoltsField(kIdPhase, phase_);
    } else {
        // Only the text is blanked; phase_ keeps its previous value.
        SetText(kIdPhase, "");
    }
    return valid;
}

bool SineDialog::CheckPhase() {
    if (!StartByValue()) {
        ShowMark(kIdPhaseMark, false);
        return true;
    }
    double value = 0.0;
    const bool parsed = ParseRealText(Text(kIdPhase), value);
    phase_ = parsed ? value : 0.0;
    // Both ends are excluded, so 359.9 passes and 360 is marked.
    const bool valid = parsed && phase_ > -360.0 && phase_ < 360.0;
    ShowMark(kIdPhaseMark, !valid);
    if (!valid) {
        SetText(kIdDelay, "");
        return false;
    }
    // Relies on cycle_ as CheckCycle has just left it; a cycle of 0 gives a delay of 0.
    // ShowDerivedTime may also set delayUnit_, which it takes by reference.
    delay_ = DelayFromPhase(cycle_, phase_);
    ShowDerivedTime(delay_, delayUnit_);
    return true;
}

bool SineDialog::CheckOffset() {
    double value = 0.0;
    const bool parsed = ParseRealText(Text(kIdOffset), value);
    offset_ = parsed ? value : 0.0;
    // Every number that parses is a valid offset, zero and negatives included.
    ShowMark(kIdOffsetMark, !parsed);
    return parsed;
}

bool SineDialog::CheckRepeat() {
    uint32_t value = 0;
    const bool parsed = ParseCountText(Text(kIdRepeat), value);
    // The fallback of 1 applies only to text that does not parse; a typed 0 is kept as 0 and
    // marked.
    repeatCount_ = parsed ? value : 1;
    const bool valid = parsed && repeatCount_ != 0;
    ShowMark(kIdRepeatMark, !valid);
    return valid;
}

bool SineDialog::ParseFields() {
    TimeValue cycle = 0;
    TimeValue delay = 0;
    double amplitude = 0.0;
    double phase = 0.0;
    double offset = 0.0;
    uint32_t repeat = 0;
    const TimeUnit cycleUnit = Selection(kIdCycleUnit);
    const TimeUnit delayUnit = Selection(kIdDelayUnit);
    // Parses into locals and stops at the first failure, so a false return leaves all members
    // unchanged. Both the delay and the phase text have to parse in either mode, and no ranges are
    // tested here.
    if (!ParseTimeText(Text(kIdCycle), cycleUnit, cycle) ||
        !ParseTimeText(Text(kIdDelay), delayUnit, delay) ||
        !ParseRealText(Text(kIdAmplitude), amplitude) || !ParseRealText(Text(kIdPhase), phase) ||
        !ParseRealText(Text(kIdOffset), offset) || !ParseCountText(Text(kIdRepeat), repeat)) {
        return false;
    }
    cycle_ = cycle;
    cycleUnit_ = cycleUnit;
    delay_ = delay;
    delayUnit_ = delayUnit;
    amplitude_ = amplitude;
    phase_ = phase;
    offset_ = offset;
    repeatCount_ = repeat;
    return true;
}

bool SineDialog::Generate(double* span) {
    SineParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.t1 = cycle_;
    // The phase is not passed on: the delay already expresses it, in phase mode as the text
    // written by CheckPhase and read back by ParseFields.
    params.t0 = delay_;
    params.v1 = amplitude_;
    params.v0 = offset_;
    params.repeatCount = repeatCount_;
    return GenerateSine(span, TotalTime(), SamplingTime(), params);
}

void SineDialog::BuildSketch(SketchCanvas& sketch, double* buffer) {
    SineParams example;
    example.period = 8'500'000;
    example.t1 = 7'500'000;
    example.t0 = 1'000'000;
    example.v1 = 8.5;
    example.v0 = 2.5;
    example.repeatCount = 2;
    // A total of 8,500,000 at a step of 1,000 makes 8,500 samples, which buffer must have room
    // for. If generation fails, the curve is left out but the lines and labels are still added.
    if (GenerateSine(buffer, 8'500'000, 1'000, example)) {
        sketch.SetExampleCurve(buffer, 8'500, 150, 300, 1000, 850);
    }

    // Coordinates match the example: 850 units across stand for 8,500,000, so t0 runs from 150 to
    // 250 and t1 from 250 to 1000. The v0 line at 575 is midway between 300 and 850. Changing the
    // example values means moving these lines too.
    static constexpr SketchCanvas::Line kLines[] = {
        {150, 200, 250, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {250, 200, 1000, 200, ArrowStyle::LeftAndRight, kSketchGuideColor},
        {120, 300, 120, 575, ArrowStyle::UpAndDown, kSketchGuideColor},
        {100, 300, 417, 300, ArrowStyle::None, kSketchGuideColor},
        {90, 575, 1000, 575, ArrowStyle::None, kSketchGuideColor},
        {250, 170, 250, 555, ArrowStyle::None, kSketchGuideColor},
        {150, 50, 1000, 50, ArrowStyle::None, kBlack},
        {150, 950, 1000, 950, ArrowStyle::None, kBlack},
        {150, 50, 150, 950, ArrowStyle::None, kBlack},
        {1000, 50, 1000, 950, ArrowStyle::None, kBlack},
    };
    sketch.AddLines(kLines);
    sketch.AddLabel(85, 575, "v0", TextAlign::Right);
    sketch.AddLabel(115, 437, "v1", TextAlign::Right);
    sketch.AddLabel(205, 140, "t0", TextAlign::Center);
    sketch.AddLabel(625, 140, "t1", TextAlign::Center);
}

} // namespace mrv
