#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device/DeviceEntry.h"

namespace mrv {

// Serial numbers of the attached units; false when listing failed.
using AttachedDeviceLister = std::function<bool(std::vector<std::string>& serialNumbers)>;

// The real lister: EnumerateDevices with the selection's 127 slots.
bool ListAttachedDevices(std::vector<std::string>& serialNumbers);

// The logic of COutputSelectDlg: the remembered devices together with the
// attached ones (flagged, shown red), a display name per device, and the
// choice. The window forwards the list's selection, the name field's text
// and the buttons, and shows the state below after each event.
class OutputSelectDialog {
public:
    static constexpr int32_t kIdList = 1190;
    static constexpr int32_t kIdName = 1193;
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdNoDevice = 2;
    static constexpr int32_t kSerialColumnWidth = 70;

    enum class End { None, Ok, Cancel };

    explicit OutputSelectDialog(std::vector<DeviceEntry> entries,
                                AttachedDeviceLister lister = ListAttachedDevices);

    static const char* Title() { return "MORAV-72指定"; }

    // Adds the attached devices (unless the list is already full) and
    // clears the selection.
    void Open();
    // The list's item-changed and click notifications; -1 (or any index
    // that is not an entry) is no selection.
    void SelectItem(int32_t index);
    // Every change of the name field.
    void NameChanged(const std::string& text);
    // "OK" ends with OK only while an entry is selected; "指定なし" cancels.
    End Clicked(int32_t id);

    const std::vector<DeviceEntry>& Entries() const { return entries_; }
    std::vector<DeviceEntry> TakeEntries() { return std::move(entries_); }
    int32_t SelectedIndex() const { return selected_; }
    const std::string& NameText() const { return nameText_; }
    bool OkEnabled() const { return selected_ >= 0; }
    bool NameEnabled() const { return selected_ >= 0; }

    // Width of the "表示名" column for a list whose client area (without a
    // vertical scroll bar) is this wide.
    static int32_t NameColumnWidth(int32_t listClientWidth);

private:
    void AddAttached(const std::string& serialNo);

    std::vector<DeviceEntry> entries_;
    AttachedDeviceLister lister_;
    int32_t selected_ = -1;
    std::string nameText_;
};

} // namespace mrv
