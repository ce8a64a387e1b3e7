#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace mrv {

// Wakes the thread that made it from a device worker: Waker() returns a
// function any thread may call, and `arrived` then runs on this object's
// thread as an ordinary event. Only a counter crosses between the threads
// (an eventfd), never a Qt object, so the worker touches no Qt state.
class QtWorkerWakeup : public QObject {
public:
    explicit QtWorkerWakeup(std::function<void()> arrived);
    ~QtWorkerWakeup() override;

    // Valid as long as this object; the worker must stop before it goes.
    std::function<void()> Waker() const;

private:
    void Drain();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> arrived_;
};

} // namespace mrv
