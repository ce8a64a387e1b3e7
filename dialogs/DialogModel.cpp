/*
 * Keeps the control states by id and passes the user's changes on to the hooks. An event stores
 * the new value before it calls the hook, so the hook reads the present state. The model's own
 * setters run no hook.
 */
#include "dialogs/DialogModel.h"

#include <utility>

namespace mrv {

namespace {
// Reading an unknown id gives this default state, which counts as enabled, and adds nothing to the
// table.
const ControlState kAbsentControl{};
}

void DialogModel::TextChanged(int32_t id, const std::string& text) {
    ControlState& control = Control(id);
    if (control.text == text) {
        return;
    }
    control.text = text;
    OnTextChanged(id);
}

void DialogModel::SelectionChanged(int32_t id, int32_t index) {
    ControlState& control = Control(id);
    if (control.selectedIndex == index) {
        return;
    }
    control.selectedIndex = index;
    OnSelectionChanged(id);
}

void DialogModel::Clicked(int32_t id) {
    if (!State(id).enabled) {
        return;
    }
    OnClicked(id);
}

void DialogModel::CreateControl(int32_t id, const std::string& caption, const Rect& rect) {
    ControlState& control = Control(id);
    control.rect = rect;
    if (control.text.empty()) {
        control.text = caption;
    }
}

void DialogModel::ReadChecked(int32_t id, bool checked) {
    Control(id).checked = checked;
}

const ControlState& DialogModel::State(int32_t id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? kAbsentControl : it->second;
}

void DialogModel::SetItems(int32_t id, std::vector<std::string> items) {
    ControlState& control = Control(id);
    control.items = std::move(items);
    // A shorter list can leave the index past its end: index 4 with 3 new items becomes -1.
    if (control.selectedIndex >= static_cast<int32_t>(control.items.size())) {
        control.selectedIndex = -1;
    }
}

} // namespace mrv
