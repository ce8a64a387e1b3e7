/*
 * Shows the column choice as a window. Run binds the model to the window, lays a real list over
 * the placeholder frame and then waits for the user. Selections flow from the list to the model
 * while it runs, and the model's answer is copied out only on acceptance, so a cancel leaves the
 * caller's answer as it was.
 */
#include "dialogs/qt/CColumnDlg.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "dialogs/ColumnChoiceDialog.h"
#include "gui/DialogWindow.h"

namespace mrv {

namespace {

// The list is a report of rows under column captions, which the binder has no widget for:
// it is made here over the list's frame, filled from the model once it is open, and passes
// the user's selection to the model.
void AddList(DialogWindow& window, ColumnChoiceDialog& model) {
    using C = ColumnChoiceDialog;
    const Rect r = model.State(C::kIdList).rect;
    auto* list = new QTreeWidget(&window);
    list->setObjectName(QString::number(C::kIdList));
    list->setGeometry(r.left, r.top, r.Width(), r.Height());
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(QString::fromUtf8(C::kListCaptions).split(QLatin1Char('\t')));
    for (const std::string& row : model.State(C::kIdList).items) {
        // A row is one string with tabs between its cells, split the same way as the captions.
        new QTreeWidgetItem(list, QString::fromStdString(row).split(QLatin1Char('\t')));
    }
    // Widths are fitted after the rows are in, since they are measured from the contents.
    for (int column = 0; column < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
    }
    // topLevelItem gives null for an index out of range, such as -1, and the list then opens
    // without a preset row.
    if (QTreeWidgetItem* current = list->topLevelItem(model.State(C::kIdList).selectedIndex)) {
        list->setCurrentItem(current);
        list->scrollToItem(current);
    }
    // Connected only after the preset row is current, so restoring it is not reported to the model
    // as a user's choice.
    QObject::connect(list, &QTreeWidget::currentItemChanged, &window, [&window, &model, list] {
        model.SelectionChanged(C::kIdList, list->indexOfTopLevelItem(list->currentItem()));
        window.WriteBack();
    });
    list->setFocus();
}

} // namespace

const DialogLayout& CColumnDlg::Layout() {
    using K = ControlKind;
    using D = ColumnChoiceDialog;
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        300,
        150,
        {
            {D::kIdList, K::Frame, "", 7, 7, 286, 104},
            {D::kIdUseTime, K::CheckBox, "", 7, 116, 150, 10},
            {D::kIdLeftOut, K::LabelRight, "", 160, 116, 133, 10},
            {D::kIdOk, K::Button, "OK", 179, 130, 54, 14},
            {D::kIdCancel, K::Button, "ｷｬﾝｾﾙ", 239, 130, 54, 14},
        },
    };
    return layout;
}

bool CColumnDlg::Run(QWidget* parent, const ColumnChoiceRequest& request,
                     ColumnChoiceAnswer& answer) {
    DialogWindow window(Layout(), parent);
    ColumnChoiceDialog model(window, request);
    if (!window.Prepare(model)) {
        return false;
    }
    AddList(window, model);
    if (window.exec() != QDialog::Accepted) {
        return false;
    }
    answer = model.Answer();
    return true;
}

} // namespace mrv
