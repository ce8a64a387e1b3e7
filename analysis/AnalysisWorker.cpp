/*
 * Passes jobs to a single thread through a one-place slot, pending_. That slot, the ticket counter
 * and the stop flag are touched only under lock_, while the analysis and the callback run outside
 * it, so Submit does not wait for them.
 */
#include "analysis/AnalysisWorker.h"

namespace mrv {

// thread_ is declared last, so the lock, the condition and the flags exist before Run can use
// them.
AnalysisWorker::AnalysisWorker(ResultCallback onResult)
    : onResult_(std::move(onResult)), thread_([this] { Run(); }) {}

AnalysisWorker::~AnalysisWorker() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

uint64_t AnalysisWorker::Submit(AnalysisJob job) {
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        pending_ = std::move(job);
        ticket = ++nextTicket_;
    }
    wake_.notify_one();
    return ticket;
}

void AnalysisWorker::Run() {
    WaveformAnalyser analyser;
    for (;;) {
        AnalysisJob job;
        uint64_t ticket = 0;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || pending_.has_value(); });
            // Stopping is tested first, so a job still waiting at destruction is dropped.
            if (stopping_) {
                return;
            }
            job = std::move(*pending_);
            pending_.reset();
            // Submit sets job and ticket under the same lock, so the newest ticket belongs to the
            // job just taken.
            ticket = nextTicket_;
        }
        WaveformAnalysisRequest request;
        request.samples = job.samples;
        request.samplingSeconds = job.samplingSeconds;
        request.stretch = job.stretch;
        request.stretchWindow = job.stretchWindow;
        onResult_(ticket, analyser.Analyse(request));
    }
}

} // namespace mrv
