// The plot widget turns mouse events and its drag timer into navigation.
#include "view/qt/CSGEView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "core/CSGEDoc.h"

namespace mrv {
namespace {

// Drives a shown view with synthetic mouse, wheel and key events and reads the outcome from its
// navigator. SetUp gives each test 4000 samples and a freshly reset view. Mouse and key events
// take effect inside the call that sends them, while wheel notches and drag scrolling also need
// the event loop to run. changes_ counts the view's NavigationChanged signals, which shows how
// often a gesture was applied.
class CSGEViewMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_TRUE(doc_);
        ASSERT_TRUE(doc_->NewWaveform(100, 4000));
        view_.SetDocument(doc_.get());
        view_.resize(900, 520);
        view_.show();
        view_.Navigator().ResetView();
        // Connected after ResetView, so changes_ starts at zero and counts only what the test
        // itself causes.
        QObject::connect(&view_, &CSGEView::NavigationChanged, [this] { ++changes_; });
    }

    // `button` is the one that caused the event and `held` the buttons down after it: a move
    // passes NoButton with the left one held, a release the left one with none held.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(view_.mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&view_, &event);
    }

    // The view gathers the notches of a burst and applies them once the
    // events already waiting are handled; `settle` lets that happen.
    void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               bool settle = true) {
        // The pixel delta stays empty, so the angle alone carries the movement; 120 units are one
        // notch.
        QWheelEvent event(QPointF(at), QPointF(view_.mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view_, &event);
        if (settle) {
            QApplication::processEvents();
        }
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&view_, &event);
    }

    // Lets the drag timer tick for a while.
    static void Spin(int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        // Runs for at least the given time, since processEvents may return early when nothing is
        // waiting.
        while (clock.elapsed() < milliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    const PlotLayout& Layout() const { return view_.Layout(); }

    // Declared before the view, so the view, which was given a bare pointer to the document, is
    // destroyed first.
    std::unique_ptr<CSGEDoc> doc_;
    CSGEView view_;
    int changes_ = 0;
};

TEST_F(CSGEViewMouseTest, DraggingTheCursorBeyondTheRightEdgeScrollsUntilRelease) {
    ViewNavigator& nav = view_.Navigator();
    nav.RunCommand(viewcmd::kZoomMax);
    // The window must start at sample 0, because the wait below takes a non-zero start as the sign
    // of scrolling.
    ASSERT_EQ(nav.Window().first, 0u);
    const Rect plot = Layout().plotArea;
    const int32_t y = (plot.top + plot.bottom) / 2;
    // The press has to land on the cursor's own column; a press elsewhere starts no drag.
    const int32_t cx = IndexToX(plot, nav.Window(), nav.CursorIndex());

    Send(QEvent::MouseButtonPress, {cx, y}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(view_.DragTimerActive());
    // The pointer moves once and then rests outside the plot, so continued scrolling has to come
    // from the timer.
    Send(QEvent::MouseMove, {plot.right + 40, y}, Qt::NoButton, Qt::LeftButton);
    // Ticks come late on a busy machine: wait for the first scroll, then a few more ticks.
    QElapsedTimer waited;
    waited.start();
    while (nav.Window().first == 0 && waited.elapsed() < 5000) {
        Spin(10);
    }
    Spin(40);
    const uint32_t scrolled = nav.Window().first;
    EXPECT_GT(scrolled, 0u);
    // The cursor is held at the window's right end: a window of 100 samples from 30 puts it at
    // 130.
    EXPECT_EQ(nav.CursorIndex(), scrolled + nav.Window().count);

    Send(QEvent::MouseButtonRelease, {plot.right + 40, y}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view_.DragTimerActive());
    EXPECT_FALSE(nav.Dragging());
    const uint32_t stopped = nav.Window().first;
    // Gives a timer that was still running the chance to scroll again before the position is
    // compared.
    Spin(40);
    EXPECT_EQ(nav.Window().first, stopped);
    EXPECT_GT(changes_, 0);
}

TEST_F(CSGEViewMouseTest, PressAwayFromTheCursorStartsNoDrag) {
    const Rect plot = Layout().plotArea;
    Send(QEvent::MouseButtonPress, {plot.left + 200, plot.top + 10}, Qt::LeftButton,
         Qt::LeftButton);
    EXPECT_FALSE(view_.DragTimerActive());
    Send(QEvent::MouseButtonRelease, {plot.left + 200, plot.top + 10}, Qt::LeftButton,
         Qt::NoButton);
}

TEST_F(CSGEViewMouseTest, DoubleClickOnTheTimeAxisTogglesStandardAndWhole) {
    ViewNavigator& nav = view_.Navigator();
    const QPoint axis(300, (Layout().tickBand.top + Layout().tickBand.bottom) / 2);
    Send(QEvent::MouseButtonDblClick, axis, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(nav.Zoom().level, nav.Zoom().standardLevel);
    // If the standard level were 0 as well, the second double click could not show a return to the
    // whole view.
    EXPECT_NE(nav.Zoom().level, 0u);
    Send(QEvent::MouseButtonDblClick, axis, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(nav.Zoom().level, 0u);
    EXPECT_FALSE(view_.DragTimerActive());
}

TEST_F(CSGEViewMouseTest, WheelZoomsAboutThePointerAndScrollsWithShiftOrSideways) {
    ViewNavigator& nav = view_.Navigator();
    const Rect plot = Layout().plotArea;
    // A quarter across, not the middle, so that zooming about the centre would be noticed: were
    // 4000 samples halved about their centre, sample 1500 would replace 1000 here.
    const QPoint at(plot.left + plot.Width() / 4, (plot.top + plot.bottom) / 2);
    const uint32_t under = XToIndex(plot, nav.Window(), at.x());
    Wheel(at, {0, 120});
    EXPECT_EQ(nav.Zoom().level, 1u);
    EXPECT_NEAR(XToIndex(plot, nav.Window(), at.x()), under, 1u);
    Wheel(at, {0, 60}); // half a notch waits for the other half
    EXPECT_EQ(nav.Zoom().level, 1u);
    Wheel(at, {0, 60});
    EXPECT_EQ(nav.Zoom().level, 2u);
    // Three wheel events but two signals: the first half notch changes nothing and reports
    // nothing.
    EXPECT_EQ(changes_, 2);

    const uint32_t first = nav.Window().first;
    const uint32_t tenth = nav.Window().count / 10;
    Wheel(at, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(nav.Window().first, first + tenth);
    Wheel(at, {120, 0}); // sideways, towards the start
    EXPECT_EQ(nav.Window().first, first);
    EXPECT_EQ(nav.Zoom().level, 2u);
    // Two notches in a single event undo both zoom steps.
    Wheel(at, {0, -240});
    EXPECT_EQ(nav.Zoom().level, 0u);

    // A burst of three notches is handled once and ends where three
    // separate notches end.
    for (int i = 0; i < 3; ++i) {
        Wheel(at, {0, 120});
    }
    // A copy, so the zooming that follows can't alter the window the burst is compared with.
    const ViewWindow separate = nav.Window();
    Wheel(at, {0, -360});
    ASSERT_EQ(nav.Zoom().level, 0u);
    changes_ = 0;
    for (int i = 0; i < 3; ++i) {
        // Without settling, the three events are only gathered, which the level of 0 below
        // confirms.
        Wheel(at, {0, 120}, Qt::NoModifier, false);
    }
    EXPECT_EQ(nav.Zoom().level, 0u);
    QApplication::processEvents();
    EXPECT_EQ(nav.Zoom().level, 3u);
    EXPECT_EQ(nav.Window().first, separate.first);
    EXPECT_EQ(changes_, 1);
}

TEST_F(CSGEViewMouseTest, KeysNavigateAndLeaveShortcutsAlone) {
    ViewNavigator& nav = view_.Navigator();
    EXPECT_EQ(view_.focusPolicy(), Qt::WheelFocus);
    Key(Qt::Key_End);
    // The cursor may stand one past the last sample, index 3999.
    EXPECT_EQ(nav.CursorIndex(), 4000u);
    Key(Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(nav.Zoom().level, 1u);
    Key(Qt::Key_Minus);
    EXPECT_EQ(nav.Zoom().level, 0u);
    Key(Qt::Key_Home);
    EXPECT_EQ(nav.CursorIndex(), 0u);
    Key(Qt::Key_Right);
    const uint32_t oneColumn = nav.CursorIndex();
    EXPECT_GE(oneColumn, 4u); // 4000 samples in fewer than 1000 columns
    // With Ctrl held the arrow is left for shortcuts, so the cursor stays where the plain key put
    // it.
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(nav.CursorIndex(), oneColumn);
    Key(Qt::Key_PageDown); // the whole waveform is in view: to its end
    EXPECT_EQ(nav.CursorIndex(), 4000u);
}

} // namespace
} // namespace mrv
