#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

#include "core/OutputWindowPort.h"
#include "device/LinkResult.h"
#include "output/CalibrationLine.h"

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
    // The attached unit's calibration line, read on the open output window's
    // worker; false (and `done` never runs) without an open window.
    bool ReadUnitCalibration(std::function<void(LinkResult, const CalibrationLine&)> done);
    // What the windows' "出力の確認" button opens.
    void SetShowCheckHandler(std::function<void()> handler) { showCheck_ = std::move(handler); }

private:
    CSGEDoc& doc_;
    QWidget* owner_;
    std::function<void()> closed_;
    std::function<void()> showCheck_;
    QPointer<COutputDlg> window_;
};

} // namespace mrv
