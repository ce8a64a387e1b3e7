// The analysis worker: the latest request wins, results come back with their ticket, and
// nothing is called after it is destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <vector>

#include "analysis/AnalysisInputs.h"

namespace mrv {
namespace {

// A whole number of cycles over 1000 samples of 1 µs puts the fundamental at that many kHz, so a
// result shows which job it came from.
AnalysisJob SineJob(double cycles) {
    AnalysisJob job;
    job.samples.resize(1000);
    for (size_t i = 0; i < job.samples.size(); ++i) {
        job.samples[i] = std::sin(2.0 * std::numbers::pi * cycles * static_cast<double>(i) / 1000);
    }
    job.samplingSeconds = 1e-6;
    job.stretch = {0, 1000, true};
    return job;
}

TEST(AnalysisWorkerTest, TheLastSubmittedJobIsTheLastResult) {
    // These outlive the worker's block because its callback reaches them by reference.
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::pair<uint64_t, double>> results;
    uint64_t last = 0;
    {
        AnalysisWorker worker([&](uint64_t ticket, WaveformAnalysis a) {
            std::lock_guard<std::mutex> hold(lock);
            results.emplace_back(ticket, a.samples.readouts.fundamentalHz);
            done.notify_all();
        });
        for (int cycles = 1; cycles <= 20; ++cycles) {
            last = worker.Submit(SineJob(cycles));
        }
        // Declared after the worker, this lock is released before the worker is destroyed, so a
        // callback waiting for it can still finish.
        std::unique_lock<std::mutex> hold(lock);
        // The time limit turns a lost result into a failure instead of a hang.
        ASSERT_TRUE(done.wait_for(hold, std::chrono::seconds(30), [&] {
            return !results.empty() && results.back().first == last;
        }));
    }
    // Tickets rise, jobs may be skipped, and the last one is the 20-cycle sine.
    EXPECT_LE(results.size(), 20u);
    // The worker is gone by now, so the results are read without the lock.
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_LT(results[i - 1].first, results[i].first);
    }
    EXPECT_EQ(last, 20u);
    EXPECT_NEAR(results.back().second, 20000.0, 1e-6);
}

// The mark at 100 lies before the cursor at 400, so the stretch must start at the mark and hold
// 400 - 100 = 300 samples.
TEST(AnalysisWorkerTest, InputsMakeTheJobOfTheirStretch) {
    std::vector<double> samples(500, 0.25);
    AnalysisInputs in;
    in.hasWaveform = true;
    in.sampleCount = 500;
    in.samplingTicks = 10; // 1 µs
    in.cursor = 400;
    in.markSet = true;
    in.mark = 100;
    in.stretchWindow = SpectrumWindow::FlatTop;
    const AnalysisJob job = MakeAnalysisJob(in, samples.data());
    EXPECT_EQ(job.samples.size(), 500u);
    EXPECT_EQ(job.samplingSeconds, 1e-6);
    EXPECT_EQ(job.stretch.first, 100u);
    EXPECT_EQ(job.stretch.count, 300u);
    EXPECT_EQ(job.stretchWindow, SpectrumWindow::FlatTop);
    AnalysisInputs moved = in;
    EXPECT_EQ(moved, in);
    // Moving the cursor by a single sample must already make the inputs compare unequal.
    moved.cursor = 401;
    EXPECT_NE(moved, in);
}

} // namespace
} // namespace mrv
