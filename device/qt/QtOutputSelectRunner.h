#pragma once
#include "device/OutputSelectRunner.h"

class QWidget;

namespace mrv {

// Runs COutputSelectDlg over the attached units, centred on `parent`.
class QtOutputSelectRunner : public OutputSelectRunner {
public:
    explicit QtOutputSelectRunner(QWidget* parent = nullptr) : parent_(parent) {}

    bool Run(std::vector<DeviceEntry>& entries, int32_t& selected) override;

private:
    QWidget* parent_;
};

} // namespace mrv
