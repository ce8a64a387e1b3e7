/*
 * Builds Qt widgets from a layout table and keeps them in step with a dialog model in both
 * directions. A widget's signal becomes a model event, after which the model's control states are
 * compared with those last written and the differences are applied to the widgets with their
 * signals blocked. A canvas beneath the widgets covers the whole window for what the model paints
 * itself. The model must be set before the controls are built, and the controls must exist before
 * it is opened. The dialog's outcome is kept apart from Qt's own result code, so it also holds
 * when the model ends before the window runs.
 */
#include "gui/DialogWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QUrl>

#include "gui/DialogUnits.h"
#include "gui/ModelCanvas.h"
#include "gui/ReadOnlyField.h"

namespace mrv {

namespace {

// QRect's right() and bottom() name the last pixel inside: a width of 5 at left 10 gives right 14.
Rect ToRect(const QRect& r) {
    return Rect{r.left(), r.top(), r.right(), r.bottom()};
}

// Radio buttons and check boxes with their caption close to the mark, as the
// layouts were drawn for: a caption filling its control then ends clear of
// the next control instead of touching it.
class CompactCaptionStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) {
            return 3;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One style serves all radio buttons and check boxes, because setStyle does not take ownership.
// The application owns it, and the QPointer turns null when it is deleted, so a later call makes a
// new one.
QStyle* CompactCaptions() {
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new CompactCaptionStyle;
        style->setParent(qApp);
    }
    return style;
}

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) {
        list << QString::fromStdString(item);
    }
    return list;
}

} // namespace

// Only a reference to the layout is kept, so the table must outlive the window.
DialogWindow::DialogWindow(const DialogLayout& layout, QWidget* parent)
    : QDialog(parent), QtDialogHost(this), layout_(layout) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAcceptDrops(layout.acceptsDroppedFiles);
}

DialogWindow::~DialogWindow() {
    // The model usually goes first; widgets dying now must not reach it.
    model_ = nullptr;
}

// A window serves a single run: result_ is never cleared, and another Build would add the controls
// again. If the model ends during Open, exec() is skipped and its result is returned at once.
DialogResult DialogWindow::Run(DialogModel& model) {
    if (Prepare(model)) {
        exec();
    }
    return result_.value_or(DialogResult::Cancel);
}

// Build comes first because it registers the controls with the model, which Open may then fill in.
// WriteBack brings those changes to the widgets before the window is first shown.
bool DialogWindow::Prepare(DialogModel& model) {
    model_ = &model;
    setWindowTitle(QString::fromStdString(model.Title()));
    Build();
    model.Open();
    WriteBack();
    return !result_.has_value();
}

void DialogWindow::Build() {
    const QFont font = DialogFont(layout_.fontFace, layout_.pointSize);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.ToPixels(layout_.width, layout_.height));

    canvas_ = new ModelCanvas(*model_, this);
    canvas_->setGeometry(rect());
    canvas_->lower();
    canvas_->SetAfterEvent([this] { WriteBack(); });

    QButtonGroup* group = nullptr;
    for (const ControlLayout& c : layout_.controls) {
        QRect r = units.ToPixels(c.x, c.y, c.width, c.height);
        const QString text = QString::fromUtf8(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Edit:
            widget = new QLineEdit(text, this);
            break;
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(text, this);
            // Tab moves on, as from every other field.
            edit->setTabChangesFocus(true);
            widget = edit;
            break;
        }
        case ControlKind::ReadOnlyEdit: {
            auto* edit = new QLineEdit(text, this);
            MakeReadOnlyField(*edit);
            widget = edit;
            break;
        }
        case ControlKind::DropList: {
            // The layout height is the opened list's; closed it is one line.
            auto* combo = new QComboBox(this);
            // With a character height of 16, 12 units make 24 pixels. The shortened rectangle is
            // also the one the model is told below.
            r.setHeight(qMin(r.height(), units.Y(12)));
            widget = combo;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text, this);
            // QDialog makes its push buttons auto-default, and a focused one would then be clicked
            // by Enter before keyPressEvent here could swallow the key.
            button->setAutoDefault(false);
            button->setDefault(false);
            widget = button;
            break;
        }
        case ControlKind::RadioFirst:
        case ControlKind::Radio: {
            auto* radio = new QRadioButton(text, this);
            radio->setStyle(CompactCaptions());
            // All radio buttons share one parent, so without groups Qt would treat them as a
            // single exclusive set. A Radio with no group before it starts one itself.
            if (c.kind == ControlKind::RadioFirst || group == nullptr) {
                group = new QButtonGroup(this);
            }
            group->addButton(radio);
            widget = radio;
            break;
        }
        case ControlKind::CheckBox:
            widget = new QCheckBox(text, this);
            widget->setStyle(CompactCaptions());
            break;
        case ControlKind::Label:
        case ControlKind::LabelRight:
        case ControlKind::LabelCenter: {
            auto* label = new QLabel(text, this);
            const Qt::Alignment horizontal = c.kind == ControlKind::LabelRight    ? Qt::AlignRight
                                             : c.kind == ControlKind::LabelCenter ? Qt::AlignHCenter
                                                                                  : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            // A static text takes no clicks: a press on one that overlaps a
            // model's mouse area (the labels around a drawing preview) is the
            // model's.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = label;
            break;
        }
        case ControlKind::Progress:
            widget = new QProgressBar(this);
            static_cast<QProgressBar*>(widget)->setTextVisible(false);
            break;
        case ControlKind::GroupFrame: {
            // Only a frame to look at: the canvas beneath keeps the mouse.
            auto* box = new QGroupBox(text, this);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = box;
            break;
        }
        // No widget is made, but a frame with an id is still registered with the model below,
        // which gets its pixel rectangle.
        case ControlKind::Frame:
            break;
        }
        if (widget != nullptr) {
            widget->setGeometry(r);
            if (c.id != kNoControlId) {
                widget->setObjectName(QString::number(c.id));
            }
        }
        if (c.id != kNoControlId) {
            // The model learns of the control before its signals are connected. As the widget
            // already has its initial text by then, building sends no text events to the model.
            model_->CreateControl(c.id, c.text, ToRect(r));
            if (widget != nullptr) {
                widgets_[c.id] = widget;
                Connect(c.id, c.kind, widget);
            }
        }
    }
    // Frames are made before the controls they surround: keep them under
    // those, and the canvas under everything.
    for (QGroupBox* box : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        box->lower();
    }
    // lower() sends a widget to the very bottom, so the canvas has to come after the frames.
    canvas_->lower();
}

