/*
 * Lets the user pick one device from a list and edit its display name, with OutputSelectDialog
 * holding the state and making the decisions. Each widget signal is passed to the model, and
 * WriteBack then copies the model's button state, field state and name text to the widgets.
 * Execute is the whole run: it fills the list through Open, centres the dialog, runs it modally
 * and hands the entries back. A row's position in the list is its index in the model's entries, so
 * the two orders must stay the same.
 */
#include "device/qt/COutputSelectDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "gui/DialogUnits.h"

namespace mrv {

namespace {

using D = OutputSelectDialog;

const QColor kAttachedColour(255, 0, 0);

// The window in dialog units.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// At start-up the main window has asked to be maximised but the window
// manager may not have done it yet, so its geometry is not where it will be:
// centre over the area it is about to fill instead.
void CentreOverOwner(QWidget& dialog) {
    // Without a parent the dialog stays where the window system puts it.
    QWidget* owner = dialog.parentWidget();
    if (owner == nullptr) {
        return;
    }
    owner = owner->window();
    QRect area = owner->frameGeometry();
    if (owner->windowState().testFlag(Qt::WindowMaximized) && owner->screen() != nullptr) {
        area = owner->screen()->availableGeometry();
    }
    // Moves the frame rectangle, not the client area, so that the title bar counts in the
    // centring: an area centred at (960, 540) gives the frame that centre.
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(area.center());
    dialog.move(frame.topLeft());
}

} // namespace

COutputSelectDlg::COutputSelectDlg(std::vector<DeviceEntry> entries, AttachedDeviceLister lister,
                                   QWidget* parent)
    : QDialog(parent), model_(std::move(entries), std::move(lister)) {
    setWindowTitle(QString::fromUtf8(D::Title()));
    Build();
}

void COutputSelectDlg::Build() {
    const QFont font = DialogFont("ＭＳ Ｐゴシック", 9);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.ToPixels(kWidth, kHeight));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("list1190"));
    // The list, the name field and the right button share one right edge: 7 + 186, 60 + 133 and
    // 139 + 54 all make 193, which leaves a margin of 7 in the width of 200.
    list_->setGeometry(units.ToPixels(7, 7, 186, 102));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("シリアルNo"), QStringLiteral("表示名")});
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // FitColumns sizes the two columns to the client width, so there is nothing to scroll
    // sideways.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No sorting and no column resizing by the user.
    list_->setSortingEnabled(false);
    QHeaderView* header = list_->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The selection stays visible while the name field has the focus.
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list_->setPalette(palette);
    // Mouse presses in an item view arrive at its viewport, so a filter on the tree itself would
    // not see them.
    list_->viewport()->installEventFilter(this);

    auto* label = new QLabel(QStringLiteral("表示名入力："), this);
    label->setGeometry(units.ToPixels(7, 118, 52, 8));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("edit1193"));
    nameEdit_->setGeometry(units.ToPixels(60, 116, 133, 12));

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setGeometry(units.ToPixels(79, 132, 54, 14));
    okButton_->setDefault(true);
    noDeviceButton_ = new QPushButton(QStringLiteral("指定なし"), this);
    noDeviceButton_->setGeometry(units.ToPixels(139, 132, 54, 14));
    // An auto-default button becomes the default when it gets the focus; without this, Enter could
    // end the dialog with no device instead of OK.
    noDeviceButton_->setAutoDefault(false);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { OnListSelection(); });
    connect(nameEdit_, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { OnButton(D::kIdOk); });
    connect(noDeviceButton_, &QPushButton::clicked, this, [this] { OnButton(D::kIdNoDevice); });
}

