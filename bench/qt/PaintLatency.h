#pragma once
// Input-to-pixels timing: an input event is posted to a widget and the event
// loop runs until the paint that shows it has been drawn and handed to the
// window system (the backing store's flush follows the paint in the same
// pass of the loop). Under an X server the time also covers the server
// taking the new pixels: a round trip waits until it has done every request
// sent before.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace mrv::bench {

// Sees the paint events of one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool Painted() const { return painted_; }
    void Reset() { painted_ = false; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ = true;
        }
        return false;
    }

private:
    bool painted_ = false;
};

// Waits until the X server has handled every request sent so far. The
// platform plugin has loaded the connection library; it is looked up rather
// than linked so that the benchmark builds without its headers.
inline void SyncWithDisplay() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    using Cookie = unsigned int;
    using Request = Cookie (*)(void*);
    using Reply = void* (*)(void*, Cookie, void**);
    static void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    static auto request =
        library ? reinterpret_cast<Request>(dlsym(library, "xcb_get_input_focus")) : nullptr;
    static auto reply =
        library ? reinterpret_cast<Reply>(dlsym(library, "xcb_get_input_focus_reply")) : nullptr;
    if (request != nullptr && reply != nullptr) {
        std::free(reply(x11->connection(), request(x11->connection()), nullptr));
    }
}

// Milliseconds from post() to the end of the next paint of the watched
// widget; negative when no paint came within a second.
inline double TimeToPaint(PaintWatch& watch, const std::function<void()>& post) {
    watch.Reset();
    // Wakes the wait below when no event comes at all.
    QTimer guard;
    guard.start(100);
    QElapsedTimer clock;
    clock.start();
    post();
    while (!watch.Painted() && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!watch.Painted()) {
        return -1.0;
    }
    SyncWithDisplay();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

struct LatencyFigures {
    double p50 = 0.0;
    double p95 = 0.0;
    double max = 0.0;
};

// Nearest-rank percentiles.
inline LatencyFigures Summarise(std::vector<double> ms) {
    LatencyFigures f;
    if (ms.empty()) {
        return f;
    }
    std::sort(ms.begin(), ms.end());
    auto rank = [&](double p) {
        const auto i = static_cast<size_t>(p * static_cast<double>(ms.size()) + 0.999999);
        return ms[std::clamp<size_t>(i, 1, ms.size()) - 1];
    };
    f.p50 = rank(0.50);
    f.p95 = rank(0.95);
    f.max = ms.back();
    return f;
}

} // namespace mrv::bench
