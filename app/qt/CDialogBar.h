#pragma once
#include <QDockWidget>

#include <functional>
#include <map>

#include "app/FrameCommands.h"
#include "view/ReadoutSink.h"

class QLineEdit;
class QPushButton;

namespace mrv {

// The bar of read-outs docked above the view: total and sampling time, the
// cursor, the time mark and the intervals, and the four cursor step buttons.
// The view writes the fields; the buttons go to the main window.
class CDialogBar : public QDockWidget, public ReadoutSink {
    Q_OBJECT
public:
    explicit CDialogBar(QWidget* parent = nullptr);

    // Called with the button's command id (1015, 1016, 1117, 1118).
    void SetButtonHandler(std::function<void(CommandId)> handler) { handler_ = std::move(handler); }
    void SetButtonEnabled(CommandId id, bool enabled);
    QPushButton* Button(CommandId id) const;

    QString FieldText(int32_t fieldId) const;
    QLineEdit* Field(int32_t fieldId) const;
    void ClearFields();

    void SetReadoutText(int32_t fieldId, const std::string& text) override;

private:
    void OnButton(CommandId id);

    std::map<int32_t, QLineEdit*> fields_;
    std::map<CommandId, QPushButton*> buttons_;
    std::function<void(CommandId)> handler_;
};

} // namespace mrv
