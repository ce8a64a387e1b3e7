// Input to pixels: real input events posted into the real main window (plot,
// dialog bar, command states) and into the modification dialog, each timed
// to the end of the paint that shows it, over a noisy waveform of 262144
// samples. Reported per interaction and window size as p50, p95 and max in
// milliseconds (the "Time" column is the mean, "CPU" the process's CPU time
// per input, the steadier figure on a busy machine). FullRedrawFloor is the
// least a full redraw can cost: one fill of a plot-sized buffer and its copy
// to the window, timed the same way.
//
// The main cases run once more at a device pixel ratio of 2 on a 1920 x 1080
// logical window ("@2x"): offscreen, the program is given a second screen of
// that ratio beside the first, and those windows open there.
//
// Offscreen by default. With QT_QPA_PLATFORM=xcb and an X server with a
// window manager, the window is shown maximised and only the size that
// matches the screen runs; the times then include the server taking the
// pixels (see README).
#include "app/qt/CMainFrame.h"
#include "bench/qt/BenchApplication.h"
#include "bench/qt/PaintLatency.h"
#include "core/CSGEDoc.h"
#include "dialogs/ModifyDialog.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogUnits.h"
#include "gui/DialogWindow.h"
#include "view/qt/CSGEView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using mrv::CSGEView;
using mrv::ViewNavigator;
using mrv::bench::PaintWatch;
using mrv::bench::TimeToPaint;

constexpr uint32_t kSamples = 262144;
constexpr int kWarmUp = 5;
constexpr int kRounds = 150;

bool Offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The device pixel ratio the benchmark being run asks for.
double& WantedRatio() {
    static double ratio = 1.0;
    return ratio;
}

// Offscreen, unless the caller chose a platform: a first screen as the
// platform gives one and a second at twice the resolution to its right.
void UseScreensOfBothRatios() {
    if (std::getenv("QT_QPA_PLATFORM") != nullptr) {
        return;
    }
    char path[] = "/tmp/mrv-bench-screens-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return;
    }
    const std::string json =
        R"({"screens": [)"
        R"({"name": "one", "x": 0, "y": 0, "width": 3840, "height": 2160, "dpr": 1},)"
        R"({"name": "two", "x": 3840, "y": 0, "width": 3840, "height": 2160, "dpr": 2}]})";
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    if (written) {
        setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + path).c_str(), 1);
    }
}

QScreen* ScreenOfRatio(double ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) {
            return screen;
        }
    }
    return nullptr;
}

void FillNoisy(double* s) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> noise(-1.5, 1.5);
    for (uint32_t i = 0; i < kSamples; ++i) {
        s[i] = 7.0 * std::sin(i * 0.00012) + 2.0 * std::sin(i * 0.013) + noise(random);
    }
}

// The main window at one size with the waveform in it, kept between the
// interactions of that size.
struct Window {
    std::unique_ptr<mrv::CSGEDoc> doc = mrv::CSGEDoc::Create();
    std::unique_ptr<mrv::CMainFrame> frame;
    QSize size;

    double ratio = 1.0;

    Window(QSize wanted, double wantedRatio, QScreen* screen) : size(wanted), ratio(wantedRatio) {
        doc->NewWaveform(100, kSamples);
        FillNoisy(doc->Samples());
        frame = std::make_unique<mrv::CMainFrame>(*doc);
        if (Offscreen()) {
            if (screen != nullptr) {
                frame->setScreen(screen);
                frame->move(screen->geometry().topLeft());
            }
            frame->resize(wanted);
            frame->show();
        } else {
            frame->showMaximized();
        }
        Settle();
    }
    CSGEView& View() { return frame->View(); }
    ViewNavigator& Nav() { return View().Navigator(); }
    void Settle() {
        QElapsedTimer clock;
        clock.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        } while ((View().RelayoutPending() ||
                  View().size() != View().BackBuffer().deviceIndependentSize().toSize() ||
                  clock.elapsed() < 300) &&
                 clock.elapsed() < 5000);
    }
    // Zoom level `level`, the window centred on the cursor in its middle.
    void Prepare(uint32_t level) {
        Nav().ResetView();
        for (uint32_t i = 0; i < level; ++i) {
            Nav().RunCommand(mrv::viewcmd::kZoomIn);
        }
        Nav().MoveCursor(kSamples / 2);
        Nav().RecentreOnCursor();
        Settle();
    }
    QPoint PlotPoint(double share) {
        const mrv::Rect plot = View().Layout().plotArea;
        return {plot.left + static_cast<int>(share * plot.Width()), (plot.top + plot.bottom) / 2};
    }
    int CursorX() {
        return mrv::IndexToX(View().Layout().plotArea, Nav().Window(), Nav().CursorIndex());
    }
};

