/*
 * Edits two levels and a time constant and generates the exponential curve between them.
 * ShowFields writes the stored values to the fields, CheckFields reads them back and sets the
 * marks, and ParseFields reads them without touching the marks. Generate works from the stored
 * values alone, so the fields must have been read before it runs.
 */
#include "dialogs/ExpDialog.h"

#include "core/NumericText.h"
#include "dialogs/LevelPairField.h"
#include "draw/Palette.h"
#include "synth/ExpGenerator.h"

namespace mrv {

ExpDialog::ExpDialog(DialogHost& host, const ShapeDialogRequest& request,
                     const ExpSettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit), tau_(settings.timeConstant),
      tauUnit_(settings.timeConstantUnit), initial_(settings.initialValue),
      final_(settings.finalValue) {
    // The unit list is filled here, before ShowFields selects an entry in it.
    AddTimeUnitList(kIdTauUnit);
    for (int32_t id : {kIdInitialMark, kIdFinalMark, kIdTauMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    Control(kIdInitial);
    Control(kIdFinal);
    Control(kIdTau);
}

ExpSettings ExpDialog::Settings() const {
    return ExpSettings{Period(), tau_, PeriodUnit(), tauUnit_, initial_, final_};
}

void ExpDialog::StoreSettings(DialogSettings& settings) const {
    settings.exp = Settings();
}

void ExpDialog::ShowFields() {
    ShowVoltsField(kIdInitial, initial_);
    ShowVoltsField(kIdFinal, final_);
    ShowTimeField(kIdTau, kIdTauUnit, tau_, tauUnit_);
}

bool ExpDialog::CheckFields() {
    const LevelPairCheck check = CheckLevelPair(Text(kIdInitial), Text(kIdFinal));
    initial_ = check.initial;
    final_ = check.final;
    ShowMark(kIdInitialMark, !check.initialValid);
    ShowMark(kIdFinalMark, !check.finalValid);

    tauUnit_ = Selection(kIdTauUnit);
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdTau), tauUnit_, value);
    tau_ = parsed ? value : 0;
    // Parsing alone is not enough for tau: "0" parses but gets the mark, because the curve needs a
    // time constant above zero.
    const bool tauValid = parsed && tau_ > 0;
    ShowMark(kIdTauMark, !tauValid);
    return check.initialValid && check.finalValid && tauValid;
}

// Reads into locals first and stores them together, so one unreadable field leaves all the old
// values in place. CheckFields instead stores 0 for a tau that does not parse. The sign of tau is
// not tested here; Generate refuses it.
bool ExpDialog::ParseFields() {
    TimeValue tau = 0;
    double initial = 0.0;
    double final = 0.0;
    const TimeUnit tauUnit = Selection(kIdTauUnit);
    if (!ParseTimeText(Text(kIdTau), tauUnit, tau) || !ParseRealText(Text(kIdInitial), initial) ||
        !ParseRealText(Text(kIdFinal), final)) {
        return false;
    }
    tau_ = tau;
    tauUnit_ = tauUnit;
    initial_ = initial;
    final_ = final;
    return true;
}

bool ExpDialog::Generate(double* span) {
    // Equal levels have no curve, and tau divides the time.
    if (initial_ == final_ || tau_ <= 0) {
        return false;
    }
    ExpParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.tau = tau_;
    params.v0 = initial_;
    params.v1 = final_;
    return GenerateExp(span, TotalTime(), SamplingTime(), params);
}

void ExpDialog::BuildSketch(SketchCanvas& sketch, double* buffer) {
    ExpParams example;
    example.period = 8'500'000;
    // A fifth of the period, so tau ends at a fifth of the sketch's width: 150 + 850 / 5 = 320,
    // where the arrow and the upright guide stand.
    example.tau = 1'700'000;
    example.v0 = -11.0;
    example.v1 = 11.0;
    if (GenerateExp(buffer, 8'500'000, 1'000, example)) {
        sketch.SetExampleCurve(buffer, 8'500, 150, 200, 1000, 650);
    }
    sketch.AddLine(150, 790, 320, 790, ArrowStyle::LeftAndRight, kSketchGuideColor);
    sketch.AddLine(150, 200, 1000, 200, ArrowStyle::None, kSketchGuideColor);
    // Marks the level reached after one tau. The curve has then covered about 63.2 % of the way
    // from 650 up to 200, and 650 - 0.632 * 450 is about 366. Changing the example's tau or the
    // curve's box means moving these guides too.
    sketch.AddLine(270, 366, 370, 366, ArrowStyle::None, kSketchGuideColor);
    sketch.AddLine(320, 406, 320, 830, ArrowStyle::None, kSketchGuideColor);
    sketch.AddLine(150, 50, 1000, 50, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 950, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 50, 150, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(1000, 50, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLabel(140, 650, "v0", TextAlign::Right);
    sketch.AddLabel(140, 200, "v1", TextAlign::Right);
    sketch.AddLabel(235, 730, "τ", TextAlign::Center);
}

} // namespace mrv
