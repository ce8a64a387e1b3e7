#pragma once
#include "dialogs/WaveTimeChangeDialog.h"
#include "gui/DialogWindow.h"

namespace mrv {

// "トータル時間の変更" (dialog 209): the window over WaveTimeChangeDialog.
class CWaveTimeChangeDlg : public DialogWindow {
public:
    explicit CWaveTimeChangeDlg(const WaveTimeChangeInputs& inputs, QWidget* parent = nullptr);

    static const DialogLayout& Layout();

    WaveTimeChangeDialog& Model() { return model_; }
    // Builds the controls and opens the model without running; calling it
    // again does nothing.
    void Open();
    // Runs modally; true with the chosen total time and count on OK.
    bool Execute(TimebaseChoice& choice);

private:
    WaveTimeChangeDialog model_;
    bool opened_ = false;
};

} // namespace mrv