// Each handler passes its event to the model and then calls WriteBack, since one event may change
// other controls too. Kinds that fall to the default, such as labels, read-only fields and
// progress bars, send nothing.
void DialogWindow::Connect(int32_t id, ControlKind kind, QWidget* widget) {
    switch (kind) {
    case ControlKind::Edit:
        // textChanged also fires for text set by code; Apply blocks the widget's signals so that
        // its own writes do not come back as edits.
        connect(static_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                [this, id](const QString& text) {
                    if (model_ == nullptr) {
                        return;
                    }
                    model_->TextChanged(id, text.toStdString());
                    WriteBack();
                });
        break;
    case ControlKind::MultiLineEdit: {
        auto* edit = static_cast<QPlainTextEdit*>(widget);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, id, edit] {
            if (model_ == nullptr) {
                return;
            }
            // The widget has no length limit of its own: what goes beyond
            // the model's is taken off again.
            QString text = edit->toPlainText();
            const int32_t maxLength = model_->State(id).maxLength;
            // A limit of 0 or less means none. With a limit of 10, pasting 12 characters into an
            // empty field keeps the first 10. The blocker stops setPlainText from entering this
            // handler again, and the caret is moved because setPlainText puts it at the start.
            if (maxLength > 0 && text.size() > maxLength) {
                text.truncate(maxLength);
                const QSignalBlocker blocker(edit);
                edit->setPlainText(text);
                edit->moveCursor(QTextCursor::End);
            }
            model_->TextChanged(id, text.toStdString());
            WriteBack();
        });
        break;
    }
    case ControlKind::DropList:
        connect(static_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged, this,
                [this, id](int index) {
                    if (model_ == nullptr) {
                        return;
                    }
                    // The index is -1 when no entry is selected.
                    model_->SelectionChanged(id, index);
                    WriteBack();
                });
        break;
    case ControlKind::Button:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, [this, id] {
            model_->Clicked(id);
            WriteBack();
        });
        break;
    case ControlKind::RadioFirst:
    case ControlKind::Radio:
    case ControlKind::CheckBox:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, [this, id] {
            // A radio click unchecks its neighbours: the model reads them all.
            for (const auto& [otherId, other] : widgets_) {
                // Push buttons are not checkable and are passed over. All states are read before
                // Clicked, so the model handles the click with the new choice in place.
                if (auto* button = qobject_cast<QAbstractButton*>(other);
                    button != nullptr && button->isCheckable()) {
                    model_->ReadChecked(otherId, button->isChecked());
                }
            }
            model_->Clicked(id);
            WriteBack();
        });
        break;
    default:
        break;
    }
}

// shown_ holds each control's state as last written, so unchanged controls cost only a comparison.
// A control not written before has no entry, and Apply then gets nullptr and treats everything as
// changed.
void DialogWindow::WriteBack() {
    if (model_ == nullptr) {
        return;
    }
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
        Apply(id, state, shown == shown_.end() ? nullptr : &shown->second);
        // Stored after Apply, which compares against the old entry through a pointer into this
        // map.
        shown_[id] = state;
    }
    // Restored only after the whole pass: while a check mark moves from one radio button to
    // another, both or neither may be checked for a moment.
    for (QButtonGroup* group : groups) {
        group->setExclusive(true);
    }
}

