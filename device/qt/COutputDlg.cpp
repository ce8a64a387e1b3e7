/*
 * Puts an OutputWindowModel on screen as a modeless window. User events pass through controls_ to
 * the model, which calls back the host methods here for messages, title, wait cursor and timer.
 * Changes that start elsewhere, a timer poll or a result from the device worker, end in Refresh,
 * which copies the model into controls_ and then into the widgets.
 */
#include "device/qt/COutputDlg.h"

#include <QTimer>

#include "gui/QtDialogHost.h"

namespace mrv {

namespace {

using M = OutputWindowModel;
using K = ControlKind;

// Each entry gives id, kind, text, then x, y, width and height. The right-hand buttons end at 184
// + 70 = 254 and the long bottom labels at 9 + 245 = 254, which leaves 8 of the 262 units as
// margin.
DialogLayout MakeLayout() {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 262, 170, {}};
    auto& c = layout.controls;
    c.push_back({kNoControlId, K::GroupFrame, "出力モード", 7, 5, 168, 46});
    c.push_back({M::kIdContinuous, K::RadioFirst, "連続", 14, 17, 60, 10});
    c.push_back({M::kIdRepeat, K::Radio, "繰り返し", 14, 33, 60, 10});
    c.push_back({M::kIdRepeatCount, K::Edit, "", 76, 32, 32, 12});
    c.push_back({M::kIdRepeatUnit, K::Label, "回", 111, 34, 12, 8});
    c.push_back({M::kIdDeviceRepeatCount, K::ReadOnlyEdit, "", 128, 32, 40, 12});

    c.push_back({kNoControlId, K::GroupFrame, "開始・停止制御", 7, 56, 168, 74});
    c.push_back({M::kIdRemote, K::RadioFirst, "リモート（ＰＣ）", 14, 68, 100, 10});
    c.push_back({M::kIdExternal, K::Radio, "外部トリガー", 14, 82, 100, 10});
    c.push_back({M::kIdEdgeGroup, K::GroupFrame, "トリガー極性", 22, 95, 146, 29});
    c.push_back({M::kIdRising, K::RadioFirst, "立上りエッジ", 28, 108, 66, 10});
    c.push_back({M::kIdFalling, K::Radio, "立下りエッジ", 96, 108, 68, 10});

    c.push_back({M::kIdTransfer, K::Button, "データ転送", 184, 9, 70, 16});
    c.push_back({M::kIdStartStop, K::Button, "スタート", 184, 31, 70, 16});
    c.push_back({M::kIdDout, K::CheckBox, "", 186, 62, 12, 10});
    c.push_back({kNoControlId, K::Label, "DOUT", 200, 63, 30, 8});
    c.push_back({M::kIdDin, K::CheckBox, "", 186, 78, 12, 10});
    c.push_back({kNoControlId, K::Label, "DIN", 200, 79, 30, 8});
    c.push_back({M::kIdProgress, K::Progress, "", 184, 114, 70, 10});
    c.push_back({M::kIdCancel, K::Button, "中止", 184, 94, 70, 16});

    c.push_back({M::kIdStatus, K::Label, "", 9, 136, 166, 9});
    c.push_back({M::kIdVersion, K::Label, "", 186, 136, 68, 9});
    c.push_back({M::kIdReason, K::Label, "", 9, 147, 245, 9});
    c.push_back({M::kIdSettingsNote, K::Label, M::kSettingsNoteText, 9, 158, 245, 9});
    return layout;
}

} // namespace

const DialogLayout& COutputDlg::Layout() {
    static const DialogLayout layout = MakeLayout();
    return layout;
}

// The initialisers rely on the member order in the header: the model takes its waker from wakeup_,
// and controls_ refers to *model_. ResultsArrived is bound before model_ exists, which works
// because it runs later, from the event loop.
COutputDlg::COutputDlg(const OutputWindowContext& context, QWidget* parent)
    : DialogWindow(Layout(), parent), wakeup_([this] { ResultsArrived(); }),
      model_(std::make_unique<OutputWindowModel>(static_cast<OutputWindowHost&>(*this), context,
                                                 wakeup_.Waker())),
      controls_(static_cast<DialogHost&>(*this), *model_) {
    // A window of its own that the user can minimise, not a dialog box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    timer_ = new QTimer(this);
    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, &COutputDlg::Poll);
}

COutputDlg::~COutputDlg() {
    // Done here, while the timer, the model and wakeup_ all still exist; the worker may use the
    // waker until it has stopped.
    Stop();
}

void COutputDlg::Stop() {
    timer_->stop();
    model_->Closing();
}

void COutputDlg::ResultsArrived() {
    model_->DeliverResults();
    Refresh();
}

bool COutputDlg::Open() {
    if (built_) {
        controls_.Open();
    } else {
        built_ = true;
        Prepare(controls_);
    }
    WriteBack();
    return controls_.Opened();
}

void COutputDlg::Poll() {
    model_->Tick();
    Refresh();
}

bool COutputDlg::AskOkCancel(const std::string& text) {
    // Shows the command's progress behind the modal box. Any answer but OK counts as a refusal.
    Refresh();
    return ShowMessageBox(this, text, MessageButtons::OkCancel) == MessageAnswer::Ok;
}

void COutputDlg::Refresh() {
    controls_.Sync();
    WriteBack();
}

void COutputDlg::ShowMessage(const std::string& text) {
    // The box is modal; show what the command did so far behind it.
    Refresh();
    ShowMessageBox(this, text, MessageButtons::Ok);
}

// Over this window only: the main window stays usable while the unit works.
void COutputDlg::SetWaitCursor(bool on) {
    // Calls nest: on, on, off, off takes the depth through 1, 2, 1, 0, so the cursor is set at the
    // first call and restored at the last. An extra "off" at depth 0 is ignored.
    if (on) {
        if (waitDepth_++ == 0) {
            setCursor(Qt::WaitCursor);
        }
    } else if (waitDepth_ > 0 && --waitDepth_ == 0) {
        unsetCursor();
    }
}

void COutputDlg::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void COutputDlg::StartTimer(uint32_t milliseconds) {
    timer_->start(static_cast<int>(milliseconds));
}

void COutputDlg::StopTimer() {
    timer_->stop();
}

void COutputDlg::reject() {
    // Polling and the worker end first, so nothing changes the model while the owner reads its
    // settings. After closed_ returns no member may be touched, since the handler may have
    // disposed of this window.
    Stop();
    if (closed_) {
        // The owner takes the settings and destroys this window.
        closed_();
    } else {
        hide();
    }
}

} // namespace mrv
