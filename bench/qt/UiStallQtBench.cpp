// How long the user-interface thread goes without running its event loop
// while the output window polls a unit that never answers: a 10 ms timer
// ticks on the UI thread for 10 s and the longest gap between two ticks is
// reported. A responsive window keeps that gap near the tick period.
#include "bench/qt/BenchApplication.h"
#include "device/D2xxLibrary.h"
#include "device/qt/COutputDlg.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kTickMs = 10;
constexpr int kRunMs = 10000;
// A gap longer than this is a stall a user notices.
constexpr int64_t kStallMs = 50;

void BM_UiGapWhileUnitSilent(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    char pattern[] = "/tmp/mrv-stall-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern;
    // Every read waits out the whole read time-out, as a unit that has
    // stopped answering makes it.
    std::ofstream(dir + "/sim.conf")
        << "simulate_timeouts = 1\n[device]\nserial = STALL001\nno_reply_after = 0\n";
    setenv("MORAV72_SIM_CONFIG", (dir + "/sim.conf").c_str(), 1);
    mrv::SetD2xxLibraryPath(MRV_SIM_LIBRARY);
    if (!mrv::LoadD2xxLibrary()) {
        state.SkipWithError(mrv::D2xxLoadError().c_str());
        return;
    }
    std::vector<double> samples(1000, 1.0);
    mrv::OutputWindowContext context;
    context.serialNumber = "STALL001";
    context.documentTitle = "stall.mrv";
    context.hasWaveform = true;
    context.sampleCount = static_cast<uint32_t>(samples.size());
    context.samplingTicks = 10;
    context.samples = samples.data();

    int64_t longest = 0;
    int64_t longestAt = 0; // when the longest gap ended, from the loop's start
    // From the first tick after the window is up: the waits on the unit
    // alone, without the window's creation and first paint.
    int64_t longestOpen = 0;
    int64_t stalls = 0;
    for (auto _ : state) {
        mrv::COutputDlg window(context);
        QElapsedTimer clock;
        int64_t last = 0; // the loop's start counts as a tick
        int64_t openedAt = -1;
        QTimer tick;
        tick.setInterval(kTickMs);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const int64_t now = clock.elapsed();
            const int64_t gap = now - last;
            if (gap > longest) {
                longest = gap;
                longestAt = now;
            }
            if (openedAt >= 0 && last >= openedAt) {
                longestOpen = std::max(longestOpen, gap);
            }
            stalls += gap > kStallMs ? 1 : 0;
            last = now;
        });
        QEventLoop loop;
        // The window opens inside the measured loop, so a blocking open counts too.
        QTimer::singleShot(0, [&] {
            if (window.Open()) {
                window.show();
            }
            openedAt = clock.elapsed();
        });
        QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
        clock.start();
        tick.start();
        loop.exec();
        tick.stop();
        window.StopTimer();
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["longest_gap_end_ms"] = static_cast<double>(longestAt);
    state.counters["longest_gap_open_ms"] = static_cast<double>(longestOpen);
    state.counters["stalls_over_50ms"] = static_cast<double>(stalls);
    mrv::UnloadD2xxLibrary();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UiGapWhileUnitSilent)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
