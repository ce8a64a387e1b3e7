#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

#include "core/OutputWindowPort.h"

class QWidget;

namespace mrv {

class CSGEDoc;
class COutputDlg;

// The document's output window on screen. It registers itself with the
// document for its lifetime; `closed` runs when the user closes the window
// and is expected to take the settings and close it through the document.
class QtOutputWindowPort : public QObject, public OutputWindowPort {
public:
    QtOutputWindowPort(CSGEDoc& doc, QWidget* owner, std::function<void()> closed);
    ~QtOutputWindowPort() override;

    bool Open(const OutputWindowContext& context) override;
    void Close() override;
    void TakeSettings(OutputSettings& settings) override;
    void Raise() override;
    void SetDocumentTitle(const std::string& title) override;

    // The open window, or nullptr.
    COutputDlg* Window() const;

private:
    CSGEDoc& doc_;
    QWidget* owner_;
    std::function<void()> closed_;
    QPointer<COutputDlg> window_;
};

} // namespace mrv
