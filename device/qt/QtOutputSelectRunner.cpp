/*
 * Runs one selection dialog on the stack; it works on a copy of the entries, which Execute then
 * writes back.
 */
#include "device/qt/QtOutputSelectRunner.h"

#include "device/qt/COutputSelectDlg.h"

namespace mrv {

bool QtOutputSelectRunner::Run(std::vector<DeviceEntry>& entries, int32_t& selected) {
    COutputSelectDlg dialog(entries, ListAttachedDevices, parent_);
    return dialog.Execute(entries, selected);
}

} // namespace mrv
