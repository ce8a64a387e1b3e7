#pragma once
#include <string>

namespace mrv {

// The device choice at start-up when more than one instance may run: reads
// the remembered devices from the settings file, runs COutputSelectDlg and
// writes the list back. True with the chosen device when the dialog ended
// with OK.
class DeviceSelector {
public:
    virtual ~DeviceSelector() = default;
    virtual bool SelectDevice(std::string& serialNo, std::string& description) = 0;
};

} // namespace mrv
