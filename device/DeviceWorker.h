#pragma once
// One unit's device calls on a thread of their own, so that a unit that is
// slow to answer never holds up the window. Jobs run one after another in
// the order they were posted; each job's completion, and anything a job
// reports on its way, is handed back to the owner's thread, which runs it
// when it calls DeliverResults().
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace mrv {

class DeviceWorker {
public:
    // `resultsWaiting` runs on the worker thread whenever something waits
    // for DeliverResults(); it must only wake the owner's thread.
    explicit DeviceWorker(std::function<void()> resultsWaiting);
    // Stop(): waits for the running job, drops the rest.
    ~DeviceWorker();
    DeviceWorker(const DeviceWorker&) = delete;
    DeviceWorker& operator=(const DeviceWorker&) = delete;

    // Owner's thread. `work` runs on the worker; `done` then runs on the
    // owner's thread at its next DeliverResults().
    void Post(std::function<void()> work, std::function<void()> done);

    // Worker thread, from inside a job: `update` runs on the owner's thread
    // at its next DeliverResults(), before the job's own `done`.
    void Report(std::function<void()> update);

    // Owner's thread: runs the completions and reports that have arrived,
    // in the order they arrived. A call from inside one of them (a modal
    // box's event loop) returns at once; the outer call runs what came.
    void DeliverResults();

    // Any thread: true from Stop() on. A long job reads it between device
    // calls and gives up, so that stopping waits for one call at most.
    bool Stopping() const;

    // Owner's thread: drops the jobs not yet started, waits for the running
    // one and drops every completion not yet delivered. Nothing runs on the
    // worker afterwards.
    void Stop();

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };
    void Run();

    std::function<void()> resultsWaiting_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<std::function<void()>> results_;
    bool stopping_ = false;
    bool delivering_ = false; // owner's thread only
    std::thread thread_;
};

} // namespace mrv
