/*
 * Edits one voltage and fills the span with it through GenerateDc. The level is kept in level_:
 * ShowFields writes it to its field, CheckFields and ParseFields read it back, and Generate uses
 * the value last read.
 */
#include "dialogs/DcDialog.h"

#include "core/NumericText.h"
#include "draw/Palette.h"
#include "synth/DcGenerator.h"

namespace mrv {

DcDialog::DcDialog(DialogHost& host, const ShapeDialogRequest& request, const DcSettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit), level_(settings.level) {
    SetText(kIdLevelMark, "×");
    SetVisible(kIdLevelMark, false);
    Control(kIdLevel);
}

DcSettings DcDialog::Settings() const {
    return DcSettings{Period(), PeriodUnit(), level_};
}

void DcDialog::StoreSettings(DialogSettings& settings) const {
    settings.dc = Settings();
}

void DcDialog::ShowFields() {
    ShowVoltsField(kIdLevel, level_);
}

// Sets the mark along with the result. Text that does not parse leaves level_ at 0, while
// ParseFields keeps the old level and does not touch the mark.
bool DcDialog::CheckFields() {
    double value = 0.0;
    const bool parsed = ParseRealText(Text(kIdLevel), value);
    level_ = parsed ? value : 0.0;
    ShowMark(kIdLevelMark, !parsed);
    return parsed;
}

bool DcDialog::ParseFields() {
    double value = 0.0;
    if (!ParseRealText(Text(kIdLevel), value)) {
        return false;
    }
    level_ = value;
    return true;
}

bool DcDialog::Generate(double* span) {
    DcParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.v0 = level_;
    return GenerateDc(span, TotalTime(), SamplingTime(), params);
}

void DcDialog::BuildSketch(SketchCanvas& sketch, double* buffer) {
    DcParams example;
    example.period = 8'500'000;
    example.v0 = 11.0;
    // 8,500,000 in steps of 1,000 gives the 8,500 samples passed on below. If this fails, the
    // sketch still gets its frame and label.
    if (GenerateDc(buffer, 8'500'000, 1'000, example)) {
        sketch.SetExampleCurve(buffer, 8'500, 150, 300, 1000, 500);
    }
    sketch.AddLine(150, 500, 1000, 500, ArrowStyle::None, kSketchGuideColor);
    sketch.AddLine(150, 50, 1000, 50, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 950, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(150, 50, 150, 950, ArrowStyle::None, kBlack);
    sketch.AddLine(1000, 50, 1000, 950, ArrowStyle::None, kBlack);
    sketch.AddLabel(140, 300, "v0", TextAlign::Right);
}

} // namespace mrv
