/*
 * Lists attached units and keeps the state of a dialog that picks one and edits its name. Open
 * marks which entries are attached and clears the selection; SelectItem then loads the chosen
 * entry's description, and NameChanged writes edits back to that entry. The selection is an index
 * into the entries, or -1 for none.
 */
#include "device/OutputSelectDialog.h"

#include <algorithm>
#include <cstring>

#include "device/DeviceLink.h"

namespace mrv {

bool ListAttachedDevices(std::vector<std::string>& serialNumbers) {
    std::vector<SerialSlot> slots(kDeviceSelectionSlots);
    uint32_t count = 0;
    // On failure the caller's list is left as it was; it is cleared only once the listing has
    // succeeded.
    if (EnumerateDevices(slots, count) != 0) {
        return false;
    }
    serialNumbers.clear();
    for (uint32_t i = 0; i < count && i < slots.size(); ++i) {
        // Slots are filled by the binding; never read past one's end.
        const char* text = slots[i].text;
        serialNumbers.emplace_back(text, strnlen(text, kSerialSlotSize));
    }
    return true;
}

OutputSelectDialog::OutputSelectDialog(std::vector<DeviceEntry> entries,
                                       AttachedDeviceLister lister)
    : entries_(std::move(entries)), lister_(std::move(lister)) {}

void OutputSelectDialog::Open() {
    for (DeviceEntry& entry : entries_) {
        entry.attached = 0;
    }
    if (entries_.size() < kMaxDeviceEntries && lister_) {
        std::vector<std::string> attached;
        if (lister_(attached)) {
            for (const std::string& serialNo : attached) {
                AddAttached(serialNo);
            }
        }
    }
    selected_ = -1;
    nameText_.clear();
}

void OutputSelectDialog::AddAttached(const std::string& serialNo) {
    auto known = std::find_if(entries_.begin(), entries_.end(),
                              [&](const DeviceEntry& e) { return e.serialNo == serialNo; });
    if (known != entries_.end()) {
        // A serial number reported twice finds its entry here the second time, so no duplicate row
        // is added.
        known->attached = 1;
    } else if (entries_.size() < kMaxDeviceEntries) {
        entries_.push_back({serialNo, "", 1});
    }
}

void OutputSelectDialog::SelectItem(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
        index = -1;
    }
    selected_ = index;
    nameText_ = index < 0 ? std::string() : entries_[static_cast<size_t>(index)].description;
}

void OutputSelectDialog::NameChanged(const std::string& text) {
    // SelectItem has already stored the description it loads, so a change notice carrying that
    // same text writes nothing back.
    if (selected_ < 0 || text == nameText_) {
        return;
    }
    nameText_ = text;
    entries_[static_cast<size_t>(selected_)].description = text;
}

OutputSelectDialog::End OutputSelectDialog::Clicked(int32_t id) {
    if (id == kIdOk) {
        return OkEnabled() ? End::Ok : End::None;
    }
    if (id == kIdNoDevice) {
        return End::Cancel;
    }
    return End::None;
}

int32_t OutputSelectDialog::NameColumnWidth(int32_t listClientWidth) {
    // A list narrower than the serial column gives 0, not a negative width.
    return std::max(listClientWidth - kSerialColumnWidth, 0);
}

} // namespace mrv
