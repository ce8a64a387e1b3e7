#pragma once
#include "dialogs/WaveTimeDialog.h"
#include "gui/DialogWindow.h"

namespace mrv {

// "トータル時間の設定" (dialog 132): the window over WaveTimeDialog.
class CWaveTimeDlg : public DialogWindow {
public:
    explicit CWaveTimeDlg(const WaveTimeInputs& inputs, QWidget* parent = nullptr);

    static const DialogLayout& Layout();

    WaveTimeDialog& Model() { return model_; }
    // Builds the controls and opens the model without running (tests and
    // pictures); calling it again does nothing.
    void Open();
    // Runs modally; true with the chosen timebase when it ends with OK.
    bool Execute(TimebaseChoice& choice);

private:
    WaveTimeDialog model_;
    bool opened_ = false;
};

} // namespace mrv
