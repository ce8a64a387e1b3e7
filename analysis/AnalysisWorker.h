#pragma once
// Runs waveform analyses on one thread of its own, so the window never waits.
//
// Submit (any thread, usually the UI's) hands over a copy of the samples and
// returns at once; a request still waiting is replaced, since only the
// latest waveform matters. The worker sleeps on a condition variable while
// there is nothing to do. The result callback runs on the worker thread with
// the request's ticket: the Qt side posts it to the UI thread and drops
// results whose ticket is not the latest. The destructor (owner's thread)
// stops the worker after the analysis in progress and joins it; no callback
// runs after it returns.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/WaveformAnalysis.h"

namespace mrv {

struct AnalysisJob {
    std::vector<double> samples; // the whole waveform
    double samplingSeconds = 0.0;
    AnalysisStretch stretch;
    SpectrumWindow stretchWindow = SpectrumWindow::Hann;
};

class AnalysisWorker {
public:
    using ResultCallback = std::function<void(uint64_t ticket, WaveformAnalysis result)>;

    explicit AnalysisWorker(ResultCallback onResult);
    ~AnalysisWorker();
    AnalysisWorker(const AnalysisWorker&) = delete;
    AnalysisWorker& operator=(const AnalysisWorker&) = delete;

    // Queues the job in place of any that has not started; its ticket.
    uint64_t Submit(AnalysisJob job);

private:
    void Run();

    ResultCallback onResult_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<AnalysisJob> pending_;
    uint64_t nextTicket_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace mrv
