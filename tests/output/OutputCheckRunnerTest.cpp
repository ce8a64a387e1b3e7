#include "output/OutputCheckRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace mrv::test {
namespace {

// The window's thread, woken by the runner's worker.
struct Wakeups {
    std::mutex mutex;
    std::condition_variable cv;
    int count = 0;
    void Wake() {
        std::lock_guard<std::mutex> lock(mutex);
        ++count;
        cv.notify_all();
    }
    bool WaitFor(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(30), [&] { return count >= n; });
    }
};

TEST(OutputCheckRunner, ShortChecksAnswerAtOnceLongOnesFromTheWorker) {
    Wakeups wakeups;
    OutputCheckRunner runner([&] { wakeups.Wake(); });
    OutputCheckInput settings;
    OutputCheckResult result;

    ASSERT_TRUE(runner.Check({1.0, 20.0, 1.0}, settings));
    ASSERT_TRUE(runner.Take(result));
    EXPECT_EQ(result.high.count, 1u);
    EXPECT_FALSE(runner.Take(result)); // taken once

    // Sixteen full waveforms take far more than 4 ms on any machine; the
    // check after such a one goes to the worker.
    std::vector<double> large(16u * kMaxSamples, 30.0);
    ASSERT_TRUE(runner.Check(large, settings));
    ASSERT_TRUE(runner.Take(result));
    ASSERT_FALSE(runner.Check({0.0}, settings));
    EXPECT_TRUE(runner.InBackground());
    ASSERT_TRUE(wakeups.WaitFor(1));
    ASSERT_TRUE(runner.Take(result));
    EXPECT_EQ(result.codes.size(), 1u);
    EXPECT_EQ(wakeups.count, 1);
    // The quick background check brings the next one back to the window.
    EXPECT_TRUE(runner.Check({2.0, 2.0}, settings));
    ASSERT_TRUE(runner.Take(result));
    EXPECT_EQ(result.codes.size(), 2u);
}

} // namespace
} // namespace mrv::test
