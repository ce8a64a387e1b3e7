/*
 * Creates a fresh timebase window for each request and runs it modally. The parent is held in a
 * QPointer, so once that widget is destroyed, later windows open without a parent.
 */
#include "dialogs/qt/CWaveTimeDlgRunner.h"

#include "dialogs/qt/CWaveTimeChangeDlg.h"
#include "dialogs/qt/CWaveTimeDlg.h"

namespace mrv {

bool CWaveTimeDlgRunner::RunWaveTime(const WaveTimeInputs& inputs, TimebaseChoice& choice) {
    CWaveTimeDlg window(inputs, parent_);
    return window.Execute(choice);
}

bool CWaveTimeDlgRunner::RunWaveTimeChange(const WaveTimeChangeInputs& inputs,
                                           TimebaseChoice& choice) {
    CWaveTimeChangeDlg window(inputs, parent_);
    return window.Execute(choice);
}

} // namespace mrv