void COutputSelectDlg::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    model_.Open();
    // Keeps the list from reporting selection changes while it is filled and cleared, so
    // OnListSelection does not run on a half-built list.
    const QSignalBlocker blocker(list_);
    for (const DeviceEntry& entry : model_.Entries()) {
        auto* item = new QTreeWidgetItem(list_, {Utf8(entry.serialNo), Utf8(entry.description)});
        if (entry.attached != 0) {
            item->setForeground(0, kAttachedColour);
            item->setForeground(1, kAttachedColour);
        }
    }
    // The current item and the selection are separate in Qt; both are cleared so that the dialog
    // starts with no row chosen.
    list_->setCurrentItem(nullptr);
    list_->clearSelection();
    FitColumns();
    WriteBack();
}

bool COutputSelectDlg::Execute(std::vector<DeviceEntry>& entries, int32_t& selected) {
    Open();
    CentreOverOwner(*this);
    const bool ok = exec() == QDialog::Accepted;
    // The index is read while the model still holds the entries it refers to. Both outputs are
    // written after a cancel too, so the caller must go by the return value.
    selected = model_.SelectedIndex();
    entries = model_.TakeEntries();
    return ok;
}

void COutputSelectDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeated here because the header height and frame width that decide on a scroll bar may not
    // be final until the dialog is shown.
    FitColumns();
}

bool COutputSelectDlg::eventFilter(QObject* watched, QEvent* event) {
    // A click on empty space below the entries takes the selection away.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (list_->itemAt(mouse->position().toPoint()) == nullptr) {
            list_->clearSelection();
            list_->setCurrentItem(nullptr);
            // clearSelection emits a signal only when something was selected, so the model is told
            // directly as well. Returning true below keeps the tree from handling the same press
            // and choosing a current row again.
            model_.SelectItem(-1);
            WriteBack();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void COutputSelectDlg::FitColumns() {
    // The name column takes the rest of the client width, less the vertical
    // scroll bar once the entries outgrow the visible rows.
    int client = list_->width() - 2 * list_->frameWidth();
    const int rows = list_->topLevelItemCount();
    if (rows > 0) {
        // One row's height stands for all of them because uniform row heights are on. With 20 rows
        // of 18 pixels, 360 is needed; if 200 are visible, the scroll bar's width comes off the
        // client width.
        const int rowHeight = list_->sizeHintForRow(0);
        const int visible = list_->height() - 2 * list_->frameWidth() - list_->header()->height();
        if (rowHeight > 0 && rows * rowHeight > visible) {
            client -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
        }
    }
    list_->header()->resizeSection(0, D::kSerialColumnWidth);
    list_->header()->resizeSection(1, D::NameColumnWidth(client));
}

void COutputSelectDlg::OnListSelection() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // -1 means no selection. The row number can serve as the entry index because Open adds the
    // rows in entry order and sorting is off.
    model_.SelectItem(selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first()));
    WriteBack();
}

void COutputSelectDlg::OnNameChanged() {
    // Runs for typing and also when WriteBack sets the field after a new selection. The row is
    // rewritten from the model's description, not from the typed text, so the list shows what the
    // model accepted.
    model_.NameChanged(nameEdit_->text().toStdString());
    const int32_t index = model_.SelectedIndex();
    if (index >= 0) {
        if (QTreeWidgetItem* item = list_->topLevelItem(index)) {
            item->setText(1, Utf8(model_.Entries()[static_cast<size_t>(index)].description));
        }
    }
    WriteBack();
}

void COutputSelectDlg::OnButton(int32_t id) {
    switch (model_.Clicked(id)) {
    case D::End::Ok:
        accept();
        break;
    case D::End::Cancel:
        reject();
        break;
    // The model did not end the dialog, so it stays open.
    case D::End::None:
        break;
    }
}

void COutputSelectDlg::WriteBack() {
    okButton_->setEnabled(model_.OkEnabled());
    nameEdit_->setEnabled(model_.NameEnabled());
    const QString text = Utf8(model_.NameText());
    // Setting the text only when it differs ends the loop WriteBack, textChanged, OnNameChanged,
    // WriteBack. It also keeps the cursor in place while the user types, as setText would move it
    // to the end.
    if (nameEdit_->text() != text) {
        nameEdit_->setText(text);
    }
}

} // namespace mrv
