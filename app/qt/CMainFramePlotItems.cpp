/*
 * Fills the end of the view menu with a voltage axis submenu and a toggle for the overview strip.
 * The submenu's entries are command actions from MakeCommandAction, while the toggle is a plain
 * checkable action whose changes go to ShowOverview, which passes them to the view and the
 * settings.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/PlotViewProfile.h"
#include "app/qt/CMainFrame.h"
#include "view/qt/CSGEView.h"

namespace mrv {

void CMainFrame::BuildPlotViewItems(QMenu* viewMenu) {
    viewMenu->addSeparator();
    QMenu* volts = viewMenu->addMenu(QString::fromUtf8("電圧軸(&A)"));
    // States are read again each time the submenu opens, so its items match the controller at that
    // moment.
    connect(volts, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    const struct {
        CommandId id;
        const char* text;
        QList<QKeySequence> keys;
    } items[] = {
        {cmd::kVoltsZoomIn,
         "電圧軸を拡大(&U)",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)}},
        {cmd::kVoltsZoomOut,
         "電圧軸を縮小(&D)",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)}},
        {cmd::kVoltsFit,
         "表示範囲に合わせる(&F)",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}},
        {cmd::kVoltsStandard, "±11V に戻す(&S)", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)}},
    };
    for (const auto& item : items) {
        QAction* action = MakeCommandAction(item.id, QString::fromUtf8(item.text));
        action->setShortcuts(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        volts->addAction(action);
    }

    overviewAction_ = new QAction(QString::fromUtf8("全体図(&O)"), this);
    overviewAction_->setObjectName(QStringLiteral("Overview"));
    overviewAction_->setStatusTip(
        QString::fromUtf8("波形の全体と表示中の範囲を示す帯を表示（ドラッグで表示範囲を移動）"));
    overviewAction_->setCheckable(true);
    // toggled also fires when code changes the check with setChecked, so such a change reaches the
    // view and the settings too.
    connect(overviewAction_, &QAction::toggled, this, &CMainFrame::ShowOverview);
    viewMenu->addAction(overviewAction_);
}

void CMainFrame::ShowOverview(bool shown) {
    View().SetOverviewShown(shown);
    // settings_ stays null until SetSettingsProfile is called; until then a toggle changes the
    // view only.
    if (settings_ != nullptr)
        WriteOverviewShown(*settings_, shown);
}

} // namespace mrv
