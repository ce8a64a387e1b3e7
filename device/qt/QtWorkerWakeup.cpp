#include "device/qt/QtWorkerWakeup.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace mrv {

QtWorkerWakeup::QtWorkerWakeup(std::function<void()> arrived) : arrived_(std::move(arrived)) {
    fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &QtWorkerWakeup::Drain);
    } else {
        // No descriptor to spare: look for results a few times a frame instead.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { arrived_(); });
        timer->start(15);
    }
}

QtWorkerWakeup::~QtWorkerWakeup() {
    delete notifier_;
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::function<void()> QtWorkerWakeup::Waker() const {
    const int fd = fd_;
    return [fd] {
        if (fd < 0) {
            return;
        }
        const uint64_t one = 1;
        // A full counter already wakes the reader; nothing else can fail.
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    };
}

void QtWorkerWakeup::Drain() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd_, &count, sizeof count);
    if (arrived_) {
        arrived_();
    }
}

} // namespace mrv
