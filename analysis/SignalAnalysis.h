#pragma once
// Measurements, spectrum and read-outs of one run of values.
//
// A SpectrumAnalyser keeps what the next call of the same length reuses (the
// transform's tables, the window's coefficients, its buffers); it is not
// shared between threads, each thread makes its own.
#include <complex>
#include <span>
#include <vector>

#include "analysis/Measurements.h"
#include "analysis/RealTransform.h"
#include "analysis/Spectrum.h"
#include "analysis/SpectrumReadouts.h"

namespace mrv {

struct SignalAnalysis {
    Measurements levels;
    Spectrum spectrum;         // empty when a value is not finite
    SpectrumReadouts readouts; // all NaN then
};

class SpectrumAnalyser {
public:
    // The spectrum of finite values sampled every samplingSeconds.
    void Compute(std::span<const double> values, double samplingSeconds, SpectrumWindow window,
                 Spectrum& out);

    SignalAnalysis Analyse(std::span<const double> values, double samplingSeconds,
                           SpectrumWindow window);

private:
    // The coefficients for window over n values, made when either changes.
    const std::vector<double>& Coefficients(SpectrumWindow window, size_t n);

    RealTransform transform_;
    std::vector<std::complex<double>> bins_;
    std::vector<double> tapered_;
    SpectrumWindow coefficientsWindow_ = SpectrumWindow::None;
    std::vector<double> coefficients_;
    double coefficientSum_ = 0.0;
    double coefficientSquares_ = 0.0;
};

} // namespace mrv
