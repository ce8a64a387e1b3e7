// The formula over 262144 samples on the threads it picks, beside the same
// formula held to the calling thread and the pool told to take every core,
// alternated in one loop. With the
// argument 1 the benchmark first starts (cores - 2) processes that do nothing
// but compute, as a busy desktop has; with 0 it runs on whatever else the
// machine has. Both are timed by the wall clock and by the process's CPU time
// over all its threads, and a plain loop runs after each: the loop after the
// threaded formula must not be slower than the loop after the single one (a
// pool that spins after its work would take the loop's core).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "bench/SideBySideTiming.h"
#include "formula/BlockPool.h"
#include "formula/FormulaSyntax.h"

namespace {

constexpr uint32_t kSamples = 262144;
constexpr uint32_t kDt = 100;
const char* const kExpression = "2*sin(2*pi*1k*t)*exp(-t/2m)";

using mrv::bench::ProcessSeconds;
using mrv::bench::WallSeconds;

// Processes that keep a core each busy until they are killed, or their
// parent dies.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        for (int k = 0; k < count; ++k) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile double x = 1.0;
                for (;;) {
                    x = x * 1.0000001 + 1e-9;
                }
            }
            if (pid > 0) {
                pids.push_back(pid);
            }
        }
        // Let the scheduler spread them before anything is timed.
        usleep(200000);
    }
    ~BusyProcesses() {
        for (pid_t pid : pids) {
            kill(pid, SIGKILL);
        }
        for (pid_t pid : pids) {
            waitpid(pid, nullptr, 0);
        }
    }
    int Count() const { return static_cast<int>(pids.size()); }

private:
    std::vector<pid_t> pids;
};

// A loop of the same kind of work that uses no formula, timed after each.
double PlainLoop(std::vector<double>& out) {
    const double w = WallSeconds();
    for (uint32_t k = 0; k < kSamples; ++k) {
        const double t = static_cast<double>(uint64_t{k} * kDt) / 1e9;
        out[k] = std::sqrt(t + 1.0) * 0.5 + t * t;
    }
    benchmark::DoNotOptimize(out.data());
    return WallSeconds() - w;
}

struct Timing {
    std::vector<double> wall, cpu, after;
};

bool TimeFormula(int32_t mostThreads, std::vector<double>& results, std::vector<double>& plain,
                 Timing& timing) {
    mrv::FormulaInputs inputs;
    inputs.count = kSamples;
    inputs.dt = kDt;
    inputs.period = int64_t{kDt} * kSamples;
    inputs.mostThreads = mostThreads;
    mrv::FormulaSyntax syntax;
    const double w = WallSeconds();
    const double c = ProcessSeconds();
    const bool ok = mrv::EvaluateFormula(kExpression, inputs, results.data(), syntax);
    timing.cpu.push_back(ProcessSeconds() - c);
    timing.wall.push_back(WallSeconds() - w);
    benchmark::DoNotOptimize(results.data());
    timing.after.push_back(PlainLoop(plain));
    return ok;
}

void BM_FormulaUnderLoad(benchmark::State& state) {
    const bool loaded = state.range(0) != 0;
    const int cores = mrv::UsableCores();
    BusyProcesses busy(loaded ? std::max(cores - 2, 0) : 0);
    std::vector<double> results(kSamples);
    std::vector<double> plain(kSamples);
    Timing pooled, single, every;
    for (auto _ : state) {
        if (!TimeFormula(0, results, plain, pooled) || !TimeFormula(1, results, plain, single) ||
            !TimeFormula(cores, results, plain, every)) {
            state.SkipWithError("the formula did not evaluate");
            return;
        }
    }
    using mrv::bench::Median;
    const double pw = Median(pooled.wall);
    const double sw = Median(single.wall);
    const double pc = Median(pooled.cpu);
    const double sc = Median(single.cpu);
    const double pa = Median(pooled.after);
    const double sa = Median(single.after);
    state.counters["cores"] = cores;
    state.counters["busy_processes"] = busy.Count();
    state.counters["formula_ms"] = pw * 1e3;
    state.counters["one_thread_ms"] = sw * 1e3;
    state.counters["ratio"] = sw > 0 ? pw / sw : 0.0;
    state.counters["formula_cpu_ms"] = pc * 1e3;
    state.counters["one_thread_cpu_ms"] = sc * 1e3;
    state.counters["cpu_ratio"] = sc > 0 ? pc / sc : 0.0;
    state.counters["loop_after_ms"] = pa * 1e3;
    state.counters["loop_after_one_thread_ms"] = sa * 1e3;
    state.counters["loop_after_ratio"] = sa > 0 ? pa / sa : 0.0;
    // The pool told to take every core, idle or not: what it gains when they are idle.
    state.counters["every_core_ms"] = Median(every.wall) * 1e3;
    state.counters["every_core_ratio"] = sw > 0 ? Median(every.wall) / sw : 0.0;
    state.counters["every_core_cpu_ratio"] = sc > 0 ? Median(every.cpu) / sc : 0.0;
}
BENCHMARK(BM_FormulaUnderLoad)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(61)
    ->Unit(benchmark::kMillisecond);

} // namespace
