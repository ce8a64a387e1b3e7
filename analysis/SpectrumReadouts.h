#pragma once
#include <array>
#include <cstddef>

#include "analysis/Spectrum.h"

namespace mrv {

inline constexpr int kHighestHarmonic = 10;

struct HarmonicLine {
    int order = 0;          // 2 .. 10
    size_t bin = 0;         // where its peak is, folded below half the sampling rate
    double frequencyHz = 0; // of that bin
    double voltsRms = 0;    // from the power of its lobe
    bool aliased = false;   // order × fundamental lies above half the sampling rate
    bool present = false;   // false when it folds onto DC or the fundamental
};

// What the spectrum says about the signal's fundamental and distortion.
// Powers are summed over each line's lobe (one bin without a window) and
// divided by the window's noise bandwidth, so they are the lines' powers.
// Without a fundamental (no line above DC) every figure is NaN.
struct SpectrumReadouts {
    bool hasFundamental = false;
    size_t fundamentalBin = 0;
    double fundamentalHz = 0.0; // with a window, the lobe's centre of power
    double fundamentalVoltsRms = 0.0;
    double fundamentalDbv = 0.0;
    std::array<HarmonicLine, kHighestHarmonic - 1> harmonics{};
    double thdPercent = 0.0; // harmonics 2 .. 10 against the fundamental
    double thdDb = 0.0;
    double sinadDb = 0.0; // fundamental against everything else but DC
    double snrDb = 0.0;   // fundamental against what is neither DC nor a harmonic
    double sfdrDb = 0.0;  // fundamental against the largest other bin
    double enob = 0.0;    // (SINAD − 1.76 dB) / 6.02 dB
    // Mean power of the bins that belong to no line (dBV per bin).
    double noiseFloorDbv = 0.0;
};

SpectrumReadouts ReadSpectrum(const Spectrum& spectrum);

} // namespace mrv
