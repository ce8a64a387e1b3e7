/*
 * Measures a run of values, computes its one-sided spectrum and derives the read-outs from that.
 * Analyse checks the values through Measure first and calls Compute only if all are finite.
 * Compute tapers the values, transforms them and scales each line to volts RMS, using the
 * coefficient sums that Coefficients leaves in the members. Those members and the buffers change
 * on each call, so one instance serves one thread at a time.
 */
#include "analysis/SignalAnalysis.h"

#include <cmath>
#include <numbers>

namespace mrv {

const std::vector<double>& SpectrumAnalyser::Coefficients(SpectrumWindow window, size_t n) {
    // The sums belong to the stored coefficients and are remade with them. Compute never asks for
    // None, the initial window, so its first request always fills the table.
    if (window != coefficientsWindow_ || coefficients_.size() != n) {
        coefficients_.resize(n);
        WindowCoefficients(window, coefficients_);
        coefficientSum_ = 0.0;
        coefficientSquares_ = 0.0;
        for (const double w : coefficients_) {
            coefficientSum_ += w;
            coefficientSquares_ += w * w;
        }
        coefficientsWindow_ = window;
    }
    return coefficients_;
}

void SpectrumAnalyser::Compute(std::span<const double> values, double samplingSeconds,
                               SpectrumWindow window, Spectrum& out) {
    const size_t n = values.size();
    out.window = window;
    out.sampleCount = n;
    out.durationSeconds = static_cast<double>(n) * samplingSeconds;
    // 1000 samples at 1 µs last 1 ms, so the lines lie 1000 Hz apart. With samples present,
    // samplingSeconds must be above zero.
    out.binHz = n > 0 ? 1.0 / out.durationSeconds : 0.0;
    out.enbw = 1.0;
    // The caller's Spectrum may hold lines from an earlier run; an empty run must not leave them
    // behind.
    out.voltsRms.clear();
    if (n == 0) {
        return;
    }
    std::span<const double> input = values;
    // Without a window each weight is 1, so Σw is simply n.
    double gainSum = static_cast<double>(n);
    if (window != SpectrumWindow::None) {
        const auto& w = Coefficients(window, n);
        tapered_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            tapered_[i] = values[i] * w[i];
        }
        input = tapered_;
        gainSum = coefficientSum_;
        // n·Σw² / (Σw)²: equal weights give 1, and a Hann window with Σw = n/2 and Σw² = 3n/8
        // gives 1.5 bins.
        out.enbw = static_cast<double>(n) * coefficientSquares_ / (gainSum * gainSum);
    }
    const size_t lines = n / 2 + 1;
    bins_.resize(lines);
    transform_.Forward(input, bins_);
    // A line between DC and half the sampling rate stands for itself and its
    // mirror, so its RMS is √2·|X|/Σw; the two ends have no mirror.
    out.voltsRms.resize(lines);
    const double inner = std::numbers::sqrt2 / gainSum;
    const double ends = 1.0 / gainSum;
    // |X| as the root of re² + im²: std::abs guards against overflow that
    // volts cannot reach, at several times the cost.
    const auto magnitude = [](std::complex<double> z) {
        return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
    };
    for (size_t k = 0; k < lines; ++k) {
        out.voltsRms[k] = magnitude(bins_[k]) * inner;
    }
    out.voltsRms[0] = magnitude(bins_[0]) * ends;
    if (n % 2 == 0) {
        out.voltsRms[lines - 1] = magnitude(bins_[lines - 1]) * ends;
    }
}

SignalAnalysis SpectrumAnalyser::Analyse(std::span<const double> values, double samplingSeconds,
                                         SpectrumWindow window) {
    SignalAnalysis a;
    a.levels = Measure(values);
    // A single NaN would spread through the transform to all lines, so the spectrum stays empty
    // and ReadSpectrum gets it that way.
    if (a.levels.nonFinite == 0) {
        Compute(values, samplingSeconds, window, a.spectrum);
    }
    a.readouts = ReadSpectrum(a.spectrum);
    return a;
}

} // namespace mrv
