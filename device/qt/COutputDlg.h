#pragma once
#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "device/OutputWindowModel.h"
#include "gui/DialogLayout.h"

class QTimer;

namespace mrv {

// "波形出力": the modeless window over OutputWindowModel. It shows the
// model's controls, forwards clicks and typing, and runs the poll timer.
// Closing it (Esc, the close box) stops the timer and calls the handler the
// owner set, which takes the settings and destroys the window.
class COutputDlg : public QDialog, public OutputWindowHost {
public:
    COutputDlg(const OutputWindowContext& context, QWidget* parent = nullptr);
    ~COutputDlg() override;

    static const DialogLayout& Layout();

    // Builds nothing twice; false when the model refused to open.
    bool Open();
    void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

    OutputWindowModel& Model() { return *model_; }
    QWidget* ControlWidget(int32_t id) const;
    // Writes the model's controls to the widgets (after a change the
    // window did not start itself).
    void Refresh();
    QTimer* PollTimer() const { return timer_; }
    // What the timer runs: one poll, shown.
    void Poll();

    void ShowMessage(const std::string& text) override;
    void SetWaitCursor(bool on) override;
    void SetTitle(const std::string& title) override;
    void StartTimer(uint32_t milliseconds) override;
    void StopTimer() override;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void Connect(int32_t id, ControlKind kind, QWidget* widget);
    void Apply(int32_t id, const OutputControl& state);

    std::unique_ptr<OutputWindowModel> model_;
    QTimer* timer_ = nullptr;
    std::map<int32_t, QWidget*> widgets_;
    std::map<int32_t, OutputControl> shown_;
    std::function<void()> closed_;
    int waitDepth_ = 0;
    bool built_ = false;
};

} // namespace mrv
