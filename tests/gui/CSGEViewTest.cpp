// The plot widget: what it paints is its back buffer, grey without a
// waveform, and the partial redraws hold on the real canvas too.
#include "view/qt/CSGEView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CSGEDoc.h"
#include "gui/QtCanvas.h"

namespace mrv {
namespace {

class RecordingSink : public ReadoutSink {
public:
    void SetReadoutText(int32_t fieldId, const std::string& text) override {
        texts[fieldId] = text;
    }
    std::map<int32_t, std::string> texts;
};

class CSGEViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_TRUE(doc_);
        view_.SetDocument(doc_.get());
        view_.SetReadoutSink(&sink_);
        view_.resize(900, 520);
    }
    void MakeWaveform() {
        ASSERT_TRUE(doc_->NewWaveform(100, 20000));
        double* s = doc_->Samples();
        for (uint32_t i = 0; i < 20000; ++i) {
            s[i] = 11.5 * std::sin(i * 0.001) + 0.3 * std::sin(i * 0.3);
        }
    }

    std::unique_ptr<CSGEDoc> doc_;
    RecordingSink sink_;
    CSGEView view_;
};

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(CSGEViewTest, WithoutAWaveformTheViewIsGrey) {
    view_.show();
    view_.RebuildView(PlotState{});
    const QImage shown = Rgb(view_.grab().toImage());
    for (int y = 0; y < shown.height(); y += 17) {
        for (int x = 0; x < shown.width(); x += 13) {
            ASSERT_EQ(shown.pixel(x, y), qRgb(127, 127, 127)) << x << "," << y;
        }
    }
    EXPECT_TRUE(sink_.texts.empty());
}

// Lets the view's timers run until no relayout waits any more.
void Settle(const CSGEView& view) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (view.RelayoutPending() && clock.elapsed() < 2000);
}

TEST_F(CSGEViewTest, PaintsItsBackBufferAndFollowsResizesOncePerSettledSize) {
    MakeWaveform();
    view_.show();
    const PlotState state{{0, 20000}, 5000, true, 12000};
    view_.RebuildView(state);
    const QImage shown = Rgb(view_.grab().toImage());
    EXPECT_EQ(shown, Rgb(view_.BackBuffer()));
    EXPECT_EQ(sink_.texts[kReadoutTotalTime], "2.0000 mS");
    EXPECT_EQ(sink_.texts[kReadoutCursorTime], "0.5000 mS");

    QDir().mkpath(MRV_SNAPSHOT_DIR);
    view_.BackBuffer().save(QString(MRV_SNAPSHOT_DIR) + "/main-plot.png");

    ViewNavigator& nav = view_.Navigator();
    nav.ResetView();
    nav.MoveCursor(20000);
    int relayouts = 0;
    QObject::connect(&view_, &CSGEView::NavigationChanged, [&] { ++relayouts; });
    // A window dragged to its size: only the size it settles at is laid out.
    for (const QSize size : {QSize(1000, 600), QSize(1100, 650), QSize(1200, 700)}) {
        view_.resize(size);
    }
    EXPECT_TRUE(view_.RelayoutPending());
    EXPECT_EQ(view_.BackBuffer().size(), QSize(900, 520));
    Settle(view_);
    EXPECT_EQ(relayouts, 1);
    EXPECT_EQ(view_.BackBuffer().size(), QSize(1200, 700));
    EXPECT_EQ(view_.Renderer().Layout().clientWidth, 1200);
    EXPECT_EQ(nav.CursorIndex(), 20000u);
    EXPECT_EQ(Rgb(view_.grab().toImage()), Rgb(view_.BackBuffer()));
}

TEST_F(CSGEViewTest, PartialRedrawsEqualAFullRedrawOnTheRealCanvas) {
    MakeWaveform();
    view_.show();
    const ViewWindow w{2000, 1200};
    PlotState state{w, 2100, true, 2600};
    view_.RebuildView(state);
    for (uint32_t c : {2101u, 2599u, 2600u, 2601u, 3199u, 2001u, 2400u}) {
        const int32_t oldX = view_.Renderer().IndexToX(w, state.cursor);
        state.cursor = c;
        view_.RedrawCursorMove(state, oldX);
    }
    const QImage partial = view_.BackBuffer().copy();
    view_.RebuildView(state);
    EXPECT_EQ(partial, view_.BackBuffer());

    state.timeMarkSet = false;
    view_.EraseTimeMark(state, view_.Renderer().IndexToX(w, 2600));
    const QImage erased = view_.BackBuffer().copy();
    view_.RebuildView(state);
    EXPECT_EQ(erased, view_.BackBuffer());
}

// Partial redraws repaint only the rectangles they changed; the window must
// still end up showing the back buffer, pixel for pixel, with nothing of an
// old cursor or time mark left behind. The screen's grab reads the pixels
// the window was last given, not a fresh paint.
TEST_F(CSGEViewTest, RepaintingOnlyChangedRectanglesLeavesTheWindowEqualToTheBuffer) {
    MakeWaveform();
    view_.show();
    ViewNavigator& nav = view_.Navigator();
    nav.ResetView();
    nav.RunCommand(viewcmd::kZoomIn);
    QApplication::processEvents();
    auto shown = [&] {
        return Rgb(view_.screen()->grabWindow(view_.winId()).toImage()).copy(view_.rect());
    };
    ASSERT_EQ(shown(), Rgb(view_.BackBuffer()));

    nav.MoveCursor(3000);
    QApplication::processEvents();
    nav.SetTimeMark(3000);
    QApplication::processEvents();
    for (const uint32_t c : {3001u, 4500u, 7000u, 2999u, 120u}) {
        nav.MoveCursor(c);
        QApplication::processEvents();
    }
    nav.DeleteTimeMark();
    QApplication::processEvents();
    nav.MoveCursor(5000);
    QApplication::processEvents();
    EXPECT_EQ(shown(), Rgb(view_.BackBuffer()));
    const QImage partial = view_.BackBuffer().copy();
    nav.Redraw();
    EXPECT_EQ(partial, view_.BackBuffer());
}

} // namespace
} // namespace mrv
