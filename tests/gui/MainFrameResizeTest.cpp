// The main window resized by the user: the plot is laid out again for every
// settled size, down to the smallest window, and keeps what was in view.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

constexpr uint32_t kSamples = 262144;

// Lets the window and the view's timers run until the size has settled.
void Settle(const CMainFrame& frame, const CSGEView& view) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while ((view.RelayoutPending() || view.size() != view.BackBuffer().size()) &&
             clock.elapsed() < 2000);
    (void)frame;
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
    Settle(frame, view);
    ViewNavigator& nav = view.Navigator();
    nav.ResetView();
    nav.RunCommand(viewcmd::kZoomIn);
    nav.KeyPress(ViewKey::End); // the cursor at the end, the place a narrow plot cut off
    ASSERT_EQ(nav.CursorIndex(), kSamples);

    const QSize sizes[] = {{1300, 900}, {1000, 700}, {400, 300}, {1450, 950}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        frame.resize(size);
        Settle(frame, view);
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

} // namespace
} // namespace mrv
