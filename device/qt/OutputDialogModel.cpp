/*
 * Carries events from the dialog binder to OutputWindowModel and copies the model's controls back
 * after each one. The copying in Sync goes one way, so widget states the model needs must be
 * handed over before a command runs.
 */
#include "device/qt/OutputDialogModel.h"

namespace mrv {

namespace {
using M = OutputWindowModel;
// The radios and check boxes whose states the window reports before a click.
constexpr int32_t kCheckable[] = {M::kIdContinuous, M::kIdRepeat,  M::kIdRemote, M::kIdExternal,
                                  M::kIdRising,     M::kIdFalling, M::kIdDout,   M::kIdDin};
} // namespace

void OutputDialogModel::Sync() {
    for (const auto& [id, control] : model_.Controls()) {
        SetText(id, control.text);
        SetEnabled(id, control.enabled);
        SetChecked(id, control.checked);
        SetVisible(id, control.visible);
        SetPosition(id, control.position);
        SetToolTip(id, control.toolTip);
    }
}

void OutputDialogModel::OnOpen() {
    // The controls are copied even when the model refuses; Opened() reports the refusal later.
    opened_ = model_.Open();
    Sync();
}

void OutputDialogModel::OnTextChanged(int32_t id) {
    model_.TextChanged(id, Text(id));
    Sync();
}

void OutputDialogModel::OnClicked(int32_t id) {
    // All states go over, not just the clicked one, because choosing one radio also clears its
    // neighbour: a click on kIdRepeat leaves kIdContinuous unchecked.
    for (int32_t checkable : kCheckable) {
        model_.SetChecked(checkable, IsChecked(checkable));
    }
    model_.Clicked(id);
    Sync();
}

} // namespace mrv
