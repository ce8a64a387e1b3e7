/*
 * Converts an amplitude typed in millivolts, rms or peak-to-peak, into a standard deviation in
 * volts and hands it to the noise generator. The field check and the parse both set that shared
 * value from the text, and generation reads only the stored value, so one of them must have taken
 * in the latest text first.
 */
#include "dialogs/NoiseDialog.h"

#include "core/NumericText.h"
#include "synth/NoiseGenerator.h"

namespace mrv {

NoiseDialog::NoiseDialog(DialogHost& host, const ShapeDialogRequest& request,
                         const NoiseSettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit), sigma_(settings.sigma),
      clock_(CalendarSeconds) {
    SetItems(kIdAmplitudeUnit, {"mV rms", "mV p-p"});
    SetText(kIdAmplitudeMark, "×");
    SetVisible(kIdAmplitudeMark, false);
    Control(kIdAmplitude);
}

NoiseSettings NoiseDialog::Settings() const {
    return NoiseSettings{Period(), PeriodUnit(), sigma_};
}

void NoiseDialog::StoreSettings(DialogSettings& settings) const {
    settings.noise = Settings();
}

void NoiseDialog::ShowFields() {
    // Always offered as rms, whatever unit was used last time.
    ShowVoltsField(kIdAmplitude, sigma_ * 1000.0);
    // The unit must match the rms number just shown; with peak-to-peak left selected, the next
    // check would divide it by 6.6.
    SetSelection(kIdAmplitudeUnit, kUnitRms);
}

void NoiseDialog::OnFieldTextChanged(int32_t id) {
    // CheckFields writes these two itself, so they are output and not a new amplitude.
    if (id == kIdConverted || id == kIdConvertedUnit) {
        return;
    }
    Invalidate();
}

double NoiseDialog::RmsOf(double amplitude) const {
    return Selection(kIdAmplitudeUnit) == kUnitPeakToPeak ? amplitude / kPeakToPeakPerRms
                                                          : amplitude;
}

bool NoiseDialog::CheckFields() {
    const bool peakToPeak = Selection(kIdAmplitudeUnit) == kUnitPeakToPeak;
    SetText(kIdConvertedUnit, peakToPeak ? "mV rms" : "mV p-p");
    double amplitude = 0.0;
    if (!ParseRealText(Text(kIdAmplitude), amplitude)) {
        // Unreadable text clears the stored value here, whereas ParseFields leaves it as it was.
        sigma_ = 0.0;
        ShowMark(kIdAmplitudeMark, true);
        SetText(kIdConverted, "");
        return false;
    }
    const double rms = RmsOf(amplitude);
    // Shows the unit that is not selected: 660 mV p-p gives 100 mV rms, and 100 mV rms gives 660
    // mV p-p.
    ShowVoltsField(kIdConverted, peakToPeak ? rms : amplitude * kPeakToPeakPerRms);
    sigma_ = rms / 1000.0;
    // Below 1 uV rms (and any negative or NaN amplitude) is no noise to make.
    const bool valid = sigma_ >= 0.000001;
    ShowMark(kIdAmplitudeMark, !valid);
    return valid;
}

bool NoiseDialog::ParseFields() {
    double amplitude = 0.0;
    if (!ParseRealText(Text(kIdAmplitude), amplitude)) {
        return false;
    }
    sigma_ = RmsOf(amplitude) / 1000.0;
    return true;
}

bool NoiseDialog::Generate(double* span) {
    NoiseParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.sigma = sigma_;
    return GenerateNoise(span, TotalTime(), SamplingTime(), params, clock_);
}

} // namespace mrv
