/*
 * Keeps the choice between giving a start as a time or as a value, and enables the matching
 * fields. Derived classes read the choice through StartByValue in their checks and return a
 * converted time through ShowDerivedTime.
 */
#include "dialogs/StartModeDialog.h"

#include <string>

#include "core/NumericText.h"

namespace mrv {

StartModeDialog::StartModeDialog(DialogHost& host, const ShapeDialogRequest& request,
                                 TimeValue period, TimeUnit periodUnit, const StartModeIds& ids,
                                 int32_t mode)
    : ShapeDialog(host, request, period, periodUnit), ids_(ids), mode_(mode) {}

void StartModeDialog::ShowStartMode() {
    SetChecked(ids_.timeRadio, !StartByValue());
    SetChecked(ids_.valueRadio, StartByValue());
    ApplyStartMode();
}

void StartModeDialog::ApplyStartMode() {
    const bool byTime = !StartByValue();
    SetEnabled(ids_.time, byTime);
    SetEnabled(ids_.timeUnit, byTime);
    SetEnabled(ids_.value, !byTime);
}

void StartModeDialog::OnFieldClicked(int32_t id) {
    if (id != ids_.timeRadio && id != ids_.valueRadio) {
        return;
    }
    // Set before the calls below, since ApplyStartMode reads it. The radio's state decides, not
    // the clicked id.
    mode_ = IsChecked(ids_.valueRadio) ? kModeValue : kModeTime;
    ApplyStartMode();
    Revalidate();
}

void StartModeDialog::ShowDerivedTime(TimeValue t0, TimeUnit& unit) {
    std::string text;
    if (unit == kUnitNone) {
        FormatTimeAuto(t0, text, unit);
        SetSelection(ids_.timeUnit, unit);
    } else if (!FormatTimeInUnit(t0, unit, text)) {
        // A time that cannot be written in the existing unit is shown as blank; the unit is kept.
        text.clear();
    }
    SetText(ids_.time, text);
}

} // namespace mrv
