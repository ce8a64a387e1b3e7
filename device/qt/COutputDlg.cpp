#include "device/qt/COutputDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "gui/DialogUnits.h"
#include "gui/QtDialogHost.h"

namespace mrv {

namespace {

using M = OutputWindowModel;
using K = ControlKind;

DialogLayout MakeLayout() {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 262, 150, {}};
    auto& c = layout.controls;
    c.push_back({kNoControlId, K::GroupFrame, "出力モード", 7, 5, 168, 46});
    c.push_back({M::kIdContinuous, K::RadioFirst, "連続", 14, 17, 60, 10});
    c.push_back({M::kIdRepeat, K::Radio, "繰り返し", 14, 33, 60, 10});
    c.push_back({M::kIdRepeatCount, K::Edit, "", 76, 32, 32, 12});
    c.push_back({M::kIdRepeatUnit, K::Label, "回", 111, 34, 12, 8});
    c.push_back({M::kIdDeviceRepeatCount, K::Edit, "", 128, 32, 40, 12});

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

    c.push_back({M::kIdStatus, K::Label, "", 9, 136, 166, 9});
    c.push_back({M::kIdVersion, K::Label, "", 186, 136, 68, 9});
    return layout;
}

} // namespace

const DialogLayout& COutputDlg::Layout() {
    static const DialogLayout layout = MakeLayout();
    return layout;
}

COutputDlg::COutputDlg(const OutputWindowContext& context, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<OutputWindowModel>(*this, context)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QString::fromUtf8(OutputWindowModel::kBaseTitle));
    timer_ = new QTimer(this);
    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, &COutputDlg::Poll);
}

COutputDlg::~COutputDlg() {
    timer_->stop();
    while (waitDepth_ > 0) {
        SetWaitCursor(false);
    }
}

bool COutputDlg::Open() {
    if (!built_) {
        built_ = true;
        Build();
    }
    const bool opened = model_->Open();
    Refresh();
    return opened;
}

void COutputDlg::Build() {
    const DialogLayout& layout = Layout();
    const QFont font = DialogFont(layout.fontFace, layout.pointSize);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.ToPixels(layout.width, layout.height));

    QButtonGroup* group = nullptr;
    for (const ControlLayout& c : layout.controls) {
        const QRect r = units.ToPixels(c.x, c.y, c.width, c.height);
        const QString text = QString::fromUtf8(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case K::Edit: {
            auto* edit = new QLineEdit(text, this);
            edit->setReadOnly(c.id == M::kIdDeviceRepeatCount);
            widget = edit;
            break;
        }
        case K::Button: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(false);
            widget = button;
            break;
        }
        case K::RadioFirst:
        case K::Radio: {
            auto* radio = new QRadioButton(text, this);
            if (c.kind == K::RadioFirst || group == nullptr) {
                group = new QButtonGroup(this);
            }
            group->addButton(radio);
            widget = radio;
            break;
        }
        case K::CheckBox:
            widget = new QCheckBox(text, this);
            break;
        case K::GroupFrame: {
            widget = new QGroupBox(text, this);
            widget->lower();
            break;
        }
        default:
            widget = new QLabel(text, this);
            break;
        }
        widget->setGeometry(r);
        if (c.id != kNoControlId) {
            widget->setObjectName(QString::number(c.id));
            widgets_[c.id] = widget;
            Connect(c.id, c.kind, widget);
        }
    }
    // The group boxes were made before the radios they surround; keep them
    // underneath.
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        box->lower();
    }
}

void COutputDlg::Connect(int32_t id, ControlKind kind, QWidget* widget) {
    switch (kind) {
    case K::Edit:
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
                [this, id](const QString& text) {
                    model_->TextChanged(id, text.toStdString());
                    Refresh();
                });
        break;
    case K::Button:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, [this, id] {
            model_->Clicked(id);
            Refresh();
        });
        break;
    case K::RadioFirst:
    case K::Radio:
    case K::CheckBox:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, [this, id] {
            // A radio click unchecks its neighbours: report them all.
            for (const auto& [otherId, other] : widgets_) {
                if (auto* button = qobject_cast<QAbstractButton*>(other);
                    button != nullptr && button->isCheckable()) {
                    model_->SetChecked(otherId, button->isChecked());
                }
            }
            model_->Clicked(id);
            Refresh();
        });
        break;
    default:
        break;
    }
}

void COutputDlg::Poll() {
    model_->Tick();
    Refresh();
}

void COutputDlg::Refresh() {
    // Exclusive groups refuse to uncheck their checked button; the model's
    // states are written as they are.
    const QList<QButtonGroup*> groups = findChildren<QButtonGroup*>();
    for (QButtonGroup* group : groups) {
        group->setExclusive(false);
    }
    for (const auto& [id, state] : model_->Controls()) {
        auto shown = shown_.find(id);
        if (shown != shown_.end() && shown->second == state) {
            continue;
        }
        Apply(id, state);
        shown_[id] = state;
    }
    for (QButtonGroup* group : groups) {
        group->setExclusive(true);
    }
}

void COutputDlg::Apply(int32_t id, const OutputControl& state) {
    auto found = widgets_.find(id);
    if (found == widgets_.end()) {
        return;
    }
    QWidget* widget = found->second;
    const QSignalBlocker blocker(widget);
    const QString text = QString::fromStdString(state.text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text) {
            edit->setText(text);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        if (button->isCheckable()) {
            button->setChecked(state.checked);
        }
    }
    if (widget->isEnabled() != state.enabled) {
        widget->setEnabled(state.enabled);
    }
}

QWidget* COutputDlg::ControlWidget(int32_t id) const {
    auto found = widgets_.find(id);
    return found == widgets_.end() ? nullptr : found->second;
}

void COutputDlg::ShowMessage(const std::string& text) {
    // The box is modal; show what the command did so far behind it.
    Refresh();
    ShowMessageBox(this, text, MessageButtons::Ok);
}

void COutputDlg::SetWaitCursor(bool on) {
    if (on) {
        // The device call that follows blocks; show the disabled buttons and
        // the status line first.
        Refresh();
        repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitDepth_;
    } else if (waitDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitDepth_;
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
    model_->Closing();
    if (closed_) {
        // The owner takes the settings and destroys this window.
        closed_();
    } else {
        hide();
    }
}

void COutputDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace mrv
