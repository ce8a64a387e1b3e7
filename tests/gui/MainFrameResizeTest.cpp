// The main window resized by the user: the plot is laid out again for every
// settled size, down to the smallest window, and keeps what was in view.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

constexpr uint32_t kSamples = 262144;

// Lets the window and the view's timers run until the size has settled.
void Settle(const CSGEView& view) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while ((view.RelayoutPending() || view.size() != view.BackBuffer().size()) &&
             clock.elapsed() < 2000);
}

TEST(MainFrameResizeTest, PlotFollowsTheWindowDownToTheMinimumAndKeepsTheCursor) {
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->NewWaveform(100, kSamples));
    for (uint32_t i = 0; i < kSamples; ++i) {
        doc->Samples()[i] = 8.0 * std::sin(i * 0.0001);
    }
    CMainFrame frame(*doc);
    frame.resize(1600, 1000);
    frame.show();
    CSGEView& view = frame.View();
    Settle(view);
    ViewNavigator& nav = view.Navigator();
    nav.ResetView();
    nav.RunCommand(viewcmd::kZoomIn);
    nav.KeyPress(ViewKey::End); // the cursor at the end, the place a narrow plot cut off
    ASSERT_EQ(nav.CursorIndex(), kSamples);

    const QSize sizes[] = {{1300, 900}, {1000, 700}, {400, 300}, {1450, 950}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        frame.resize(size);
        Settle(view);
        EXPECT_EQ(view.BackBuffer().size(), view.size());
        EXPECT_EQ(view.Renderer().Layout().clientWidth, view.width());
        EXPECT_EQ(view.Renderer().Layout().clientHeight, view.height());
        EXPECT_EQ(nav.CursorIndex(), kSamples);
        EXPECT_EQ(nav.Window().first + nav.Window().count, kSamples);
        // The cursor's line stands inside the picture, right of the plot's last column.
        const Rect plot = view.Layout().plotArea;
        const int32_t x = IndexToX(plot, nav.Window(), kSamples);
        ASSERT_EQ(x, plot.right + 1);
        ASSERT_LT(x, view.BackBuffer().width());
        EXPECT_EQ(view.BackBuffer().pixelColor(x, (plot.top + plot.bottom) / 2), QColor(255, 0, 0));
        if (size.width() < frame.minimumWidth()) {
            EXPECT_EQ(frame.size(), frame.minimumSize());
            QDir().mkpath(MRV_SNAPSHOT_DIR);
            frame.grab().toImage().save(QString(MRV_SNAPSHOT_DIR) + "/main-window-minimum.png");
        }
    }
}

// Another writer may leave the view record zeroed, zoom table included.
TEST(MainFrameResizeTest, FileWithAZeroedViewRecordOpensShowingTheWholeWaveform) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("zeroed.mrv")).toStdString();
    FileHeaderInfo header;
    header.sampleCount = kSamples;
    header.samplingTicks = 1;
    header.totalTime = 100LL * kSamples;
    std::vector<double> samples(kSamples);
    for (uint32_t i = 0; i < kSamples; ++i) {
        samples[i] = 5.0 * std::sin(i * 0.0002);
    }
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(path, header, samples, InitialDialogSettings(), message))
        << message;

    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    ASSERT_TRUE(doc);
    CMainFrame frame(*doc);
    frame.resize(1200, 800);
    frame.show();
    Settle(frame.View());
    ASSERT_TRUE(frame.OpenWaveformFile(path));
    const ViewNavigator& nav = frame.View().Navigator();
    EXPECT_EQ(nav.Window(), (ViewWindow{0, kSamples}));
    EXPECT_TRUE(nav.Zoom().enabled);
    EXPECT_GT(nav.Zoom().maxLevel, 0u);
    // The trace is drawn across the plot, but where the cursor covers it.
    const QImage& buffer = frame.View().BackBuffer();
    const Rect plot = frame.View().Layout().plotArea;
    int traceColumns = 0;
    for (int32_t x = plot.left; x <= plot.right; ++x) {
        for (int32_t y = plot.top; y <= plot.bottom; ++y) {
            if (buffer.pixelColor(x, y) == QColor(0, 0, 255)) {
                ++traceColumns;
                break;
            }
        }
    }
    EXPECT_EQ(traceColumns, plot.Width() - 1);
}

} // namespace
} // namespace mrv
