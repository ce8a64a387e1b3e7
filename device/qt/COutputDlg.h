#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "device/OutputWindowModel.h"
#include "device/qt/OutputDialogModel.h"
#include "gui/DialogWindow.h"

class QTimer;

namespace mrv {

// "波形出力": the modeless window over OutputWindowModel, shown by the
// common binder, with the poll timer. It can be minimised on its own.
// Closing it (Esc, the close box) stops the timer and calls the handler the
// owner set, which takes the settings and destroys the window.
class COutputDlg : public DialogWindow, public OutputWindowHost {
public:
    COutputDlg(const OutputWindowContext& context, QWidget* parent = nullptr);
    ~COutputDlg() override;

    static const DialogLayout& Layout();

    // Builds nothing twice; false when the model refused to open.
    bool Open();
    void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

    OutputWindowModel& Model() { return *model_; }
    // Writes the model's controls to the widgets (after a change the
    // window did not start itself).
    void Refresh();
    QTimer* PollTimer() const { return timer_; }
    // What the timer runs: one poll, shown.
    void Poll();

    using QtDialogHost::ShowMessage;
    void ShowMessage(const std::string& text) override;
    void SetWaitCursor(bool on) override;
    void SetTitle(const std::string& title) override;
    void StartTimer(uint32_t milliseconds) override;
    void StopTimer() override;

    void reject() override;

private:
    std::unique_ptr<OutputWindowModel> model_;
    OutputDialogModel controls_;
    QTimer* timer_ = nullptr;
    std::function<void()> closed_;
    bool built_ = false;
};

} // namespace mrv
