// The analysis window: it follows the document without holding up the UI thread, draws its
// read-outs and spectrum, exports the spectrum and itself, and says so when a file cannot be
// written; the main window opens it from the waveform menu and the toolbar.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/qt/CAnalysisDlg.h"
#include "analysis/qt/CAnalysisPictureWidget.h"
#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

// Processes events until done() or a few seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// A 1 kHz sine of 2 V with 1 % of second harmonic on 4000 samples of 10 µs, and its inputs.
struct SineSource {
    std::vector<double> samples = std::vector<double>(4000);
    AnalysisInputs inputs;

    explicit SineSource(double second = 0.02) { Fill(second); }
    void Fill(double second) {
        for (size_t i = 0; i < samples.size(); ++i) {
            const double t = 2.0 * std::numbers::pi * 40.0 * static_cast<double>(i) / 4000.0;
            samples[i] = 2.0 * std::sin(t) + second * std::sin(2.0 * t);
        }
        inputs.hasWaveform = true;
        ++inputs.sampleRevision;
        inputs.sampleCount = static_cast<uint32_t>(samples.size());
        inputs.samplingTicks = 100;
    }
    AnalysisSource Read() const { return {inputs, samples.data()}; }
};

TEST(CAnalysisDlgTest, FollowsEditsAndTheStretchAndDrawsItsPicture) {
    SineSource source;
    CAnalysisDlg dlg([&] { return source.Read(); });
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return !dlg.AnalysisPending(); }));
    const auto& shown = dlg.Picture().Analysis();
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(shown->samples.readouts.fundamentalHz, 1000.0, 1e-6);
    EXPECT_NEAR(shown->samples.readouts.thdPercent, 1.0, 1e-6);
    EXPECT_TRUE(shown->stretch.whole);

    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(MRV_SNAPSHOT_DIR "/CAnalysisDlg.png")));

    // An edit: the next tick submits it, the window shows the new figures.
    source.Fill(0.2);
    ASSERT_TRUE(WaitFor([&] {
        return !dlg.AnalysisPending() &&
               std::fabs(dlg.Picture().Analysis()->samples.readouts.thdPercent - 10.0) < 1e-6;
    }));
    // A time mark: the stretch from the cursor to it, with the window's choice of window.
    source.inputs.cursor = 1000;
    source.inputs.markSet = true;
    source.inputs.mark = 3000;
    ASSERT_TRUE(WaitFor(
        [&] { return !dlg.AnalysisPending() && !dlg.Picture().Analysis()->stretch.whole; }));
    EXPECT_EQ(dlg.Picture().Analysis()->stretch.count, 2000u);
    EXPECT_EQ(dlg.Picture().Analysis()->samples.spectrum.window, SpectrumWindow::Hann);
}

TEST(CAnalysisDlgTest, ExportsTheSpectrumAndItsPictureAndReportsAFileItCannotWrite) {
    QTemporaryDir dir;
    SineSource source;
    CAnalysisDlg dlg([&] { return source.Read(); });
    dlg.show();
    ASSERT_TRUE(WaitFor([&] { return !dlg.AnalysisPending(); }));

    const QString csv = dir.filePath("spectrum.csv");
    ASSERT_TRUE(dlg.ExportCsvTo(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.front(), QByteArray("frequency_hz,volts_rms,dbv"));
    EXPECT_EQ(lines.size(), 1 + 2001 + 1); // bins 0 .. 2000, and the last newline
    EXPECT_TRUE(lines[41].startsWith("1000,")) << lines[41].toStdString();

    for (const char* name : {"analysis.png", "analysis.svg"}) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(dlg.SaveFigureTo(path)) << name;
        EXPECT_GT(QFile(path).size(), 1000) << name;
    }
    QString message;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(dlg.ExportCsvTo(dir.filePath("missing/folder/spectrum.csv")));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("CSVを保存できません")))
        << message.toStdString();
}

TEST(CAnalysisDlgTest, MainWindowOpensItForTheDocument) {
    auto doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    CMainFrame frame(*doc);
    frame.resize(1100, 760);
    frame.show();
    EXPECT_FALSE(frame.Controller().IsCommandEnabled(cmd::kAnalysis));
    ASSERT_TRUE(doc->NewWaveform(1000, 1000)); // 1000 samples of 1 µs
    double* samples = doc->Samples();
    for (int i = 0; i < 1000; ++i) {
        samples[i] = i % 100 < 50 ? 1.0 : -1.0; // a 10 kHz square wave
    }
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.Controller().IsCommandEnabled(cmd::kAnalysis));
    frame.RunCommand(cmd::kAnalysis);
    CAnalysisDlg* dlg = frame.AnalysisWindow();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_TRUE(WaitFor([&] { return !dlg->AnalysisPending() && dlg->Picture().Analysis(); }));
    EXPECT_NEAR(dlg->Picture().Analysis()->samples.readouts.fundamentalHz, 10000.0, 1e-6);
    EXPECT_NEAR(dlg->Picture().Analysis()->emitted.levels.maximum, 1.0, 20.0 / 4095);
    frame.RunCommand(cmd::kAnalysis); // a second time: the same window
    EXPECT_EQ(frame.AnalysisWindow(), dlg);
}

} // namespace
} // namespace mrv