// The window of the size last asked for. It is left to the end of the
// process: destroyed from an exit handler, a window may outlive the pieces of
// Qt it needs (the accessibility bridge under X).
Window*& Current() {
    static Window* window = nullptr;
    return window;
}

// The window of the benchmark's size; null (and the benchmark skipped) when
// a real screen of another size is in use.
Window* WindowFor(benchmark::State& state) {
    UseScreensOfBothRatios();
    mrv::bench::EnsureApplication();
    const QSize wanted(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const double ratio = WantedRatio();
    if (!Offscreen() && (QGuiApplication::primaryScreen()->size() != wanted || ratio != 1.0)) {
        state.SkipWithError("the screen has another size or ratio");
        return nullptr;
    }
    QScreen* screen = ratio == 1.0 ? nullptr : ScreenOfRatio(ratio);
    if (ratio != 1.0 && screen == nullptr) {
        state.SkipWithError("no screen of that device pixel ratio");
        return nullptr;
    }
    // The application object made on first use would be destroyed at exit
    // after pieces of Qt it needs, taking the windows with it (a crash on the
    // offscreen platform as under X); the results are out by then, so the
    // process ends there.
    static const bool endAtExit = std::atexit([] {
                                      std::fflush(nullptr);
                                      std::_Exit(0);
                                  }) == 0;
    (void)endAtExit;
    Window*& w = Current();
    if (w == nullptr || w->size != wanted || w->ratio != ratio) {
        delete w;
        w = new Window(wanted, ratio, screen);
    }
    if (w->View().BackBuffer().devicePixelRatio() != ratio) {
        state.SkipWithError("the window was not drawn at the screen's ratio");
        return nullptr;
    }
    state.counters["ratio"] = ratio;
    return w;
}

// The window of the benchmark's size at zoom level `level` about the
// middle of the waveform; null when the benchmark is skipped.
Window* PreparedWindow(benchmark::State& state, uint32_t level) {
    Window* w = WindowFor(state);
    if (w != nullptr) {
        w->Prepare(level);
    }
    return w;
}

// Runs `one` (which posts the input of round i and returns its latency)
// for the warm-up and the measured rounds, and reports the figures.
template <typename One> void Measure(benchmark::State& state, One one) {
    for (int i = 0; i < kWarmUp; ++i) {
        one(i);
    }
    std::vector<double> ms;
    int round = kWarmUp;
    for (auto _ : state) {
        const double t = one(round++);
        if (t < 0) {
            state.SkipWithError("no paint followed the input");
            return;
        }
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    const mrv::bench::LatencyFigures f = mrv::bench::Summarise(ms);
    state.counters["p50_ms"] = f.p50;
    state.counters["p95_ms"] = f.p95;
    state.counters["max_ms"] = f.max;
}

void PostWheel(QWidget& target, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::postEvent(&target,
                                new QWheelEvent(QPointF(at), QPointF(target.mapToGlobal(at)),
                                                QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                                                modifiers, Qt::NoScrollPhase, false));
}

void PostKey(QWidget& target, int key) {
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void PostMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QCoreApplication::postEvent(&target,
                                new QMouseEvent(type, QPointF(at), QPointF(target.mapToGlobal(at)),
                                                button, held, Qt::NoModifier));
}

void BM_WheelZoom(benchmark::State& state) {
    Window* w = PreparedWindow(state, 2);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    const QPoint at = w->PlotPoint(0.4);
    Measure(state, [&](int i) {
        return TimeToPaint(watch,
                           [&] { PostWheel(w->View(), at, i % 2 == 0 ? 1 : -1, Qt::NoModifier); });
    });
}

// Three notches arriving together, as a fast turn of the wheel delivers them.
void BM_WheelZoomBurst(benchmark::State& state) {
    Window* w = PreparedWindow(state, 2);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    const QPoint at = w->PlotPoint(0.4);
    Measure(state, [&](int i) {
        return TimeToPaint(watch, [&] {
            for (int k = 0; k < 3; ++k) {
                PostWheel(w->View(), at, i % 2 == 0 ? 1 : -1, Qt::NoModifier);
            }
        });
    });
}

void BM_ShiftWheelScroll(benchmark::State& state) {
    Window* w = PreparedWindow(state, 3);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    const QPoint at = w->PlotPoint(0.5);
    Measure(state, [&](int i) {
        return TimeToPaint(
            watch, [&] { PostWheel(w->View(), at, i % 2 == 0 ? -1 : 1, Qt::ShiftModifier); });
    });
}

void BM_ArrowKeys(benchmark::State& state) {
    Window* w = PreparedWindow(state, 3);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    Measure(state, [&](int i) {
        return TimeToPaint(watch,
                           [&] { PostKey(w->View(), i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left); });
    });
}

void BM_PageKeys(benchmark::State& state) {
    Window* w = PreparedWindow(state, 3);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    Measure(state, [&](int i) {
        return TimeToPaint(
            watch, [&] { PostKey(w->View(), i % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp); });
    });
}

// The cursor grabbed and dragged across the plot and back, 9 columns a move.
void BM_CursorDrag(benchmark::State& state) {
    Window* w = PreparedWindow(state, 3);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    const mrv::Rect plot = w->View().Layout().plotArea;
    const int y = (plot.top + plot.bottom) / 2;
    int x = w->CursorX();
    PostMouse(w->View(), QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (!w->View().DragTimerActive()) {
        state.SkipWithError("the cursor was not grabbed");
        return;
    }
    int step = 9;
    Measure(state, [&](int) {
        if (x + step > plot.right - 10 || x + step < plot.left + 10) {
            step = -step;
        }
        x += step;
        return TimeToPaint(watch, [&] {
            PostMouse(w->View(), QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::LeftButton);
        });
    });
    PostMouse(w->View(), QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The time mark put at the cursor by a double click on the cursor's marker
// and taken away by a double click on its own.
void BM_TimeMarkSetAndDelete(benchmark::State& state) {
    Window* w = PreparedWindow(state, 3);
    if (w == nullptr) {
        return;
    }
    PaintWatch watch(w->View());
    const mrv::PlotLayout& layout = w->View().Layout();
    Measure(state, [&](int) {
        const int x = w->CursorX();
        const bool set = !w->Nav().TimeMarkSet();
        const mrv::Rect strip = set ? layout.cursorStrip : layout.timeMarkStrip;
        const QPoint at(x, (strip.top + strip.bottom) / 2);
        return TimeToPaint(watch, [&] {
            PostMouse(w->View(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            PostMouse(w->View(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        });
    });
}

// A pen stroke across the preview of the modification dialog holding a copy
// of the whole waveform, one move every 7 pixels.
void BM_ModifyStroke(benchmark::State& state) {
    Window* w = WindowFor(state);
    if (w == nullptr) {
        return;
    }
    mrv::QtShapeDialogRunner runner(w->frame.get());
    w->doc->SetShapeDialogRunner(&runner);
    bool ran = false;
    mrv::SetShapeWindowHook([&](mrv::DialogWindow& d) {
        ran = true;
        auto choose = [&](int32_t id, int index) {
            qobject_cast<QComboBox*>(d.ControlWidget(id))->setCurrentIndex(index);
        };
        auto type = [&](int32_t id, const char* text) {
            auto* edit = qobject_cast<QLineEdit*>(d.ControlWidget(id));
            edit->clear();
            edit->insert(QString::fromUtf8(text));
        };
        choose(mrv::ModifyDialog::kIdCopyStartUnit, 1);
        type(mrv::ModifyDialog::kIdCopyStart, "0");
        choose(mrv::ShapeDialog::kIdPeriodUnit, 1);
        type(mrv::ShapeDialog::kIdPeriod, "26214.4");
        qobject_cast<QAbstractButton*>(d.ControlWidget(mrv::ModifyDialog::kIdCopy))->click();
        QCoreApplication::processEvents();

        const mrv::DialogUnits units(d.font());
        const QRect inner = units.ToPixels(163, 48, 303, 209).adjusted(1, 1, -1, -1);
        QWidget* canvas = d.childAt(inner.center());
        if (canvas == nullptr) {
            state.SkipWithError("no preview");
            d.reject();
            return;
        }
        PaintWatch watch(*canvas);
        auto local = [&](int x, int y) { return canvas->mapFrom(&d, QPoint(x, y)); };
        int x = inner.left() + 5;
        int step = 7;
        PostMouse(*canvas, QEvent::MouseButtonPress, local(x, inner.top() + 20), Qt::LeftButton,
                  Qt::LeftButton);
        Measure(state, [&](int i) {
            if (x + step > inner.right() - 5 || x + step < inner.left() + 5) {
                step = -step;
            }
            x += step;
            const int y = inner.top() + 20 + (i * 37) % (inner.height() - 40);
            return TimeToPaint(watch, [&] {
                PostMouse(*canvas, QEvent::MouseMove, local(x, y), Qt::NoButton, Qt::LeftButton);
            });
        });
        PostMouse(*canvas, QEvent::MouseButtonRelease, local(x, inner.top() + 20), Qt::LeftButton,
                  Qt::NoButton);
        QCoreApplication::processEvents();
        d.reject();
    });
    uint32_t start = 0;
    uint32_t end = 0;
    w->doc->RunShapeDialog(mrv::ShapeDialogKind::Modify, 0, start, end);
    mrv::SetShapeWindowHook(nullptr);
    w->doc->SetShapeDialogRunner(nullptr);
    if (!ran) {
        state.SkipWithError("the dialog did not open");
    }
}

// The floor of a full redraw through a back buffer: an event that fills a
// buffer of the plot's size with one colour and asks for a repaint, which
// copies the whole buffer to the window. Every pixel written once and copied
// once, the least any full redraw does.
class FloorWidget : public QWidget {
public:
    // A buffer of the screen's pixels at ratio, as the view keeps.
    FloorWidget(QSize size, double ratio)
        : buffer_(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                        static_cast<int>(std::ceil(size.height() * ratio))),
                  QImage::Format_RGB32) {
        buffer_.setDevicePixelRatio(ratio);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            grey_ = grey_ == 200 ? 120 : 200;
            buffer_.fill(QColor(grey_, grey_, grey_));
            update();
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), buffer_);
    }

private:
    QImage buffer_;
    int grey_ = 120;
};

void BM_FullRedrawFloor(benchmark::State& state) {
    Window* w = WindowFor(state);
    if (w == nullptr) {
        return;
    }
    FloorWidget floor(w->View().size(), w->ratio);
    if (QScreen* screen = ScreenOfRatio(w->ratio); screen != nullptr && w->ratio != 1.0) {
        floor.setScreen(screen);
        floor.move(screen->geometry().topLeft());
    }
    floor.show();
    QApplication::processEvents();
    PaintWatch watch(floor);
    Measure(state, [&](int) {
        return TimeToPaint(watch,
                           [&] { QCoreApplication::postEvent(&floor, new QEvent(QEvent::User)); });
    });
}

// Every interaction at one size before the next size, so that each size's
// window is made once.
const bool kRegistered = [] {
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> interactions[] = {
        {"WheelZoom", BM_WheelZoom},
        {"WheelZoomBurst", BM_WheelZoomBurst},
        {"ShiftWheelScroll", BM_ShiftWheelScroll},
        {"ArrowKeys", BM_ArrowKeys},
        {"PageKeys", BM_PageKeys},
        {"CursorDrag", BM_CursorDrag},
        {"TimeMarkSetAndDelete", BM_TimeMarkSetAndDelete},
        {"ModifyStroke", BM_ModifyStroke},
        {"FullRedrawFloor", BM_FullRedrawFloor},
    };
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        for (const auto& [name, function] : interactions) {
            benchmark::RegisterBenchmark(name,
                                         [function](benchmark::State& state) {
                                             WantedRatio() = 1.0;
                                             function(state);
                                         })
                ->Args({size.width(), size.height()})
                ->Iterations(kRounds)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    // The same on a screen of twice the resolution.
    for (const auto& [name, function] : interactions) {
        benchmark::RegisterBenchmark((std::string(name) + "@2x").c_str(),
                                     [function](benchmark::State& state) {
                                         WantedRatio() = 2.0;
                                         function(state);
                                     })
            ->Args({1920, 1080})
            ->Iterations(kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
