// How soon mrv-tool's commands that read a file are done: "mrv-tool info
// FILE" and "mrv-tool export-csv FILE" on a full 262144-sample waveform,
// beside a C++ program that only opens and reads the same file, each started
// as a new process and alternated in one loop; the medians of their wall
// times and their ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SideBySideTiming.h"
#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct WaveFile {
    fs::path folder = fs::temp_directory_path() / ("mrv-tool-bench-" + std::to_string(getpid()));
    fs::path wave = folder / "full.mrv";
    bool ok = false;

    WaveFile() {
        fs::create_directories(folder);
        mrv::FileHeaderInfo header;
        header.sampleCount = mrv::kMaxSamples;
        header.samplingTicks = 1;
        header.totalTime = 100LL * mrv::kMaxSamples;
        std::vector<double> samples(mrv::kMaxSamples);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<double>(i % 2000) / 100.0 - 10.0;
        }
        std::string message;
        ok = mrv::WriteWaveformFile(wave.string(), header, samples, mrv::InitialDialogSettings(),
                                    message);
    }
    ~WaveFile() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Runs the program with its output thrown away; its wall time in seconds, or
// a negative value when it did not exit with 0.
double TimeRun(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        return -1.0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void BM_ToolStartVsReadFloor(benchmark::State& state) {
    const WaveFile file;
    if (!file.ok) {
        state.SkipWithError("the waveform file could not be written");
        return;
    }
    const std::string wave = file.wave.string();
    const std::vector<std::vector<std::string>> commands = {
        {MRV_READ_FLOOR_PROGRAM, wave},
        {MRV_TOOL_PROGRAM, "info", wave},
        {MRV_TOOL_PROGRAM, "export-csv", wave},
    };
    std::vector<std::vector<double>> times(commands.size());
    for (auto _ : state) {
        for (size_t k = 0; k < commands.size(); ++k) {
            const double seconds = TimeRun(commands[k]);
            if (seconds < 0) {
                state.SkipWithError(("failed: " + commands[k][0]).c_str());
                return;
            }
            times[k].push_back(seconds);
        }
    }
    using mrv::bench::Median;
    const double floor = Median(times[0]);
    state.counters["read_floor_ms"] = floor * 1e3;
    state.counters["info_ms"] = Median(times[1]) * 1e3;
    state.counters["info_of_floor"] = floor > 0 ? Median(times[1]) / floor : 0.0;
    state.counters["export_csv_ms"] = Median(times[2]) * 1e3;
    state.counters["export_csv_of_floor"] = floor > 0 ? Median(times[2]) / floor : 0.0;
}
BENCHMARK(BM_ToolStartVsReadFloor)->Iterations(201)->Unit(benchmark::kMillisecond);

} // namespace
