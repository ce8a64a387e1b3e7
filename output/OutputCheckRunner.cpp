/*
 * Runs each check on the caller's thread or on one worker, chosen by how long the last finished
 * check took, and keeps one result for Take(). Requests get rising numbers and only one can wait,
 * so a newer one overwrites it. The mutex guards what both threads touch but is not held while
 * CheckOutput runs.
 */
#include "output/OutputCheckRunner.h"

#include <utility>

namespace mrv {

OutputCheckRunner::OutputCheckRunner(std::function<void()> resultReady, Clock clock)
    : resultReady_(std::move(resultReady)), clock_(std::move(clock)),
      worker_([this] { WorkerLoop(); }) {}

OutputCheckRunner::~OutputCheckRunner() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A check already running is not interrupted; join() waits for it to end.
    worker_.join();
}

void OutputCheckRunner::Run(Request& request, OutputCheckResult& result) {
    // The span is set only here, where the request has come to rest, so that it views the
    // request's own samples and not what the caller's settings pointed at.
    request.input.samples = request.samples;
    const auto start = clock_();
    CheckOutput(request.input, result);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(clock_() - start);
    std::lock_guard<std::mutex> lock(mutex_);
    lastDuration_ = took;
}

bool OutputCheckRunner::Store(uint64_t number, OutputCheckResult& result) {
    // A foreground check can overtake one on the worker: once request 8 is stored, 7 is refused.
    if (number < stored_) {
        return false;
    }
    stored_ = number;
    result_ = std::move(result);
    resultWaiting_ = true;
    return true;
}

bool OutputCheckRunner::Check(std::vector<double> samples, const OutputCheckInput& settings) {
    Request request{std::move(samples), settings, 0};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        request.number = ++requested_;
        // The last duration serves as the estimate for this check: 4000 µs still runs here, 4001
        // µs goes to the worker.
        background_ = lastDuration_ > kForegroundLimit;
        if (background_) {
            request_ = std::move(request);
            requestWaiting_ = true;
        }
    }
    if (background_) {
        wake_.notify_all();
        return false;
    }
    OutputCheckResult result;
    Run(request, result);
    std::lock_guard<std::mutex> lock(mutex_);
    Store(request.number, result);
    requestWaiting_ = false; // an older background request is out of date
    return true;
}

bool OutputCheckRunner::Take(OutputCheckResult& result) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!resultWaiting_) {
        return false;
    }
    result = std::move(result_);
    resultWaiting_ = false;
    return true;
}

void OutputCheckRunner::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || requestWaiting_; });
        if (stopping_) {
            return;
        }
        Request request = std::move(request_);
        requestWaiting_ = false;
        lock.unlock();
        OutputCheckResult result;
        Run(request, result);
        lock.lock();
        // A newer request waiting, or answered already, makes this one stale.
        if (!requestWaiting_ && Store(request.number, result)) {
            // Unlocked, so the window's thread is not held up in Take() by the callback. A request
            // arriving meanwhile is not missed, as wait() tests its condition before sleeping.
            lock.unlock();
            resultReady_();
            lock.lock();
        }
    }
}

} // namespace mrv
