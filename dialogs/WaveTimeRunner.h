#pragma once
#include "dialogs/WaveTimeChangeDialog.h"
#include "dialogs/WaveTimeDialog.h"

namespace mrv {

// Runs the two timebase dialogs modally. The main window holds one; the Qt
// shell implements it with the real windows and tests script it.
class WaveTimeRunner {
public:
    virtual ~WaveTimeRunner() = default;
    // "トータル時間の設定"; false when the user cancels.
    virtual bool RunWaveTime(const WaveTimeInputs& inputs, TimebaseChoice& choice) = 0;
    // "トータル時間の変更"; false when the user cancels. The choice keeps the
    // input's sampling time.
    virtual bool RunWaveTimeChange(const WaveTimeChangeInputs& inputs, TimebaseChoice& choice) = 0;
};

} // namespace mrv
