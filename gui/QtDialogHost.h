#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "dialogs/DialogHost.h"

namespace mrv {

// The caption of every message box.
inline constexpr const char* kProgramCaption = "MRV";

// A modal message box without an icon and with exactly the given buttons.
MessageAnswer ShowMessageBox(QWidget* parent, const std::string& text, MessageButtons buttons);
// "Text (*.a;*.b)|*.a;*.b|...||" as Qt's "Text (*.a *.b);;...".
QString ToQtFileFilter(const std::string& filter);

// The DialogHost services every Qt window shares: messages, the wait cursor
// and file choosers, shown over the given window. Ending and redrawing
// belong to the window that derives from it.
class QtDialogHost : public DialogHost {
public:
    explicit QtDialogHost(QWidget* window) : window_(window) {}
    ~QtDialogHost() override;

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    void SetWaitCursor(bool on) override;
    bool ChooseFile(const FileRequest& request, std::string& path) override;

private:
    QPointer<QWidget> window_;
    int waitDepth_ = 0;
};

} // namespace mrv
