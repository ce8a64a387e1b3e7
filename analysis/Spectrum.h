#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/SpectrumWindow.h"

namespace mrv {

// The one-sided spectrum of a run of samples: line k at k·binHz, from DC to
// half the sampling rate, as the RMS value in volts of that line. A sine of
// amplitude A on a line reads A/√2 there, DC reads |mean|. Without a window
// the lines' powers add up to the samples' RMS² exactly; with one, each line
// is divided by the window's coherent gain (so a sine's peak reads its level)
// and the power of a sine is spread over enbw bins.
struct Spectrum {
    double binHz = 0.0;
    double durationSeconds = 0.0; // of the samples analysed: binHz = 1 / duration
    SpectrumWindow window = SpectrumWindow::None;
    double enbw = 1.0; // equivalent noise bandwidth of the window, in bins
    size_t sampleCount = 0;
    std::vector<double> voltsRms;

    // Divided rather than multiplied by binHz, so whole frequencies stay whole.
    double FrequencyHz(size_t bin) const {
        return durationSeconds > 0.0 ? static_cast<double>(bin) / durationSeconds : 0.0;
    }
};

// 20·log10 of an RMS value: dB relative to 1 V RMS; −inf for 0.
inline double VoltsToDbv(double voltsRms) {
    return 20.0 * std::log10(voltsRms);
}
inline double PowerToDbv(double voltsSquared) {
    return 10.0 * std::log10(voltsSquared);
}

} // namespace mrv
