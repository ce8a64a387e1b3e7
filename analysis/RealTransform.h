#pragma once
// The discrete Fourier transform of a real sequence of any length.
//
// Lengths whose prime factors are all small go straight to FFTW's real
// transform. Any other length (a large prime, twice a prime) is a chirp-z
// (Bluestein) convolution over a smooth-sized complex transform, so that
// every length up to the largest waveform costs about the same; the chirp
// tables of the last such length are kept for the next call. One instance per
// thread: it owns its work buffers.
#include <complex>
#include <cstddef>
#include <span>

#include "analysis/FftPlans.h"

namespace mrv {

class RealTransform {
public:
    // X[k] = Σ x[n]·e^(−2πi·kn/N) for k = 0 .. N/2, into out (N/2 + 1 entries).
    // Unnormalised, as FFTW's. N = 0 writes nothing.
    void Forward(std::span<const double> x, std::span<std::complex<double>> out);

    // Whether a length goes through the chirp-z convolution.
    static bool UsesChirp(size_t n);
    // The complex transform length the convolution of length n uses.
    static size_t ChirpLength(size_t n);

private:
    void PrepareChirp(size_t n);

    RealBuffer real_;
    ComplexBuffer half_;
    // Chirp-z tables of chirpN_: c[n] = e^(−πi·n²/N) and the transform of the
    // conjugate chirp, already divided by the convolution length.
    size_t chirpN_ = 0;
    size_t chirpM_ = 0;
    ComplexBuffer chirp_;
    ComplexBuffer chirpSpectrum_;
    ComplexBuffer work_;
};

} // namespace mrv
