// Start-up of the real application: the settings file on disk, the
// single-instance lock against another running MRV, the command-line file and
// the About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "app/FrameCommands.h"
#include "app/LegacySettingsText.h"
#include "app/StartupSettings.h"
#include "app/qt/CAboutDlg.h"
#include "app/qt/CMainFrame.h"
#include "app/qt/CSGEApp.h"
#include "core/CSGEDoc.h"
#include "file/WaveformFile.h"
#include "gui/InstanceLock.h"
#include "gui/SettingsFile.h"

namespace mrv {
namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the next modal window of type T as soon as it runs. The watch
// ends with the returned guard, so that an answer that was not needed cannot
// reach a later test's window (its captures are gone by then).
template <typename T> std::unique_ptr<QTimer> WhenModal(std::function<void(T*)> answer) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [raw = timer.get(), answer] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            raw->stop();
            answer(window);
        }
    });
    timer->start();
    return timer;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

qint64 LockOwner(const QString& path) {
    qint64 pid = 0;
    QString host, app;
    return QLockFile(path).getLockInfo(&pid, &host, &app) ? pid : 0;
}

// Every test gets its own runtime folder (where the lock lives) and settings.
class AppStartup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        runtime_ = dir_.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_.toUtf8());
        settings_ = dir_.filePath(QStringLiteral("MRV.INI"));
    }
    void TearDown() override {
        for (QProcess* p : processes_) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
        qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    }

    QString LockPath() const { return runtime_ + QStringLiteral("/MRV.lock"); }

    CommandLineOptions Options(const QString& file = {}) const {
        CommandLineOptions options;
        options.settingsPath = settings_.toStdString();
        options.settingsPathGiven = true;
        options.file = file.toStdString();
        return options;
    }

    // The real program, with the same runtime folder and settings.
    QProcess* StartProgram(const QStringList& extra = {}) {
        auto* process = new QProcess;
        processes_.push_back(process);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env.remove(QStringLiteral("MRV_D2XX_LIBRARY"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(MRV_PROGRAM),
                       QStringList{QStringLiteral("--settings"), settings_} + extra);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Starts the application in this process, answering its message box.
    bool InitInstance(CSGEApp& app, QString* message = nullptr) {
        QString shown;
        const auto watch = WhenModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        const bool started = app.InitInstance();
        QApplication::processEvents();
        if (message)
            *message = shown;
        return started;
    }

    QTemporaryDir dir_;
    QByteArray oldRuntime_;
    QString runtime_;
    QString settings_;
    std::vector<QProcess*> processes_;
};

TEST_F(AppStartup, SecondInstanceRefusedWhileTheFirstRunsAllowedOnceItIsGone) {
    QProcess* first = StartProgram();
    ASSERT_TRUE(WaitFor([&] { return LockOwner(LockPath()) == first->processId(); }))
        << first->readAllStandardError().toStdString();
    // No converter library here: start-up says why, once, on a line of its own.
    const QString line = U("変換ライブラリを読み込めません: libftd2xx.so");
    QString errors;
    // Without an event loop the pipe is only read by waiting on it.
    first->setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(WaitFor([&] {
        first->waitForReadyRead(20);
        errors += QString::fromUtf8(first->readAllStandardError());
        return errors.contains(line);
    })) << errors.toStdString();
    EXPECT_EQ(errors.count(line), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith(line) || errors.contains(U("\n") + line)) << errors.toStdString();
    // No settings file existed: the first instance made one.
    const QString ini = ReadAll(settings_);
    EXPECT_TRUE(ini.contains(U("Version=1.0"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(U("MaxNumber=1"))) << ini.toStdString();

    {
        CSGEApp second(Options());
        QString message;
        EXPECT_FALSE(InitInstance(second, &message));
        EXPECT_EQ(message, U("既に起動しています。"));
        EXPECT_EQ(second.MainFrame(), nullptr);
        EXPECT_FALSE(second.HoldsInstanceLock());
    }
    EXPECT_EQ(LockOwner(LockPath()), first->processId()); // the refusal left it alone

    // A crash leaves the lock file behind; its dead owner does not count.
    first->kill();
    first->waitForFinished();
    ASSERT_TRUE(QFile::exists(LockPath()));
    {
        CSGEApp next(Options());
        ASSERT_TRUE(InitInstance(next));
        EXPECT_TRUE(next.HoldsInstanceLock());
        EXPECT_EQ(LockOwner(LockPath()), QCoreApplication::applicationPid());
        ASSERT_NE(next.MainFrame(), nullptr);
        EXPECT_TRUE(next.MainFrame()->isMaximized());

        CSGEApp another(Options());
        EXPECT_FALSE(InitInstance(another));
        next.ExitInstance();
    }
    // An orderly exit removes the lock; the next start takes it at once.
    EXPECT_FALSE(QFile::exists(LockPath()));
    CSGEApp last(Options());
    EXPECT_TRUE(InitInstance(last));
}

TEST_F(AppStartup, SeveralInstancesRunWhenTheSettingsAllowIt) {
    WriteAll(settings_, "[MORAV-72]\nMaxNumber=2\n");
    QProcess* first = StartProgram();
    // The first instance is up once it has brought the settings version in.
    ASSERT_TRUE(WaitFor([&] { return ReadAll(settings_).contains(U("Version=1.0")); }));
    CSGEApp second(Options());
    EXPECT_TRUE(InitInstance(second));
    EXPECT_FALSE(second.HoldsInstanceLock());
    EXPECT_FALSE(QFile::exists(LockPath()));
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(AppStartup, CommandLineOpensWaveformNamesOnly) {
    WriteAll(settings_, "[MORAV-72]\nMaxNumber=2\n[MRV]\nVersion=1.0\n");
    FileHeaderInfo header;
    header.samplingTicks = 1;
    header.sampleCount = 100;
    header.totalTime = 10000;
    header.appNoteText = "0123456789ABCDEF";
    std::vector<double> samples(100, 1.5);
    std::string message;
    const QString waveform = dir_.filePath(QStringLiteral("X.MRV"));
    ASSERT_TRUE(
        WriteWaveformFile(waveform.toStdString(), header, samples, DialogSettings{}, message))
        << message;
    const QString text = dir_.filePath(QStringLiteral("x.txt"));
    ASSERT_TRUE(QFile::copy(waveform, text));

    {
        CSGEApp app(Options(waveform));
        ASSERT_TRUE(InitInstance(app));
        ASSERT_TRUE(app.Document()->HasWaveform());
        EXPECT_EQ(app.Document()->SampleCount(), 100u);
        EXPECT_TRUE(app.MainFrame()->windowTitle().startsWith(U("X.MRV")))
            << app.MainFrame()->windowTitle().toStdString();
        EXPECT_EQ(app.AppNoteText(), "0123456789ABCDEF");

        // The About command of the window runs this application's box.
        QString version;
        const auto watch = WhenModal<CAboutDlg>([&](CAboutDlg* about) {
            version = about->VersionLabel()->text();
            about->accept();
        });
        app.MainFrame()->RunCommand(cmd::kAbout);
        EXPECT_EQ(version, U("MRV Version 1.0"));
    }
    CSGEApp app(Options(text));
    ASSERT_TRUE(InitInstance(app));
    EXPECT_FALSE(app.Document()->HasWaveform());
    app.SetAppNoteText("a note longer than sixteen bytes");
    EXPECT_EQ(app.AppNoteText(), "a note longer th");
}

// Waits while this process's own events run (a server in it must answer).
bool WaitServing(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

TEST_F(AppStartup, ASecondInstanceWithAFileHandsItToTheRunningOne) {
    FileHeaderInfo header;
    header.samplingTicks = 1;
    header.sampleCount = 200;
    header.totalTime = 20000;
    std::vector<double> samples(200, -2.5);
    std::string message;
    const QString waveform = dir_.filePath(QStringLiteral("handed over.mrv"));
    ASSERT_TRUE(
        WriteWaveformFile(waveform.toStdString(), header, samples, DialogSettings{}, message))
        << message;

    CSGEApp running(Options());
    ASSERT_TRUE(InitInstance(running));
    ASSERT_TRUE(running.HoldsInstanceLock());
    // The socket's folder is this user's alone.
    const QFileInfo folder(LockPath() + QStringLiteral(".handover"));
    ASSERT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions{});

    // The real program, started from another folder with a relative name,
    // ends without a window: had it shown "既に起動しています。" it would wait.
    auto* second = new QProcess;
    processes_.push_back(second);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    second->setProcessEnvironment(env);
    second->setWorkingDirectory(dir_.path());
    second->start(QStringLiteral(MRV_PROGRAM),
                  {QStringLiteral("--settings"), settings_, QStringLiteral("handed over.mrv")});
    ASSERT_TRUE(second->waitForStarted());
    ASSERT_TRUE(WaitServing([&] {
        return second->state() == QProcess::NotRunning && running.Document()->HasWaveform();
    })) << second->readAllStandardError().toStdString();
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_EQ(running.MainFrame()->Controller().FilePath(), waveform.toStdString());
    EXPECT_EQ(running.Document()->SampleCount(), 200u);
    // It is a recent file now, in the settings file.
    EXPECT_TRUE(ReadAll(settings_).contains(U("handed over.mrv")))
        << ReadAll(settings_).toStdString();
    running.ExitInstance();
}

TEST(SettingsFileOnDisk, KeepsTheUsersTextAndWritesDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MRV.INI"));
    {
        SettingsFile settings(path);
        EXPECT_EQ(ApplyStartupSettings(settings), 1);
    }
    const QString made = ReadAll(path);
    EXPECT_TRUE(made.contains(U("[MRV]")) && made.contains(U("Version=1.0")));
    EXPECT_TRUE(made.contains(U("[MORAV-72]")) && made.contains(U("MaxNumber=1")));

    for (const char* bad : {"0", "300", "abc", "1.5"}) {
        WriteAll(path, QByteArray("[MRV]\nVersion=1.0\n[MORAV-72]\nMaxNumber=") + bad + "\n");
        SettingsFile settings(path);
        EXPECT_EQ(ApplyStartupSettings(settings), 1) << bad;
        EXPECT_TRUE(ReadAll(path).contains(U("MaxNumber=") + U(bad))) << bad;
    }
}

TEST(SettingsFileOnDisk, DeviceSectionsRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MRV.INI"));
    {
        SettingsFile settings(path);
        EXPECT_TRUE(settings.WriteString("MORAV-72.Device1", "SerialNo", "MV72A001"));
        EXPECT_TRUE(settings.WriteString("MORAV-72.Device1", "Description", "試験台 1, 左"));
        EXPECT_TRUE(settings.WriteString("MORAV-72.Device2", "SerialNo", "MV72A002"));
        EXPECT_TRUE(settings.RemoveSection("MORAV-72.Device2"));
    }
    SettingsFile again(path);
    EXPECT_EQ(again.ReadString("MORAV-72.Device1", "Description", ""), "試験台 1, 左");
    EXPECT_EQ(again.ReadString("MORAV-72.Device1", "SerialNo", ""), "MV72A001");
    EXPECT_EQ(again.ReadString("MORAV-72.Device2", "SerialNo", "none"), "none");

    // A hand-written value with commas is still one text.
    WriteAll(path, "[MORAV-72.Device1]\nDescription=bench,left,2\n");
    EXPECT_EQ(SettingsFile(path).ReadString("MORAV-72.Device1", "Description", ""), "bench,left,2");

    // A name the earlier program stored in code page 932 reads intact and is
    // kept in UTF-8 from then on.
    WriteAll(path, "[MORAV-72.Device1]\r\nSerialNo=MV72A001\r\n"
                   "Description=\x83\x5C\x81\x5B\x83\x58\x91\x95\x92\x75\r\n");
    {
        SettingsFile legacy(path, RecodeLegacyLines);
        EXPECT_EQ(legacy.ReadString("MORAV-72.Device1", "Description", ""), "ソース装置");
        EXPECT_EQ(legacy.ReadString("MORAV-72.Device1", "SerialNo", ""), "MV72A001");
    }
    EXPECT_TRUE(ReadAll(path).contains(U("Description=ソース装置")));

    // A file that cannot be written reports it.
    SettingsFile unwritable(QStringLiteral("/proc/MRV.INI"));
    EXPECT_FALSE(unwritable.WriteString("MRV", "Version", "1.0"));
}

TEST(AboutDlg, ShowsIconVersionAndDescription) {
    CAboutDlg about;
    about.show();
    QApplication::processEvents();
    EXPECT_EQ(about.windowTitle(), U("MRVのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("1119"))->text(), U("MRV Version 1.0"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Description"))->text(),
              U("MORAV-72 波形データ編集・書き込みプログラム"));
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("Icon"))->pixmap().isNull());
    // The licence comes below the description, which keeps its place.
    const QLabel* licence = about.findChild<QLabel*>(QStringLiteral("Licence"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains(U("GPL-3.0-or-later")));
    EXPECT_GT(licence->geometry().top(),
              about.findChild<QLabel*>(QStringLiteral("Description"))->geometry().bottom());
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(about.grab().save(QStringLiteral(MRV_SNAPSHOT_DIR "/CAboutDlg.png")));
}

} // namespace
} // namespace mrv
