#include "output/OutputCheckRunner.h"

#include <gtest/gtest.h>

#include <atomic>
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

// A clock that moves by `step` at every reading, so that a check "takes"
// exactly that long however busy the machine is.
struct SteppedClock {
    std::atomic<int64_t> step{0};
    std::atomic<int64_t> now{0};
    OutputCheckRunner::Clock Function() {
        return [this] {
            return std::chrono::steady_clock::time_point(std::chrono::microseconds(now += step));
        };
    }
};

TEST(OutputCheckRunner, ShortChecksAnswerAtOnceLongOnesFromTheWorker) {
    Wakeups wakeups;
    SteppedClock clock;
    OutputCheckRunner runner([&] { wakeups.Wake(); }, clock.Function());
    OutputCheckInput settings;
    OutputCheckResult result;

    ASSERT_TRUE(runner.Check({1.0, 20.0, 1.0}, settings));
    ASSERT_TRUE(runner.Take(result));
    EXPECT_EQ(result.high.count, 1u);
    EXPECT_FALSE(runner.Take(result)); // taken once

    // A check that took longer than the limit sends the next one to the worker.
    clock.step = OutputCheckRunner::kForegroundLimit.count() + 1;
    ASSERT_TRUE(runner.Check({30.0, 30.0}, settings));
    ASSERT_TRUE(runner.Take(result));
    clock.step = 0;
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
