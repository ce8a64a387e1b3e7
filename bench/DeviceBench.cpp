// Host-side cost of sending a full waveform: the conversion to codes and the
// transfer calls, with the simulated MORAV-72 standing in for the hardware.
#include "core/TimeValue.h"
#include "device/Calibration.h"
#include "device/D2xxLibrary.h"
#include "device/DeviceOperations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The amplitude is 11, so the peaks pass the ±10 that the line in BM_VoltsToCode spans: 11 *
// 204.75 + 2047.5 = 4299.75, above 4095.
std::vector<double> Sine() {
    std::vector<double> samples(mrv::kMaxSamples);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 11.0 * std::sin(static_cast<double>(i) * 0.0007);
    }
    return samples;
}

void BM_VoltsToCode(benchmark::State& state) {
    const std::vector<double> samples = Sine();
    std::vector<uint16_t> codes(mrv::kMaxSamples);
    // Slope and offset of a 12-bit scale over 20 V: -10 gives 0, 0 gives 2047.5 and 10 gives 4095.
    const mrv::CalibrationLine line{4095.0 / 20.0, 2047.5};
    for (auto _ : state) {
        mrv::ConvertSamples(samples, line, codes);
        benchmark::DoNotOptimize(codes.data());
        // Makes the compiler treat the codes as read, so the stores of each pass can't be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}
BENCHMARK(BM_VoltsToCode)->Unit(benchmark::kMicrosecond);

void BM_DownloadWaveform(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/mrv-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern;
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the library loads.
    std::ofstream(dir + "/sim.conf") << "[device]\nserial = BENCH001\n";
    setenv("MORAV72_SIM_CONFIG", (dir + "/sim.conf").c_str(), 1);
    mrv::SetD2xxLibraryPath(MRV_SIM_LIBRARY);
    if (!mrv::LoadD2xxLibrary()) {
        state.SkipWithError(mrv::D2xxLoadError().c_str());
        return;
    }
    const std::vector<double> samples = Sine();
    std::vector<uint16_t> codes(mrv::kMaxSamples);
    for (auto _ : state) {
        const mrv::LinkResult r = mrv::DownloadWaveform("", mrv::OutputSettings{}, samples.data(),
                                                        mrv::kMaxSamples, 1, codes);
        if (r != mrv::LINK_OK) {
            // Leaves the loop instead of returning, so the unload and the folder's removal below
            // still run.
            state.SkipWithError("download failed");
            break;
        }
    }
    // Two bytes a sample, the size of one uint16_t code.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mrv::kMaxSamples) * 2);
    mrv::UnloadD2xxLibrary();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DownloadWaveform)->Unit(benchmark::kMillisecond);

} // namespace
