// Reading and writing a full 262144-sample waveform file, against copying the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"

namespace {

namespace fs = std::filesystem;

// Shared input of the benchmarks below: a private folder holding one full-length waveform file,
// with the header, samples and dialog settings it was written from, so that the write benchmark
// can write the same content again.
struct BenchFiles {
    fs::path folder;
    fs::path wave;
    mrv::FileHeaderInfo header;
    std::vector<double> samples = std::vector<double>(mrv::kMaxSamples);
    mrv::DialogSettings dialogs = mrv::InitialDialogSettings();

    BenchFiles() {
        // The process id in the name keeps two runs at the same time out of each other's files.
        folder = fs::temp_directory_path() / ("mrv-file-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        wave = folder / "full.mrv";
        header.sampleCount = mrv::kMaxSamples;
        header.samplingTicks = 1;
        header.totalTime = 100LL * mrv::kMaxSamples;
        for (size_t i = 0; i < samples.size(); ++i) {
            // A sawtooth in steps of 0.01 that repeats every 2000 samples: i = 0 gives -10.0, i =
            // 1999 gives 9.99, and i = 2000 is back at -10.0.
            samples[i] = static_cast<double>(i % 2000) / 100.0 - 10.0;
        }
        std::string message;
        // The read and copy benchmarks take this file as their source and all four take their byte
        // count from its size, so nothing can run without it.
        if (!mrv::WriteWaveformFile(wave.string(), header, samples, dialogs, message)) {
            std::abort();
        }
    }
    ~BenchFiles() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Built by the first benchmark that calls it, ahead of its timed loop, then shared by the others
// and removed at normal exit.
BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void BM_WriteWaveformFile(benchmark::State& state) {
    auto& f = Files();
    // A separate target leaves full.mrv untouched as the source for the other benchmarks.
    const auto target = (f.folder / "written.mrv").string();
    std::string message;
    for (auto _ : state) {
        if (!mrv::WriteWaveformFile(target, f.header, f.samples, f.dialogs, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(f.wave));
}
// Wall time counts the waits for the disk, which CPU time would miss.
BENCHMARK(BM_WriteWaveformFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadWaveformFile(benchmark::State& state) {
    auto& f = Files();
    // Allocated and zeroed once before the loop, so the timing leaves out the cost of fresh
    // memory.
    std::vector<double> samples(mrv::kMaxSamples);
    mrv::FileHeaderInfo header;
    mrv::DialogSettings dialogs{};
    std::string message;
    for (auto _ : state) {
        if (!mrv::ReadWaveformFile(f.wave.string(), mrv::CurrentFormatVersion, header, samples,
                                   dialogs, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(f.wave));
}
BENCHMARK(BM_ReadWaveformFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a plain copy of the same file costs (no flush, like cp), the yardstick for both above.
void BM_CopySameBytes(benchmark::State& state) {
    auto& f = Files();
    const auto target = f.folder / "copy.mrv";
    for (auto _ : state) {
        // From the second iteration on the target exists, and without overwrite_existing the copy
        // would throw.
        fs::copy_file(f.wave, target, fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(f.wave));
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy made durable, as a safe save must be: the fair yardstick for writing.
void BM_CopySameBytesAndFlush(benchmark::State& state) {
    auto& f = Files();
    const auto target = f.folder / "copy.mrv";
    for (auto _ : state) {
        fs::copy_file(f.wave, target, fs::copy_options::overwrite_existing);
        // fsync works on the file, not on the descriptor that wrote it, so reopening without
        // truncation is enough to flush what copy_file wrote.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(f.wave));
}
BENCHMARK(BM_CopySameBytesAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
