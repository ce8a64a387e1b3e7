#pragma once
#include "dialogs/GetTimeDialog.h"
#include "gui/DialogWindow.h"

#include <cstdint>

namespace mrv {

// "時間指定" (dialog 180): the window over GetTimeDialog.
class CGetTimeDlg : public DialogWindow {
public:
    explicit CGetTimeDlg(const GetTimeInputs& inputs, QWidget* parent = nullptr);

    static const DialogLayout& Layout();

    GetTimeDialog& Model() { return model_; }
    // Builds the controls and opens the model without running; calling it
    // again does nothing.
    void Open();
    // Runs modally; true with the sample index when it ends with OK.
    bool Execute(int64_t& index);

private:
    GetTimeDialog model_;
    bool opened_ = false;
};

} // namespace mrv
