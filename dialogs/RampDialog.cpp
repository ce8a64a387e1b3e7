/*
 * Lets the user enter two voltages and generates a ramp between them over the chosen period.
 * CheckFields keeps the members and marks in step with the texts during editing; on creation
 * ParseFields reads the texts again and Generate passes the result to GenerateRamp.
 */
#include "dialogs/RampDialog.h"

#include "core/NumericText.h"
#include "dialogs/LevelPairField.h"
#include "draw/Palette.h"
#include "synth/RampGenerator.h"

namespace mrv {

RampDialog::RampDialog(DialogHost& host, const ShapeDialogRequest& request,
                       const RampSettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit),
      initial_(settings.initialValue), final_(settings.finalValue) {
    for (int32_t id : {kIdInitialMark, kIdFinalMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    Control(kIdInitial);
    Control(kIdFinal);
}

RampSettings RampDialog::Settings() const {
    return RampSettings{Period(), PeriodUnit(), initial_, final_};
}

void RampDialog::StoreSettings(DialogSettings& settings) const {
    settings.ramp = Settings();
}

void RampDialog::ShowFields() {
    ShowVoltsField(kIdInitial, initial_);
    ShowVoltsField(kIdFinal, final_);
}

bool RampDialog::CheckFields() {
    // The two levels are judged together in one call, which supplies both the values to store and
    // the state of each mark.
    const LevelPairCheck check = CheckLevelPair(Text(kIdInitial), Text(kIdFinal));
    initial_ = check.initial;
    final_ = check.final;
    ShowMark(kIdInitialMark, !check.initialValid);
    ShowMark(kIdFinalMark, !check.finalValid);
    return check.initialValid && check.finalValid;
}

bool RampDialog::ParseFields() {
    // Locals hold the values until both texts have parsed, so a failure leaves the stored pair as
    // it was.
    double initial = 0.0;
    double final = 0.0;
    if (!ParseRealText(Text(kIdInitial), initial) || !ParseRealText(Text(kIdFinal), final)) {
        return false;
    }
    initial_ = initial;
    final_ = final;
    return true;
}

// The comparison is exact, so levels that differ only slightly still reach the generator.
// Returning false makes the creation fail with a message.
bool RampDialog::Generate(double* span) {
    // A flat line is the DC dialog's job; the pair is refused here.
    if (initial_ == final_) {
        return false;
    }
    RampParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.v0 = initial_;
    params.v1 = final_;
    return GenerateRamp(span, TotalTime(), SamplingTime(), params);
}

void RampDialog::BuildSketch(SketchCanvas& sketch, double* buffer) {
    RampParams example;
    example.period = 8'500'000;
    example.v0 = -11.0;
    example.v1 = 11.0;
    // 8,500,000 / 1,000 gives the 8,500 samples passed on. The curve box spans 250 to 750, which
    // is why the labels for v1 and v0 sit at these heights.
    if (GenerateRamp(buffer, 8'500'000, 1'000, example)) {
        sketch.SetExampleCurve(buffer, 8'500, 150, 250, 1000, 750);
    }
    sketch.AddLine(150, 250, 980, 250, ArrowStyle::None, kSketchGuideColor);
    sketch.AddLine(150, 50, 1000, 50, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 950, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 50, 150, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(1000, 50, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLabel(140, 750, "v0", TextAlign::Right);
    sketch.AddLabel(140, 250, "v1", TextAlign::Right);
}

} // namespace mrv
