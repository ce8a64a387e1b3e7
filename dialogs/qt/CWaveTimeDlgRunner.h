#pragma once
#include "dialogs/WaveTimeRunner.h"

#include <QPointer>
#include <QWidget>

namespace mrv {

// Runs "トータル時間の設定" and "トータル時間の変更" as modal windows over
// the given parent.
class CWaveTimeDlgRunner : public WaveTimeRunner {
public:
    explicit CWaveTimeDlgRunner(QWidget* parent) : parent_(parent) {}

    bool RunWaveTime(const WaveTimeInputs& inputs, TimebaseChoice& choice) override;
    bool RunWaveTimeChange(const WaveTimeChangeInputs& inputs, TimebaseChoice& choice) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace mrv
