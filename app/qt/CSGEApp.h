#pragma once
#include <QString>

#include <memory>
#include <string>

#include "app/AppNoteHolder.h"
#include "app/CommandLine.h"
#include "app/Startup.h"

namespace mrv {

class CMainFrame;
class CSGEDoc;
class InstanceLock;
class HandOverServer;
class ProfileDeviceSelector;
class RecentFiles;
class QtOutputSelectRunner;
class SettingsFile;

// The application object: fixes the settings file, holds the single-instance
// lock, creates the document and the main window, and keeps the note text
// that waveform files carry.
class CSGEApp : public AppNoteHolder, private StartupHost {
public:
    // A QApplication must exist. lockPath empty: the usual lock "MRV".
    explicit CSGEApp(CommandLineOptions options, const QString& lockPath = {});
    ~CSGEApp() override;

    CSGEApp(const CSGEApp&) = delete;
    CSGEApp& operator=(const CSGEApp&) = delete;

    // The start-up sequence; false when the program must end at once.
    bool InitInstance();
    // After the main window closed: releases the lock.
    void ExitInstance();

    // Runs CAboutDlg modally.
    void ShowAbout();

    std::string AppNoteText() const override { return appNoteText_; }
    void SetAppNoteText(const std::string& text) override;

    // nullptr before InitInstance created them.
    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    CSGEDoc* Document() const { return doc_.get(); }
    SettingsFile* Settings() const { return settings_.get(); }
    bool HoldsInstanceLock() const;

private:
    bool AcquireInstanceLock() override;
    void ShowMessage(const std::string& text) override;
    bool CreateMainWindow() override;
    void ShowMainWindow() override;
    void ChooseDevice(int32_t maxNumber) override;
    bool OpenWaveformFile(const std::string& path) override;
    bool HandOverFile(const std::string& path) override;
    // While this instance holds the lock: takes files from later instances.
    void ListenForHandOver();

    CommandLineOptions options_;
    std::unique_ptr<InstanceLock> instanceMutex_;
    std::string appNoteText_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<CSGEDoc> doc_;
    std::unique_ptr<CMainFrame> mainFrame_;
    // The device choice at start-up when several instances may run.
    std::unique_ptr<QtOutputSelectRunner> selectRunner_;
    std::unique_ptr<ProfileDeviceSelector> deviceSelector_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<HandOverServer> handOverServer_;
};

} // namespace mrv
