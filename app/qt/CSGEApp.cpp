#include "app/qt/CSGEApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "app/LegacySettingsText.h"
#include "app/ProfileDeviceSelector.h"
#include "app/RecentFiles.h"
#include "app/SettingsPath.h"
#include "app/qt/CAboutDlg.h"
#include "app/qt/CMainFrame.h"
#include "app/qt/InstanceHandOver.h"
#include "core/CSGEDoc.h"
#include "device/qt/QtOutputSelectRunner.h"
#include "gui/FileDialogFolder.h"
#include "gui/InstanceLock.h"
#include "gui/QtTranslation.h"
#include "gui/SettingsFile.h"

namespace mrv {

namespace {

// The note field of a waveform file holds this many bytes.
constexpr std::size_t kAppNoteTextLength = 16;

// How long start-up waits for the window manager to show the main window.
constexpr int kExposeWaitMilliseconds = 3000;

void WaitUntilExposed(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick; // wakes the wait below when no other event comes
    tick.start(10);
    while (clock.elapsed() < kExposeWaitMilliseconds &&
           (window.windowHandle() == nullptr || !window.windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The geometry the window manager gave may follow the first exposure.
    QCoreApplication::processEvents();
}

// The settings file for this run: --settings, else beside the program when
// that folder is writable, else the user's configuration folder.
QString ResolveSettingsPath(const CommandLineOptions& options) {
    SettingsPathInputs inputs;
    inputs.overrideGiven = options.settingsPathGiven;
    inputs.overridePath = options.settingsPath;
    if (!inputs.overrideGiven) {
        inputs.programDirectory = QCoreApplication::applicationDirPath().toStdString();
        inputs.programDirectoryWritable = IsDirectoryWritable(inputs.programDirectory);
        if (!inputs.programDirectoryWritable) {
            const QString config =
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/MRV");
            QDir().mkpath(config);
            inputs.configDirectory = config.toStdString();
        }
    }
    return QString::fromStdString(ChooseSettingsPath(inputs));
}

} // namespace

CSGEApp::CSGEApp(CommandLineOptions options, const QString& lockPath)
    : options_(std::move(options)), instanceMutex_(std::make_unique<InstanceLock>(lockPath)) {}

CSGEApp::~CSGEApp() {
    handOverServer_.reset();
    SetFileDialogProfile(nullptr);
    // The window refers to the document; it goes first.
    mainFrame_.reset();
    doc_.reset();
    ExitInstance();
}

bool CSGEApp::InitInstance() {
    InstallToolkitTranslation();
    // Device names the earlier program stored in code page 932 would read as
    // U+FFFD and be written back so; they are turned into UTF-8 first.
    settings_ = std::make_unique<SettingsFile>(ResolveSettingsPath(options_), RecodeLegacyLines);
    QApplication::setWindowIcon(ProgramIcon());
    return RunStartup(*settings_, options_, *this);
}

void CSGEApp::ExitInstance() {
    if (instanceMutex_)
        instanceMutex_->Release();
}

bool CSGEApp::HoldsInstanceLock() const {
    return instanceMutex_ && instanceMutex_->IsHeld();
}

void CSGEApp::ShowAbout() {
    CAboutDlg dialog(mainFrame_.get());
    dialog.exec();
}

void CSGEApp::SetAppNoteText(const std::string& text) {
    appNoteText_ = text.substr(0, kAppNoteTextLength);
}

bool CSGEApp::AcquireInstanceLock() {
    return instanceMutex_->TryAcquire();
}

void CSGEApp::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle),
                    QString::fromStdString(text), QMessageBox::Ok, mainFrame_.get());
    box.exec();
}

bool CSGEApp::CreateMainWindow() {
    doc_ = CSGEDoc::Create();
    if (!doc_)
        return false;
    mainFrame_ = std::make_unique<CMainFrame>(*doc_);
    mainFrame_->SetAppNoteHolder(this);
    mainFrame_->SetSettingsProfile(settings_.get());
    recentFiles_ = std::make_unique<RecentFiles>(*settings_);
    mainFrame_->SetRecentFiles(recentFiles_.get());
    SetFileDialogProfile(settings_.get());
    mainFrame_->SetAboutHandler([this] { ShowAbout(); });
    selectRunner_ = std::make_unique<QtOutputSelectRunner>(mainFrame_.get());
    deviceSelector_ = std::make_unique<ProfileDeviceSelector>(*settings_, *selectRunner_);
    mainFrame_->SetDeviceSelector(deviceSelector_.get());
    if (!mainFrame_->LoadDeviceLibrary(options_.d2xxLibraryPath)) {
        std::fprintf(stderr, "%s\n", mainFrame_->Controller().DeviceLibraryProblem().c_str());
    }
    return true;
}

void CSGEApp::ShowMainWindow() {
    mainFrame_->setWindowIcon(ProgramIcon());
    mainFrame_->showMaximized();
    // Start-up goes on with message boxes (a damaged file named on the command
    // line) that centre over their parent: wait until the window manager has
    // placed and sized the window, or they centre over where Qt first put it.
    WaitUntilExposed(*mainFrame_);
    ListenForHandOver();
}

void CSGEApp::ListenForHandOver() {
    if (!HoldsInstanceLock() || handOverServer_)
        return;
    handOverServer_ = std::make_unique<HandOverServer>(HandOverSocketPath(instanceMutex_->Path()));
    QString error;
    if (!handOverServer_->Listen(error)) {
        // The program works without it; a second instance then only says it runs.
        std::fprintf(stderr, "MRV: no hand-over of files from other instances: %s\n",
                     error.toLocal8Bit().constData());
        handOverServer_.reset();
        return;
    }
    // Queued: the save prompt it may ask runs after the socket is done with.
    QObject::connect(handOverServer_.get(), &HandOverServer::FileHandedOver, mainFrame_.get(),
                     &CMainFrame::OpenHandedOverFile, Qt::QueuedConnection);
}

bool CSGEApp::HandOverFile(const std::string& path) {
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    return HandOverToRunningInstance(HandOverSocketPath(instanceMutex_->Path()), absolute);
}

void CSGEApp::ChooseDevice(int32_t maxNumber) {
    mainFrame_->ChooseDevice(maxNumber);
}

bool CSGEApp::OpenWaveformFile(const std::string& path) {
    // Absolute, so that the recent files name it from anywhere.
    return mainFrame_->OpenWaveformFile(
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
}

} // namespace mrv
