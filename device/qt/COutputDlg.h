#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "device/OutputWindowModel.h"
#include "device/qt/OutputDialogModel.h"
#include "device/qt/QtWorkerWakeup.h"
#include "gui/DialogWindow.h"

class QTimer;

namespace mrv {

// "波形出力": the modeless window over OutputWindowModel, shown by the
// common binder, with the poll timer. It can be minimised on its own.
// Closing it (Esc, the close box) stops the timer and the device worker and
// calls the handler the owner set, which takes the settings and destroys
// the window. Device results arrive as events and are shown as they come.
class COutputDlg : public DialogWindow, public OutputWindowHost {
public:
    COutputDlg(const OutputWindowContext& context, QWidget* parent = nullptr);
    ~COutputDlg() override;

    static const DialogLayout& Layout();

    // Builds nothing twice; false when the model refused to open.
    bool Open();
    void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }
    // Opens "出力の確認" for the download question's button of that name.
    void SetShowCheckHandler(std::function<void()> handler) { showCheck_ = std::move(handler); }

    OutputWindowModel& Model() { return *model_; }
    // Writes the model's controls to the widgets (after a change the
    // window did not start itself).
    void Refresh();
    QTimer* PollTimer() const { return timer_; }
    // What the timer runs: starts a poll.
    void Poll();
    // Stops the timer and the device worker; waits for a running call.
    void Stop();

    using QtDialogHost::ShowMessage;
    void ShowMessage(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    DownloadAnswer AskBeforeDownload(const std::string& text) override;
    void ShowOutputCheck() override;
    void SetWaitCursor(bool on) override;
    void SetTitle(const std::string& title) override;
    void StartTimer(uint32_t milliseconds) override;
    void StopTimer() override;

    void reject() override;

private:
    void ResultsArrived();

    // Before the model: the model's worker wakes it until the model is gone.
    QtWorkerWakeup wakeup_;
    std::unique_ptr<OutputWindowModel> model_;
    OutputDialogModel controls_;
    QTimer* timer_ = nullptr;
    std::function<void()> closed_;
    std::function<void()> showCheck_;
    bool built_ = false;
    int waitDepth_ = 0;
};

} // namespace mrv