// Brings one widget to the model's state, touching mostly what differs to spare the caret and
// needless repaints. Ids without a widget, such as frames, are skipped.
void DialogWindow::Apply(int32_t id, const ControlState& state, const ControlState* shown) {
    auto found = widgets_.find(id);
    if (found == widgets_.end()) {
        return;
    }
    QWidget* widget = found->second;
    const QSignalBlocker blocker(widget);
    const QString text = QString::fromStdString(state.text);
    const bool textChanged = shown == nullptr || shown->text != state.text;

    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // 32767 is QLineEdit's own default limit. The limit is set before the text: when it rises
        // from 5 to 10 along with an 8-character text, the other order would cut the text to 5.
        const int maxLength = state.maxLength > 0 ? state.maxLength : 32767;
        if (edit->maxLength() != maxLength) {
            edit->setMaxLength(maxLength);
        }
        // setText leaves the caret at the end, so a long path shows its end.
        if (edit->text() != text) {
            // Not reached when the model simply took over what was typed, so the caret stays where
            // the user is editing.
            edit->setText(text);
        }
    } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(widget)) {
        if (multiLine->toPlainText() != text) {
            multiLine->setPlainText(text);
            multiLine->moveCursor(QTextCursor::End);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (shown == nullptr || shown->items != state.items) {
            combo->clear();
            combo->addItems(ToQStringList(state.items));
        }
        // Set even when the items are unchanged. After a refill it is required, because clear()
        // drops the selection.
        combo->setCurrentIndex(state.selectedIndex);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (textChanged) {
            label->setText(text);
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (textChanged) {
            box->setTitle(text);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (textChanged) {
            button->setText(text);
        }
        if (button->isCheckable()) {
            button->setChecked(state.checked);
        }
    } else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
        progress->setValue(state.position);
        // A model that gives a text (a percentage) has it drawn on the bar.
        if (textChanged) {
            progress->setFormat(text);
            progress->setTextVisible(!text.isEmpty());
        }
    }
    if (shown == nullptr || shown->toolTip != state.toolTip) {
        widget->setToolTip(QString::fromStdString(state.toolTip));
    }
    if (widget->isEnabled() != state.enabled) {
        widget->setEnabled(state.enabled);
    }
    // isHidden() is used because isVisible() is false for every child until the window itself is
    // shown, which would make each one look out of date during Prepare.
    if (widget->isHidden() == state.visible) {
        widget->setVisible(state.visible);
    }
    // repaint() draws at once instead of waiting for the event loop.
    if (repaintApplied_ && widget->isVisible()) {
        widget->repaint();
    }
}

// Lets a model that has not yet returned to the event loop, for instance during long work, show
// its progress. Only controls whose state changed are repainted.
void DialogWindow::ShowControlsNow() {
    repaintApplied_ = true;
    WriteBack();
    repaintApplied_ = false;
}

QWidget* DialogWindow::ControlWidget(int32_t id) const {
    auto found = widgets_.find(id);
    return found == widgets_.end() ? nullptr : found->second;
}

QImage DialogWindow::Snapshot() {
    return grab().toImage();
}

// The result is stored first, as Run and Prepare read it rather than Qt's code. Every result but
// Ok becomes Rejected for Qt, yet Run still returns the exact value.
void DialogWindow::EndDialog(DialogResult result) {
    result_ = result;
    if (result == DialogResult::Ok) {
        QDialog::done(QDialog::Accepted);
    } else {
        QDialog::done(QDialog::Rejected);
    }
}

// Before Build there is no canvas, and requests are dropped. The canvas starts at the window's
// origin, so the model's coordinates need no shift. repaint() draws before returning, while
// update() leaves it to the event loop.
void DialogWindow::Redraw(const Rect& area, bool now) {
    if (canvas_ == nullptr) {
        return;
    }
    const QRect r(area.left, area.top, area.Width(), area.Height());
    if (now) {
        canvas_->repaint(r);
    } else {
        canvas_->update(r);
    }
}

// Key presses the focused widget did not use arrive here; a multi-line field has already taken
// Enter as a new line. Other keys go on to QDialog, which turns Esc into reject().
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Any URL is accepted at this stage; dropEvent keeps only local files, so dropping a web link does
// nothing.
void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    if (paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    // Loading may take long: let the drag finish before the model starts.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            // Runs on its own copy of the paths. Qt discards the queued call if the window is
            // destroyed first.
            if (model_ != nullptr) {
                model_->FilesDropped(paths);
                WriteBack();
            }
        },
        Qt::QueuedConnection);
}

// A result already stored by EndDialog is kept; Cancel is filled in only when there is none.
void DialogWindow::reject() {
    if (!result_) {
        result_ = DialogResult::Cancel;
    }
    QDialog::reject();
}

} // namespace mrv
