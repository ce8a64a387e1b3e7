#include "app/qt/CSGEApp.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "app/ProfileDeviceSelector.h"
#include "app/qt/CAboutDlg.h"
#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "device/qt/QtOutputSelectRunner.h"
#include "gui/InstanceLock.h"
#include "gui/QtTranslation.h"
#include "gui/SettingsFile.h"

namespace mrv {

namespace {

// The note field of a waveform file holds this many bytes.
constexpr std::size_t kAppNoteTextLength = 16;

} // namespace

CSGEApp::CSGEApp(CommandLineOptions options, const QString& lockPath)
    : options_(std::move(options)), instanceMutex_(std::make_unique<InstanceLock>(lockPath)) {}

CSGEApp::~CSGEApp() {
    // The window refers to the document; it goes first.
    mainFrame_.reset();
    doc_.reset();
    ExitInstance();
}

bool CSGEApp::InitInstance() {
    InstallToolkitTranslation();
    settings_ = std::make_unique<SettingsFile>(SettingsFile::ResolvePath(options_));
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
}

void CSGEApp::ChooseDevice(int32_t maxNumber) {
    mainFrame_->ChooseDevice(maxNumber);
}

bool CSGEApp::OpenWaveformFile(const std::string& path) {
    return mainFrame_->OpenWaveformFile(path);
}

} // namespace mrv
