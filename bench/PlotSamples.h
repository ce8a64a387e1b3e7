#pragma once
// The waveform the plot benchmarks draw: 262144 samples of a sine beyond the
// +-11 V scale (so columns clip) with a little deterministic noise, the same
// in every benchmark so that their figures compare.
#include <cmath>
#include <cstdint>
#include <vector>

namespace mrv::bench {

inline constexpr uint32_t kPlotSamples = 262144;

inline const std::vector<double>& PlotSamples() {
    static const std::vector<double> samples = [] {
        std::vector<double> out(kPlotSamples);
        for (uint32_t i = 0; i < kPlotSamples; ++i) {
            out[i] = 12.0 * std::sin(i * 0.0005) + ((i * 7919u) % 13u) * 0.05;
        }
        return out;
    }();
    return samples;
}

} // namespace mrv::bench
