/*
 * Builds the main window and joins it to the FrameController, which carries out the commands. Menu
 * items, toolbar buttons and most window keys are separate QActions registered by command id in
 * actions_; they and the dialog bar's buttons go through RunCommand, which executes the id and
 * then refreshes enabled and checked states from the controller. The controller in turn calls back
 * into the window for message boxes, file dialogs, title changes and closing. Printing and recent
 * files have no command id, so their items are kept and refreshed separately. The constructor's
 * order matters, because the state refresh at its end needs the controller, the actions and the
 * dialog bar.
 */
#include "app/qt/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "analysis/qt/CAnalysisDlg.h"
#include "app/PlotViewProfile.h"
#include "app/RecentFiles.h"
#include "app/qt/CDialogBar.h"
#include "app/qt/CommandTexts.h"
#include "app/qt/ViewPortAdapter.h"
#include "core/CSGEDoc.h"
#include "device/qt/QtOutputWindowPort.h"
#include "dialogs/qt/CWaveTimeDlgRunner.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "gui/FileDialogFolder.h"
#include "gui/QtDialogHost.h"
#include "output/qt/COutputCheckWnd.h"
#include "view/DocumentPlotData.h"
#include "view/PlotHeader.h"
#include "view/qt/CSGEView.h"

// The toolbar pictures live in a static library, whose resource registration
// the linker would drop unless something refers to it.
static void InitToolbarResources() {
    // Q_INIT_RESOURCE declares a function of the resource library and so must not be used inside a
    // namespace. That is why this helper stands at global scope, before mrv opens.
    Q_INIT_RESOURCE(toolbar);
}

