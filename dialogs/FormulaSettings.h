#pragma once
#include <string>

#include "core/TimeValue.h"

namespace mrv {

// What the formula dialog remembers between runs. The waveform file's record
// has no room for it, so the settings file keeps it.
struct FormulaSettings {
    std::string expression;
    TimeValue period = 0;
    TimeUnit periodUnit = kUnitNone;

    friend bool operator==(const FormulaSettings&, const FormulaSettings&) = default;
};

} // namespace mrv
