#pragma once
// Runs the output check for a window that follows every edit. A check that
// took longer than kForegroundLimit runs the next time on a worker thread,
// so that typing in a dialog never waits for it; a short one runs at once.
//
// Threads: construct, Check(), Take() and destroy on the window's thread.
// `resultReady` runs on the worker thread when a background result waits;
// it must only wake the window's thread, which then calls Take(). The worker
// sleeps on a condition variable while there is nothing to check.
#include "output/OutputCheck.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mrv {

class OutputCheckRunner {
public:
    static constexpr std::chrono::microseconds kForegroundLimit{4000};
    // What a check's duration is measured with; tests pass a clock they step.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit OutputCheckRunner(std::function<void()> resultReady,
                               Clock clock = &std::chrono::steady_clock::now);
    ~OutputCheckRunner();
    OutputCheckRunner(const OutputCheckRunner&) = delete;
    OutputCheckRunner& operator=(const OutputCheckRunner&) = delete;

    // Checks these samples (copied); true when the result is ready for Take()
    // now, false when it comes later from the worker. A newer request
    // replaces one that has not started.
    bool Check(std::vector<double> samples, const OutputCheckInput& settings);
    // The newest finished result, if one is waiting.
    bool Take(OutputCheckResult& result);
    // Whether the next check runs on the worker.
    bool InBackground() const { return background_; }

private:
    struct Request {
        std::vector<double> samples;
        OutputCheckInput input;
        uint64_t number = 0;
    };
    void Run(Request& request, OutputCheckResult& result);
    // With the lock held: keeps the result unless a newer one is kept.
    bool Store(uint64_t number, OutputCheckResult& result);
    void WorkerLoop();

    std::function<void()> resultReady_;
    Clock clock_;
    bool background_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool requestWaiting_ = false;
    Request request_;
    bool resultWaiting_ = false;
    OutputCheckResult result_;
    uint64_t requested_ = 0; // numbers the requests
    uint64_t stored_ = 0;    // the number of the request result_ answers
    std::chrono::microseconds lastDuration_{0};
    std::thread worker_; // last: started once everything it uses exists
};

} // namespace mrv
