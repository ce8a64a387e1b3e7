/*
 * Runs posted jobs one at a time on a single thread and queues their completions for the owner,
 * who collects them through DeliverResults. Both queues and the stop flag share one mutex, which
 * is released before a posted function runs, so a job or completion can itself post or report.
 * Once the stop flag is set, both queues refuse new entries, and only then is the thread joined.
 */
#include "device/DeviceWorker.h"

#include <utility>

namespace mrv {

// The thread member is declared last, so the mutex, queues and flags exist before Run first
// touches them.
DeviceWorker::DeviceWorker(std::function<void()> resultsWaiting)
    : resultsWaiting_(std::move(resultsWaiting)), thread_([this] { Run(); }) {}

DeviceWorker::~DeviceWorker() {
    Stop();
}

void DeviceWorker::Post(std::function<void()> work, std::function<void()> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        jobs_.push_back(Job{std::move(work), std::move(done)});
    }
    wake_.notify_one();
}

void DeviceWorker::Report(std::function<void()> update) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        results_.push_back(std::move(update));
    }
    resultsWaiting_();
}

void DeviceWorker::DeliverResults() {
    // A completion may show a modal box whose event loop wakes us again;
    // the outer call goes on with what arrives meanwhile, so results keep
    // their order.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    for (;;) {
        // Taking the whole queue leaves it empty for arrivals during the callbacks; the next round
        // picks those up, until one finds nothing.
        std::deque<std::function<void()>> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            arrived.swap(results_);
        }
        if (arrived.empty()) {
            break;
        }
        for (auto& result : arrived) {
            // A completion may close the window, and with it this worker.
            if (Stopping()) {
                delivering_ = false;
                return;
            }
            result();
        }
    }
    delivering_ = false;
}

bool DeviceWorker::Stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void DeviceWorker::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    // The destructor repeats an explicit Stop; the second time the thread is already joined and
    // this is skipped.
    if (thread_.joinable()) {
        thread_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    results_.clear();
}

void DeviceWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.work();
        Report(std::move(job.done));
    }
}

} // namespace mrv
