#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include <QDialog>

#include "dialogs/DialogModel.h"
#include "gui/DialogLayout.h"
#include "gui/QtDialogHost.h"

class QButtonGroup;

namespace mrv {

class ModelCanvas;

// A modal dialog window over a DialogModel: the binder. It makes the
// widgets from the layout table, tells the model where each control is,
// forwards the widgets' signals as model events and, after each event,
// writes back every control property that changed. Enter is swallowed; Esc
// and the close box end the dialog with Cancel.
//
// Create the window first (it is the model's host), then the model on it,
// then Run(model).
class DialogWindow : public QDialog, public QtDialogHost {
public:
    DialogWindow(const DialogLayout& layout, QWidget* parent = nullptr);
    ~DialogWindow() override;

    // Builds the controls, opens the model and runs the window modally.
    DialogResult Run(DialogModel& model);
    // Builds and opens without running (for modeless use and tests); false
    // when the model ended during Open.
    bool Prepare(DialogModel& model);

    // The widget of a control id, or nullptr (frames have none).
    QWidget* ControlWidget(int32_t id) const;
    // The whole window as drawn now, controls included.
    QImage Snapshot();
    // Shows every control the model changed since the last write-back. The
    // binder calls it after each event it forwards; call it after a change
    // the window did not start itself, such as a timer's.
    void WriteBack();

    void EndDialog(DialogResult result) override;
    void Redraw(const Rect& area, bool now) override;
    // Writes back and repaints the changed controls before returning.
    void ShowControlsNow() override;
    // Esc and the close box come here: the dialog ends with Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Build();
    void Connect(int32_t id, ControlKind kind, QWidget* widget);
    void Apply(int32_t id, const ControlState& state, const ControlState* shown);

    const DialogLayout& layout_;
    DialogModel* model_ = nullptr;
    ModelCanvas* canvas_ = nullptr;
    std::map<int32_t, QWidget*> widgets_;
    std::map<int32_t, ControlState> shown_;
    std::optional<DialogResult> result_;
    bool repaintApplied_ = false;
};

} // namespace mrv