namespace mrv {

namespace {

constexpr int kMinimumWidth = 710;
constexpr int kMinimumHeight = 500;
constexpr const char* kApplicationTitle = "MRV";
constexpr const char* kIdleMessage = "ﾚﾃﾞｨ";
constexpr char kPrintFailedMessage[] = "印刷できませんでした。";
constexpr char kFigureFailedMessage[] = "図を保存できませんでした。";

// Toolbar buttons in order; 0 stands for a separator.
struct ToolButton {
    // BuildToolBar tests the id alone to tell a separator from a button, so the icon may be null
    // only where the id is 0.
    CommandId id;
    // The base name of a picture in the resources: "zoom-in" is loaded as ":/toolbar/zoom-in.xpm".
    const char* icon;
};
// A command listed here needs an entry in the command texts, because BuildToolBar takes its tool
// tip from the lookup result directly.
constexpr ToolButton kToolButtons[] = {
    {cmd::kFileNew, "new"},
    {cmd::kFileOpen, "open"},
    {cmd::kFileSave, "save"},
    {0, nullptr},
    {cmd::kEditUndo, "undo"},
    {0, nullptr},
    {cmd::kShapeSine, "sine"},
    {cmd::kShapePulse, "pulse"},
    {cmd::kShapeDc, "dc"},
    {cmd::kShapeRamp, "ramp"},
    {cmd::kShapeExp, "exp"},
    {cmd::kShapeNoise, "noise"},
    {cmd::kShapeModify, "modify"},
    {cmd::kShapeExternal, "external"},
    {cmd::kShapeFormula, "formula"},
    {0, nullptr},
    {cmd::kZoomAll, "zoom-all"},
    {cmd::kZoomStandard, "zoom-standard"},
    {cmd::kZoomMax, "zoom-max"},
    {cmd::kZoomIn, "zoom-in"},
    {cmd::kZoomOut, "zoom-out"},
    {0, nullptr},
    {cmd::kWaveformOutput, "output"},
    {0, nullptr},
    {cmd::kAbout, "about"},
    // Added after the specified buttons.
    {0, nullptr},
    {cmd::kOutputCheck, "check"},
    {cmd::kAnalysis, "analysis"},
};

// A menu as a list of items; id 0 is a separator.
struct MenuItem {
    CommandId id;
    // UTF-8 text in Qt's menu syntax: "&" marks the mnemonic and what follows a tab is shown as
    // the shortcut. The tab part is display only; the working keys are set in BuildKeys.
    const char* text;
};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Qt reads "[*]" in a caption as the modified marker; a file may be named so.
QString EscapeCaption(QString text) {
    // Qt shows a doubled marker as one literal marker, so the caption "a[*].csv" is handed over as
    // "a[*][*].csv" and reads "a[*].csv" again on screen.
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

// The document is held by reference and has to outlive the window, since the destructor still
// calls it.
CMainFrame::CMainFrame(CSGEDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
    InitToolbarResources();
    setObjectName(QStringLiteral("MainFrame"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setAcceptDrops(true);
    setWindowTitle(Utf8(kApplicationTitle));

    view_ = new CSGEView(this);
    view_->setObjectName(QStringLiteral("View"));
    view_->SetDocument(&doc_);
    // Right clicks on the view are caught in eventFilter, which opens the popup the controller
    // picks.
    view_->installEventFilter(this);
    // A click or drag may have moved the cursor, the time mark or the zoom.
    connect(view_, &CSGEView::NavigationChanged, this, &CMainFrame::UpdateCommandStates);
    setCentralWidget(view_);
    // The plot takes the navigation keys from the start.
    view_->setFocus();

    // The window owns a default runner for each kind of dialog. waveTimeRunner_ is only a pointer
    // to the one in use, which SetWaveTimeRunner may exchange, while the document is given the
    // shape runner directly.
    ownWaveTimeRunner_ = std::make_unique<CWaveTimeDlgRunner>(this);
    ownShapeRunner_ = std::make_unique<QtShapeDialogRunner>(this);
    waveTimeRunner_ = ownWaveTimeRunner_.get();
    doc_.SetShapeDialogRunner(ownShapeRunner_.get());

    // The controller takes the adapter by reference, so the adapter has to be made first.
    viewPort_ = std::make_unique<ViewPortAdapter>(*view_, doc_);
    controller_ = std::make_unique<FrameController>(doc_, *this, *viewPort_);
    // The callback looks up controller_ when the output window closes, not now, so it needs the
    // controller to be there for as long as the port may report.
    outputPort_ =
        new QtOutputWindowPort(doc_, this, [this] { controller_->OnOutputWindowClosed(); });
    outputPort_->SetShowCheckHandler([this] { ShowOutputCheck(); });

    // The bar must exist before the view gets it as readout sink and before UpdateCommandStates
    // runs below, which uses it without a null test.
    BuildDialogBar();
    view_->SetReadoutSink(dialogBar_);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildKeys();
    DocumentTitleChanged(controller_->DocumentTitle());
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The view's renderer writes into the bar; keep it from a dying widget.
    view_->SetReadoutSink(nullptr);
    // The document goes on without this window, but the runner is destroyed with it; the document
    // must not keep the pointer.
    doc_.SetShapeDialogRunner(nullptr);
}

bool CMainFrame::LoadDeviceLibrary(const std::string& path) {
    const bool loaded = controller_->LoadDeviceLibrary(path);
    // The disabled output command says why it stays disabled.
    const CommandTexts* texts = FindCommandTexts(cmd::kWaveformOutput);
    // A successful load puts the normal text back, so the reason shown after an earlier failed
    // attempt does not linger.
    const QString statusText = loaded ? Utf8(texts->statusText)
                                      : QString::fromStdString(controller_->DeviceLibraryProblem());
    // The command has both a menu item and a toolbar button, each an action with its own status
    // tip.
    for (QAction* action : ActionsOf(cmd::kWaveformOutput)) {
        action->setStatusTip(statusText);
    }
    return loaded;
}

void CMainFrame::ChooseDevice(int32_t maxNumber) {
    controller_->ChooseDevice(maxNumber);
}

bool CMainFrame::OpenWaveformFile(const std::string& path) {
    const bool opened = controller_->OpenWaveformFile(path);
    // Refreshed on failure too; the result only tells the caller whether the file was opened.
    UpdateCommandStates();
    return opened;
}

void CMainFrame::SetAppNoteHolder(AppNoteHolder* holder) {
    controller_->SetAppNoteHolder(holder);
}

void CMainFrame::SetDeviceSelector(DeviceSelector* selector) {
    controller_->SetDeviceSelector(selector);
}

void CMainFrame::SetSettingsProfile(Profile* profile) {
    ownShapeRunner_->SetProfile(profile);
    settings_ = profile;
    // Without a profile the overview item keeps the check mark it has; with one, the stored
    // setting decides.
    if (settings_ != nullptr && overviewAction_ != nullptr)
        overviewAction_->setChecked(ReadOverviewShown(*settings_));
}

void CMainFrame::SetWaveTimeRunner(WaveTimeRunner* runner) {
    // Null means back to the window's own dialogs, so waveTimeRunner_ always points to a runner
    // and the two Run methods below can call it untested.
    waveTimeRunner_ = runner != nullptr ? runner : ownWaveTimeRunner_.get();
}

void CMainFrame::SetGetTimeRunner(GetTimeRunner* runner) {
    viewPort_->SetGetTimeRunner(runner);
}

// Makes a new action at each call, even for an id that already has one: kFileNew ends up with
// three, for its menu item, its toolbar button and its key. The window owns them, and registering
// them in actions_ is what lets UpdateCommandStates reach them. A command without texts gets no
// status or tool tip.
QAction* CMainFrame::MakeCommandAction(CommandId id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    if (const CommandTexts* texts = FindCommandTexts(id)) {
        action->setStatusTip(Utf8(texts->statusText));
        action->setToolTip(Utf8(texts->toolTip));
    }
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_.emplace(id, action);
    return action;
}

void CMainFrame::BuildMenus() {
    // Appends the items to a menu in order, with a fresh action for each. Since actions are not
    // shared between menus, the same list can be given to several of them.
    auto fill = [this](QMenu* menu, std::initializer_list<MenuItem> items) {
        for (const MenuItem& item : items) {
            if (item.id == 0)
                menu->addSeparator();
            else
                menu->addAction(MakeCommandAction(item.id, Utf8(item.text)));
        }
        // Qt shows a status tip while an item is highlighted; the states may
        // have changed since the last pass (a mouse move in the view).
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    };
    auto popup = [this](QMenuBar* bar, const char* title) {
        QMenu* menu = bar->addMenu(Utf8(title));
        menu->setObjectName(Utf8(title));
        return menu;
    };

    QMenuBar* bar = menuBar();
    fileMenu_ = popup(bar, "ファイル(&F)");
    fill(fileMenu_, {
                        {cmd::kFileNew, "新規作成(&N)\tCtrl+N"},
                        {cmd::kFileOpen, "開く(&O)...\tCtrl+O"},
                        {cmd::kFileSave, "上書き保存(&S)\tCtrl+S"},
                        {cmd::kFileSaveAs, "名前を付けて保存(&A)..."},
                        {0, nullptr},
                        {cmd::kFileSaveFigure, "図として保存(&G)..."},
                        {0, nullptr},
                        {cmd::kAppExit, "MRVの終了(&X)"},
                    });
    // Runs after the listed items are in place, so printing and the recent files come below the
    // exit item.
    AddFileMenuExtras(fileMenu_);
    fill(popup(bar, "編集(&E)"), {
                                     {cmd::kEditUndo, "元に戻す(&U)\tCtrl+Z"},
                                     {cmd::kEditRedo, "やり直し(&R)\tCtrl+Y"},
                                     {0, nullptr},
                                     {cmd::kTotalTimeChange, "トータル時間変更(&T)"},
                                     {0, nullptr},
                                     {cmd::kEditLock, "編集禁止(&D)"},
                                 });
    QMenu* shapes = popup(bar, "波形(&W)");
    fill(shapes, {
                     {cmd::kShapeSine, "正弦波(&S)"},
                     {cmd::kShapePulse, "矩形波(&P)"},
                     {cmd::kShapeDc, "直流波形(&D)"},
                     {cmd::kShapeRamp, "ランプ波形(&R)"},
                     {cmd::kShapeExp, "指数関数波形(&E)"},
                     {cmd::kShapeNoise, "ランダムノイズ(&N)"},
                     {0, nullptr},
                     {cmd::kShapeModify, "波形修正(&M)"},
                     {cmd::kShapeExternal, "外部データ(&F)"},
                     {cmd::kShapeFormula, "数式(&Q)..."},
                     {0, nullptr},
                     {cmd::kOutputCheck, "出力の確認(&C)"},
                     {cmd::kSeamMatchEnds, "端を合わせる(&J)..."},
                     {cmd::kSeamTaperToZero, "両端をゼロへ(&Z)..."},
                     {0, nullptr},
                     {cmd::kAnalysis, "解析(&A)..."},
                 });
    // The menu bar's shape menu doubles as a context menu, so it is registered here instead of
    // being built a second time like the other popups.
    contextMenus_[ContextMenuKind::Shapes] = shapes;

    QMenu* viewMenu = popup(bar, "表示(&V)");
    // The top level of this menu is not built through fill, so the refresh that fill connects has
    // to be connected here by hand.
    connect(viewMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    QMenu* zoom = viewMenu->addMenu(Utf8("ズーム(&Z)"));
    fill(zoom, {
                   {cmd::kZoomAll, "全体表示(&N)"},
                   {cmd::kZoomStandard, "標準拡大(&S)"},
                   {cmd::kZoomMax, "最大表示(&M)"},
                   {cmd::kZoomIn, "拡大(&U)"},
                   {cmd::kZoomOut, "縮小(&D)"},
                   {0, nullptr},
                   {cmd::kZoomSetStandard, "現在の拡大を標準に設定(&C)"},
                   {cmd::kZoomDefaultStandard, "既定標準拡大に戻す(&I)"},
               });
    viewMenu->addSeparator();
    // A named initializer_list keeps its items alive to the end of the function, so this list can
    // fill the submenu here and the view's cursor popup further down. An entry added here appears
    // in both.
    std::initializer_list<MenuItem> cursorItems = {
        {cmd::kCursorToTimeMark, "タイムマークへ移動"},
        {cmd::kCursorToStart, "開始点へ移動"},
        {cmd::kCursorToLastEdit, "最終編集後へ移動"},
        {cmd::kCursorBack, "一つ前へ移動"},
        {cmd::kCursorForward, "一つ後へ移動"},
        {cmd::kCursorToTime, "指定位置へ移動"},
        {0, nullptr},
        {cmd::kMarkAtCursor, "タイムマークを設置"},
    };
    fill(viewMenu->addMenu(Utf8("カーソル(&C)")), cursorItems);
    viewMenu->addSeparator();
    std::initializer_list<MenuItem> markItems = {
        {cmd::kMarkAtCursor, "カーソル位置に設置"},
        {cmd::kMarkAtStart, "開始点に設置"},
        {cmd::kMarkAtLastEdit, "最終編集後に設置"},
        {cmd::kMarkAtTime, "指定位置に設置"},
        {0, nullptr},
        {cmd::kMarkToCursor, "カーソル位置へ移動"},
        {cmd::kMarkToStart, "開始点へ移動"},
        {cmd::kMarkToLastEdit, "最終編集後へ移動"},
        {cmd::kMarkToTime, "指定位置へ移動"},
        {0, nullptr},
        {cmd::kMarkDelete, "削除"},
    };
    fill(viewMenu->addMenu(Utf8("タイムマーク(&M)")), markItems);
    BuildPlotViewItems(viewMenu);
    // After the specified items: the plot as the unit will emit it.
    viewMenu->addSeparator();
    viewMenu->addAction(MakeCommandAction(cmd::kShowEmittedLevels, Utf8("出力レベルで表示(&E)")));

    fill(popup(bar, "出力(&O)"), {{cmd::kWaveformOutput, "波形データ出力(&W)"}});
    fill(popup(bar, "ヘルプ(&H)"), {{cmd::kAbout, "MRV のバージョン情報(&A)"}});

    // Done once the menu actions exist, because ActionsOf finds only those made so far. A
    // checkable action then takes its mark from IsCommandChecked at each refresh.
    for (QAction* lock : ActionsOf(cmd::kEditLock))
        lock->setCheckable(true);
    for (QAction* emitted : ActionsOf(cmd::kShowEmittedLevels))
        emitted->setCheckable(true);

    // The view's own popups, opened by a right click on its markers and axis.
    auto contextPopup = [this, &fill](ContextMenuKind kind, const char* title,
                                      std::initializer_list<MenuItem> items) {
        // The popup belongs to the window and is reused at each right click; ContextMenu finds it
        // by its kind.
        auto* menu = new QMenu(Utf8(title), this);
        menu->setObjectName(Utf8(title));
        fill(menu, items);
        contextMenus_[kind] = menu;
    };
    contextPopup(ContextMenuKind::Cursor, "Cursor", cursorItems);
    contextPopup(ContextMenuKind::TimeMark, "TimeMark", markItems);
    contextPopup(ContextMenuKind::Zoom, "Zoom",
                 {
                     {cmd::kZoomSetStandard, "現在の拡大を標準に設定"},
                     {cmd::kZoomDefaultStandard, "既定標準拡大に戻す"},
                 });
}

void CMainFrame::AddFileMenuExtras(QMenu* file) {
    file->addSeparator();
    // Ctrl+P itself is the window's key (BuildKeys); the item shows it.
    QAction* print = file->addAction(Utf8("印刷(&P)...\tCtrl+P"));
    print->setObjectName(QStringLiteral("PrintItem"));
    connect(print, &QAction::triggered, this, &CMainFrame::PrintPlot);
    QAction* preview = file->addAction(Utf8("印刷プレビュー(&V)..."));
    preview->setObjectName(QStringLiteral("PrintPreviewItem"));
    connect(preview, &QAction::triggered, this, &CMainFrame::PreviewPrint);
    // These two have no command id, so UpdateCommandStates does not reach them. FillRecentFiles
    // enables them whenever the file menu opens.
    printActions_ = {print, preview};
    connect(file, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);
    FillRecentFiles();
}

// Brings the end of the file menu up to date each time the menu opens: sets the print items, takes
// out the previous recent entries and appends the current ones. The entries stay last only as long
// as nothing else is appended to this menu later.
void CMainFrame::FillRecentFiles() {
    for (QAction* action : printActions_)
        action->setEnabled(doc_.HasWaveform());
    for (QAction* action : recentActions_) {
        fileMenu_->removeAction(action);
        // Taken out of the menu at once but deleted from the event loop, so no action is destroyed
        // while Qt is still handling the event that led here.
        action->deleteLater();
    }
    recentActions_.clear();
    if (recent_ == nullptr)
        return;
    const std::vector<std::string> paths = recent_->List();
    // The separator is kept in the same list as the entries, so the next pass removes it with
    // them, and an empty list leaves no stray line at the end of the menu.
    if (!paths.empty())
        recentActions_.push_back(fileMenu_->addSeparator());
    for (size_t i = 0; i < paths.size(); ++i) {
        const QString path = QString::fromStdString(paths[i]);
        // "&" in a file name would read as a mnemonic.
        QString shown = path;
        // Only the shown text is changed: "a&b.csv" becomes "a&&b.csv" in the item, while the
        // status tip and the path that gets opened keep the single character.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is filled in before the name, so a "%1" inside a file name is not taken for a
        // placeholder. The first entry reads "&1 " followed by the path, with 1 as its mnemonic.
        QAction* action = fileMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setStatusTip(path);
        // Opening a recent file follows the rule for the open command. The entry is not in
        // actions_, so the state is taken here, at each rebuild.
        action->setEnabled(controller_->IsCommandEnabled(cmd::kFileOpen));
        // The path is captured by value, as the list it came from is gone when the user clicks.
        connect(action, &QAction::triggered, this, [this, path] {
            controller_->OpenRecentFile(path.toStdString());
            UpdateCommandStates();
        });
        recentActions_.push_back(action);
    }
}

// The controller and the menu must work on the same list, so both are set here. With null the menu
// simply shows no recent entries.
void CMainFrame::SetRecentFiles(RecentFiles* recent) {
    recent_ = recent;
    controller_->SetRecentFiles(recent);
    FillRecentFiles();
}

void CMainFrame::OpenHandedOverFile(const QString& path) {
    pendingHandOver_ = path;
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget()) {
        if (handOverRetry_ == nullptr) {
            handOverRetry_ = new QTimer(this);
            handOverRetry_->setSingleShot(true);
            handOverRetry_->setInterval(250);
            connect(handOverRetry_, &QTimer::timeout, this,
                    [this] { OpenHandedOverFile(pendingHandOver_); });
        }
        handOverRetry_->start();
        return;
    }
    pendingHandOver_.clear();
    // Raising and activating do not restore a minimized window, so it is shown again first.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
    controller_->DropFiles({path.toStdString()});
    UpdateCommandStates();
}

void CMainFrame::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setMovable(true);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        const CommandTexts* texts = FindCommandTexts(button.id);
        // The tool tip also serves as the action's text; with the icon-only style the text is not
        // drawn on the button.
        QAction* action = MakeCommandAction(button.id, Utf8(texts->toolTip));
        action->setIcon(QIcon(QStringLiteral(":/toolbar/%1.xpm").arg(button.icon)));
        // Checkable only to show the button pressed while its command runs.
        action->setCheckable(true);
        // UpdateCommandStates reads this mark to tell a button from a checkable menu item: a
        // button shows whether its command is running, a menu item whether its option is on.
        action->setProperty("toolButton", true);
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    messagePane_ = new QLabel(Utf8(kIdleMessage), bar);
    messagePane_->setObjectName(QStringLiteral("MessagePane"));
    // Qt hides widgets added this way while a temporary message such as a status tip is shown, so
    // the idle text comes back by itself when the tip ends. The stretch of 1 gives this pane the
    // spare width.
    bar->addWidget(messagePane_, 1);
    // Lock key states are not readable through the toolkit, so the indicators
    // keep their place without lighting up.
    for (const char* indicator : {"ｶﾅ", "CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(Utf8(indicator));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The pane holds no text, so without a minimum width it would shrink. It gets the width of
        // its indicator's name plus 10 pixels.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(Utf8(indicator)) + 10);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::BuildDialogBar() {
    dialogBar_ = new CDialogBar(this);
    // The bar's buttons are not actions but share RunCommand with them, so the states are
    // refreshed after a click there as well.
    dialogBar_->SetButtonHandler([this](CommandId id) { RunCommand(id); });
    addDockWidget(Qt::TopDockWidgetArea, dialogBar_);
}

void CMainFrame::BuildKeys() {
    // Adding the action to the window makes its keys work without any menu being open. Keys are
    // set on these actions only: were a menu item given the same shortcut too, Qt would find it
    // ambiguous and trigger neither.
    auto windowKey = [this](QAction* action, std::initializer_list<QKeySequence> keys) {
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    };
    windowKey(MakeCommandAction(cmd::kFileNew, Utf8("新規作成")),
              {QKeySequence(Qt::CTRL | Qt::Key_N)});
    windowKey(MakeCommandAction(cmd::kFileOpen, Utf8("開く")),
              {QKeySequence(Qt::CTRL | Qt::Key_O)});
    windowKey(MakeCommandAction(cmd::kFileSave, Utf8("上書き保存")),
              {QKeySequence(Qt::CTRL | Qt::Key_S)});
    windowKey(MakeCommandAction(cmd::kEditUndo, Utf8("元に戻す")),
              {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    windowKey(MakeCommandAction(cmd::kEditRedo, Utf8("やり直し")),
              {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    // This action is not registered and so stays enabled without a waveform; PrintPlot makes that
    // test itself.
    auto* print = new QAction(this);
    print->setObjectName(QStringLiteral("Print"));
    connect(print, &QAction::triggered, this, &CMainFrame::PrintPlot);
    windowKey(print, {QKeySequence(Qt::CTRL | Qt::Key_P)});

    // Copy, cut and paste have their keys but nothing in the program handles
    // them, so they stay disabled.
    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("Copy"));
    windowKey(copy, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    auto* paste = new QAction(this);
    paste->setObjectName(QStringLiteral("Paste"));
    windowKey(paste,
              {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    auto* cut = new QAction(this);
    cut->setObjectName(QStringLiteral("Cut"));
    windowKey(cut, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    for (QAction* action : {copy, paste, cut})
        action->setEnabled(false);
}

QMenu* CMainFrame::ContextMenu(ContextMenuKind kind) const {
    auto it = contextMenus_.find(kind);
    return it == contextMenus_.end() ? nullptr : it->second;
}

QMenu* CMainFrame::MenuBarPopup(const QString& title) const {
    for (QAction* action : menuBar()->actions()) {
        // The title is compared with its mnemonic included, as passed to BuildMenus: "編集(&E)"
        // finds the menu, "編集" does not.
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

std::vector<QAction*> CMainFrame::ActionsOf(CommandId id) const {
    std::vector<QAction*> found;
    // Collects menu, toolbar and key actions alike. The result is a snapshot, and it is empty for
    // an id that has no action yet.
    auto [first, last] = actions_.equal_range(id);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

void CMainFrame::RunCommand(CommandId id) {
    controller_->Execute(id);
    // Needed even when the command changed nothing: Qt toggles a checkable action before it
    // reports the click, and this sets the mark back to what the controller says.
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    // Setting states and clearing fields may send signals that lead back here. A nested call
    // returns at once and is not made up for later; the outer pass goes on.
    if (updatingStates_)
        return;
    updatingStates_ = true;
    for (auto& [id, action] : actions_) {
        action->setEnabled(controller_->IsCommandEnabled(id));
        // Tested first because toolbar buttons are checkable too and would otherwise be treated as
        // options. setChecked does not emit triggered, so no command starts from here.
        if (action->property("toolButton").toBool())
            action->setChecked(controller_->IsCommandPressed(id));
        else if (action->isCheckable())
            action->setChecked(controller_->IsCommandChecked(id));
    }
    // The step and page buttons belong to the dialog bar and have no entry in its place among the
    // actions, so they are set one by one.
    for (CommandId id : {cmd::kStepBack, cmd::kStepForward, cmd::kPageBack, cmd::kPageForward})
        dialogBar_->SetButtonEnabled(id, controller_->IsCommandEnabled(id));
    if (overviewAction_ != nullptr)
        overviewAction_->setEnabled(doc_.HasWaveform());
    if (!doc_.HasWaveform())
        dialogBar_->ClearFields();
    updatingStates_ = false;
}

void CMainFrame::ShowMessage(const std::string& text) {
    ShowMessageBox(this, text, MessageButtons::Ok);
}

SaveAnswer CMainFrame::AskSaveChanges(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, Utf8(kApplicationTitle), Utf8(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SavePrompt"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the box count as Cancel, and so does any unexpected result below, so only
    // an explicit No gives up the changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

// Returns true only for an accepted dialog with a file selected. On false, path is left as it was
// and the choice is not remembered for the next dialog.
bool CMainFrame::ChooseOpenFile(const FileDialogRequest& request, std::string& path) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(ToQtFileFilter(request.filter).split(QStringLiteral(";;")));
    // An empty start means there is no folder to propose, and the dialog keeps Qt's own.
    if (const QString start = FileDialogStart({}); !start.isEmpty())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst().toStdString();
    RememberFileDialogChoice(dialog.selectedFiles().constFirst());
    return true;
}

bool CMainFrame::ChooseSaveFile(const FileDialogRequest& request, std::string& path) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ToQtFileFilter(request.filter).split(QStringLiteral(";;")));
    // The request gives the extension with its dot, as SaveFigure does, while the dialog is given
    // the bare suffix: ".png" becomes "png".
    QString suffix = Utf8(request.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // Qt's option is the negative one, hence the inversion: a request that wants confirmation
    // leaves it off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (const QString start = FileDialogStart({}); !start.isEmpty())
        dialog.setDirectory(start);
    if (!request.proposedName.empty())
        dialog.selectFile(FileDialogStart(Utf8(request.proposedName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst().toStdString();
    RememberFileDialogChoice(dialog.selectedFiles().constFirst());
    return true;
}

bool CMainFrame::RunWaveTimeDialog(const WaveTimeInputs& inputs, TimebaseChoice& choice) {
    return waveTimeRunner_->RunWaveTime(inputs, choice);
}

bool CMainFrame::RunWaveTimeChangeDialog(const WaveTimeChangeInputs& inputs,
                                         TimebaseChoice& choice) {
    return waveTimeRunner_->RunWaveTimeChange(inputs, choice);
}

void CMainFrame::SaveFigure() {
    CFigureDlg options(figureOptions_, this);
    options.SetPixelRatio(figurePixelRatio_);
    if (options.exec() != QDialog::Accepted)
        return;
    // Remembered as soon as the options are accepted, so cancelling the file dialog that follows
    // does not lose them.
    figureOptions_ = options.Options();
    figurePixelRatio_ = options.PixelRatio();
    const std::string extension = std::string(".") + FigureFormatName(figureOptions_.format);
    std::string name = controller_->TitleWithoutLabel();
    const size_t dot = name.rfind('.');
    // Cuts the waveform's extension, "wave.csv" to "wave". A dot in first place is kept, as
    // cutting there would leave no name: ".wave" stays whole.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    FileDialogRequest request;
    // The filter has the form text, bar, pattern, two bars, which ChooseSaveFile converts for Qt.
    request.filter =
        std::string(FigureFileTypeText(figureOptions_.format)) + "|*" + extension + "||";
    request.defaultExtension = extension;
    // Beside the waveform file it shows, when there is one.
    const std::string& filePath = controller_->FilePath();
    const size_t slash = filePath.rfind('/');
    // Folder, bare name and new extension: with "/data/wave.csv" open and the extension ".png"
    // this gives "/data/wave.png". The slash stays with the folder; a path without one gives just
    // the name.
    request.proposedName =
        (slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1)) + name +
        extension;
    request.confirmOverwrite = true;
    std::string path;
    if (ChooseSaveFile(request, path))
        SaveFigureTo(QString::fromStdString(path), figureOptions_, QDateTime::currentDateTime(),
                     figurePixelRatio_);
}

void CMainFrame::ShowAnalysisWindow() {
    if (analysisDlg_ == nullptr) {
        // The window is handed a function, not data. Each call reads the document and the view
        // afresh, so it gets the cursor, mark and samples of that moment. Without a waveform only
        // hasWaveform is set and the rest keeps its defaults.
        analysisDlg_ = new CAnalysisDlg(
            [this] {
                AnalysisSource source;
                AnalysisInputs& in = source.inputs;
                in.hasWaveform = doc_.HasWaveform();
                if (in.hasWaveform) {
                    const PlotState state = view_->Navigator().State();
                    in.sampleRevision = doc_.LastSampleChange().revision;
                    in.sampleCount = doc_.SampleCount();
                    in.samplingTicks = doc_.SamplingTicks();
                    in.cursor = state.cursor;
                    in.markSet = state.timeMarkSet;
                    in.mark = state.timeMark;
                    source.samples = doc_.Samples();
                }
                return source;
            },
            this);
    }
    analysisDlg_->show();
    analysisDlg_->raise();
    analysisDlg_->activateWindow();
    // Called on every showing, since a window that is already there may have been filled from an
    // earlier state of the document.
    analysisDlg_->CheckSource();
}

// Gathers what saving, printing and the preview draw, so all three show the view's present zoom,
// cursor and mark. The caller passes the time, which goes into the header only; without a header,
// figure.header stays empty.
PlotFigure CMainFrame::CurrentFigure(bool header, const QDateTime& when) const {
    PlotFigure figure;
    figure.data = PlotDataOf(doc_);
    figure.state = view_->Navigator().State();
    figure.volts = view_->Navigator().Volts();
    if (header) {
        const PlotHeaderInfo info{controller_->TitleWithoutLabel(),
                                  FigureTimestamp(when).toStdString(), doc_.NoteText()};
        figure.header = PlotHeaderItems(figure.data, figure.state, info);
    }
    return figure;
}

bool CMainFrame::SaveFigureTo(const QString& path, const FigureOptions& options,
                              const QDateTime& when, double pixelRatio) {
    // A name that says another format wins over the choice in the dialog.
    FigureFormat format = options.format;
    FigureFormatFromPath(path.toStdString(), format);
    // The qualification is needed: inside the class, plain SaveFigure means the member that opens
    // the dialogs. A format taken from the path stays local, so the remembered options keep the
    // one chosen in the dialog.
    if (mrv::SaveFigure(path, format, QSize(options.width, options.height),
                        CurrentFigure(options.header, when), pixelRatio))
        return true;
    ShowMessage(kFigureFailedMessage);
    return false;
}

bool CMainFrame::PrintPlotOn(QPrinter& printer) {
    if (PrintFigure(printer, CurrentFigure(true, QDateTime::currentDateTime())))
        return true;
    ShowMessage(kPrintFailedMessage);
    return false;
}

void CMainFrame::PrintPlot() {
    // The print key can arrive at any time, so an empty document is turned away here, before a
    // dialog opens.
    if (!doc_.HasWaveform())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A plot is wider than tall; the dialog still lets the user turn the page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintPlotOn(printer);
}

void CMainFrame::PreviewPrint() {
    if (!doc_.HasWaveform())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // Captured by reference, which works because the preview asks for its pages while exec runs
    // below. Each request overwrites the flag, so the last drawing decides, and the message
    // appears once after closing instead of at every repaint.
    bool failed = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &failed](QPrinter* p) {
        failed = !PrintFigure(*p, CurrentFigure(true, QDateTime::currentDateTime()));
    });
    preview.exec();
    if (failed)
        ShowMessage(kPrintFailedMessage);
}

void CMainFrame::ShowAboutDialog() {
    if (aboutHandler_)
        aboutHandler_();
}

void CMainFrame::DocumentTitleChanged(const std::string& title) {
    // The device label ends in a blank; one blank before the dash is enough.
    const QString name = EscapeCaption(Utf8(title)).trimmed();
    // A title "wave.csv " gives "wave.csv - MRV"; one that is empty or all blanks gives just
    // "MRV".
    setWindowTitle(name.isEmpty() ? Utf8(kApplicationTitle)
                                  : name + QStringLiteral(" - ") + Utf8(kApplicationTitle));
}

// Besides the command states, an open output check window is brought up to date here, so it keeps
// up with changes reported by the controller.
void CMainFrame::CommandStatesChanged() {
    UpdateCommandStates();
    if (outputCheck_)
        outputCheck_->Follow();
}

void CMainFrame::ShowOutputCheck() {
    if (!outputCheck_) {
        outputCheck_ = new COutputCheckWnd(
            doc_,
            [this](uint32_t index) {
                // The cursor has to move first, since the view is then centred on wherever the
                // cursor stands.
                view_->Navigator().MoveCursor(index);
                view_->Navigator().RecentreOnCursor();
            },
            this);
        // Closing deletes the window instead of hiding it, so outputCheck_ is tested before each
        // use that may come after a close.
        outputCheck_->setAttribute(Qt::WA_DeleteOnClose);
        outputCheck_->resize(520, 560);
    }
    // With a unit attached its own line counts; the nominal one until it is read.
    QPointer<COutputCheckWnd> check(outputCheck_);
    // The answer may come after the user has closed the window, so the callback holds a guarded
    // pointer that turns null on deletion. A failed reading changes nothing, and the window goes
    // on with the line it has.
    outputPort_->ReadUnitCalibration([check](LinkResult result, const CalibrationLine& line) {
        if (check && result == LINK_OK)
            check->SetUnitLine(line);
    });
    outputCheck_->Follow();
    outputCheck_->show();
    outputCheck_->raise();
    outputCheck_->activateWindow();
}

bool CMainFrame::AskSeamLength(uint32_t proposed, uint32_t largest, uint32_t& length) {
    bool ok = false;
    // Qt limits the input to 1 through largest, so no range test follows. The dialog works with
    // int, so proposed and largest have to fit one. On cancel, length is left untouched.
    const int value = QInputDialog::getInt(
        this, Utf8(kProgramCaption), Utf8("端のサンプル数 (1 ～ " + std::to_string(largest) + "):"),
        static_cast<int>(proposed), 1, static_cast<int>(largest), 1, &ok);
    if (!ok)
        return false;
    length = static_cast<uint32_t>(value);
    return true;
}

void CMainFrame::RequestWindowClose() {
    // Goes through closeEvent, so closing by command asks the same questions as closing by the
    // title bar.
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The controller has the last word: when QueryClose returns false the event is ignored and the
    // window stays open.
    if (controller_->QueryClose())
        event->accept();
    else
        event->ignore();
    UpdateCommandStates();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // Links that are not local files are dropped from the list, so the controller may be handed
    // fewer paths than were dragged, or none.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
    controller_->DropFiles(paths);
    UpdateCommandStates();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        switch (event->type()) {
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            ShowContextMenu(menuEvent->pos(), menuEvent->globalPos());
            // Returning true ends the event here, so the view itself does not see the right click.
            // Other events go on to the base class and then to the view.
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Takes the same point twice: in view coordinates to find what was clicked, and in screen
// coordinates to place the popup. The area and whether the time mark is shown decide the kind; a
// kind with no registered menu opens nothing.
void CMainFrame::ShowContextMenu(const QPoint& viewPoint, const QPoint& globalPoint) {
    const ContextMenuKind kind = controller_->ContextMenuFor(
        viewPort_->AreaAt(viewPoint.x(), viewPoint.y()), viewPort_->TimeMarkShown());
    QMenu* menu = ContextMenu(kind);
    if (menu == nullptr)
        return;
    UpdateCommandStates();
    menu->exec(globalPoint);
}

} // namespace mrv
