#pragma once
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameController.h"
#include "app/FrameUiServices.h"
#include "app/qt/CFigureDlg.h"
#include "gui/PlotFigure.h"
#include "output/qt/COutputCheckWnd.h"

class QAction;
class QDateTime;
class QPrinter;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace mrv {

class CAnalysisDlg;
class CDialogBar;
class CSGEDoc;
class CSGEView;

class QtOutputWindowPort;
class ViewPortAdapter;
class WaveTimeRunner;
class GetTimeRunner;
class Profile;
class QtShapeDialogRunner;
class RecentFiles;

// The main window: menus, toolbar, status bar, dialog bar and the view. Every
// command goes to the FrameController, which decides; this class only shows
// what the controller says and runs the windows it asks for.
class CMainFrame : public QMainWindow, public FrameUiServices {
    Q_OBJECT
public:
    // The document must outlive the window. The window runs the document's
    // editing dialogs over itself until the document is given another runner.
    explicit CMainFrame(CSGEDoc& doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Start-up, in this order: LoadDeviceLibrary (window creation), show
    // maximised, ChooseDevice, then OpenWaveformFile for a command-line file.
    bool LoadDeviceLibrary(const std::string& path = {});
    void ChooseDevice(int32_t maxNumber);
    bool OpenWaveformFile(const std::string& path);

    // Collaborators owned elsewhere (CSGEApp); each may stay unset.
    void SetAppNoteHolder(AppNoteHolder* holder);
    void SetDeviceSelector(DeviceSelector* selector);
    // The settings file, where the formula dialog remembers its expression.
    void SetSettingsProfile(Profile* profile);
    // The recent files "ファイル" lists and the frame adds to.
    void SetRecentFiles(RecentFiles* recent);
    // A file another instance handed over: the window comes to the front and
    // opens it as a dropped file (with the save prompt). While a modal window
    // is open the file waits until it closes.
    void OpenHandedOverFile(const QString& path);
    void SetAboutHandler(std::function<void()> handler) { aboutHandler_ = std::move(handler); }
    // The timebase and time entry dialogs; the real windows unless a test
    // puts scripted ones here (nullptr goes back to the real ones).
    void SetWaveTimeRunner(WaveTimeRunner* runner);
    void SetGetTimeRunner(GetTimeRunner* runner);

    FrameController& Controller() { return *controller_; }
    CSGEView& View() { return *view_; }
    CDialogBar& DialogBar() { return *dialogBar_; }
    QToolBar& ToolBar() { return *toolBar_; }
    // The context menus by kind ("波形(&W)" is the menu bar's own popup).
    QMenu* ContextMenu(ContextMenuKind kind) const;
    // The menu bar popup with this title, e.g. "ファイル(&F)"; nullptr if none.
    QMenu* MenuBarPopup(const QString& title) const;
    // Every action bound to a command (menu items, toolbar buttons, keys).
    std::vector<QAction*> ActionsOf(CommandId id) const;

    // Runs a command as the menu would.
    void RunCommand(CommandId id);
    // Re-reads enabled, checked and pressed states from the controller.
    void UpdateCommandStates();

    // The plot the view shows, with the header line when asked; when is
    // the date and time the header gives.
    PlotFigure CurrentFigure(bool header, const QDateTime& when) const;
    // "図として保存" once its dialogs have answered: the file, or a message
    // box when it cannot be written.
    // A PNG at pixelRatio pixels a plot pixel (see RenderFigureImage).
    bool SaveFigureTo(const QString& path, const FigureOptions& options, const QDateTime& when,
                      double pixelRatio = 1.0);
    // The page on a printer the print dialog has set up, with the header;
    // a message box when it cannot be printed.
    bool PrintPlotOn(QPrinter& printer);
    // Ctrl+P: the print dialog (landscape unless the user turns the page),
    // then the page.
    void PrintPlot();
    // The same page in Qt's print preview, which can print it.
    void PreviewPrint();

    // FrameUiServices
    void ShowMessage(const std::string& text) override;
    SaveAnswer AskSaveChanges(const std::string& text) override;
    bool ChooseOpenFile(const FileDialogRequest& request, std::string& path) override;
    bool ChooseSaveFile(const FileDialogRequest& request, std::string& path) override;
    bool RunWaveTimeDialog(const WaveTimeInputs& inputs, TimebaseChoice& choice) override;
    bool RunWaveTimeChangeDialog(const WaveTimeChangeInputs& inputs,
                                 TimebaseChoice& choice) override;
    void ShowAboutDialog() override;
    void SaveFigure() override;
    void ShowAnalysisWindow() override;
    // The analysis window once it has been opened; nullptr before.
    CAnalysisDlg* AnalysisWindow() const { return analysisDlg_; }
    void DocumentTitleChanged(const std::string& title) override;
    void CommandStatesChanged() override;
    bool AskSeamLength(uint32_t proposed, uint32_t largest, uint32_t& length) override;
    void ShowOutputCheck() override;
    // The window "出力の確認" while it is open.
    COutputCheckWnd* OutputCheckWindow() const { return outputCheck_; }
    void RequestWindowClose() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No toolkit popup over the menu bar, toolbar or dialog bar grip.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    QAction* MakeCommandAction(CommandId id, const QString& text);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildDialogBar();
    void BuildKeys();
    // The voltage axis items and the overview strip, after the specified
    // items of the view menu.
    void BuildPlotViewItems(QMenu* viewMenu);
    void ShowOverview(bool shown);
    // Print, print preview and the recent files, after "ファイル"'s own items.
    void AddFileMenuExtras(QMenu* file);
    void FillRecentFiles();
    void ShowContextMenu(const QPoint& viewPoint, const QPoint& globalPoint);

    CSGEDoc& doc_;
    CSGEView* view_ = nullptr;
    Profile* settings_ = nullptr;
    QAction* overviewAction_ = nullptr;
    CDialogBar* dialogBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    std::unique_ptr<ViewPortAdapter> viewPort_;
    QPointer<COutputCheckWnd> outputCheck_;
    QtOutputWindowPort* outputPort_ = nullptr; // a child of this window
    std::unique_ptr<FrameController> controller_;
    std::unique_ptr<WaveTimeRunner> ownWaveTimeRunner_;
    std::unique_ptr<QtShapeDialogRunner> ownShapeRunner_;
    WaveTimeRunner* waveTimeRunner_ = nullptr;
    std::function<void()> aboutHandler_;
    FigureOptions figureOptions_;
    double figurePixelRatio_ = 1.0;

    RecentFiles* recent_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    std::vector<QAction*> printActions_;
    std::vector<QAction*> recentActions_;
    QString pendingHandOver_;
    QTimer* handOverRetry_ = nullptr;

    std::multimap<CommandId, QAction*> actions_;
    std::map<ContextMenuKind, QMenu*> contextMenus_;
    bool updatingStates_ = false;
    CAnalysisDlg* analysisDlg_ = nullptr;
};

} // namespace mrv
