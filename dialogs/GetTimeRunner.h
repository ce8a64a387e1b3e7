#pragma once
#include "dialogs/GetTimeDialog.h"

#include <cstdint>

namespace mrv {

// Runs the time entry dialog modally. The main window holds one; the Qt
// shell implements it with the real window and tests script it.
class GetTimeRunner {
public:
    virtual ~GetTimeRunner() = default;
    // False when the user cancels; otherwise the sample index at or before
    // the time entered.
    virtual bool RunGetTime(const GetTimeInputs& inputs, int64_t& index) = 0;
};

} // namespace mrv
