/*
 * Owns the output window on behalf of the document and forwards the document's calls to it.
 * window_ is set only once a window has opened and is cleared as soon as Close begins, so calls
 * outside that span find no window and do nothing. It is a QPointer, so it also turns null if the
 * parent widget deletes the window first.
 */
#include "device/qt/QtOutputWindowPort.h"

#include "core/CSGEDoc.h"
#include "device/qt/COutputDlg.h"

namespace mrv {

QtOutputWindowPort::QtOutputWindowPort(CSGEDoc& doc, QWidget* owner, std::function<void()> closed)
    : QObject(owner), doc_(doc), owner_(owner), closed_(std::move(closed)) {
    doc_.SetOutputWindowPort(this);
}

QtOutputWindowPort::~QtOutputWindowPort() {
    // Closes a window still open through this port.
    doc_.SetOutputWindowPort(nullptr);
    // Deleting null is harmless, and a window already given to deleteLater is no longer in
    // window_, so it is not deleted twice.
    delete window_.data();
}

COutputDlg* QtOutputWindowPort::Window() const {
    return window_.data();
}

bool QtOutputWindowPort::ReadUnitCalibration(
    std::function<void(LinkResult, const CalibrationLine&)> done) {
    if (!window_) {
        return false;
    }
    window_->Model().ReadUnitCalibration(std::move(done));
    return true;
}

bool QtOutputWindowPort::Open(const OutputWindowContext& context) {
    auto* window = new COutputDlg(context, owner_);
    window->SetClosedHandler([this] {
        if (closed_) {
            closed_();
        } else {
            // The settings must be pulled before the close, since TakeSettings leaves its argument
            // unchanged once Close has cleared window_.
            doc_.PullOutputSettings();
            doc_.CloseOutputWindow();
        }
    });
    // The window gets a copy, so a handler set on the port later reaches the next window, not this
    // one.
    window->SetShowCheckHandler(showCheck_);
    if (!window->Open()) {
        delete window;
        return false;
    }
    window_ = window;
    window->show();
    return true;
}

void QtOutputWindowPort::Close() {
    if (window_ == nullptr) {
        return;
    }
    COutputDlg* window = window_.data();
    // Cleared first, so a call that comes back here during the shutdown finds no window.
    window_ = nullptr;
    // Before the owner goes on (at exit it unloads the converter library):
    // no device call may still be running.
    window->Stop();
    window->hide();
    // Close may run inside the window's own close handler.
    window->deleteLater();
}

void QtOutputWindowPort::TakeSettings(OutputSettings& settings) {
    if (window_ != nullptr) {
        window_->Model().TakeSettings(settings);
    }
}

void QtOutputWindowPort::Raise() {
    if (window_ == nullptr) {
        return;
    }
    // Raising a minimised window does not restore it, so that is done first.
    if (window_->isMinimized()) {
        window_->showNormal();
    }
    window_->raise();
    window_->activateWindow();
}

void QtOutputWindowPort::SetDocumentTitle(const std::string& title) {
    if (window_ != nullptr) {
        window_->Model().SetDocumentTitle(title);
    }
}

} // namespace mrv
