/*
 * Derives a signal's fundamental, harmonics, noise and distortion figures from its spectrum. Every
 * bin's power is given to at most one owner, in the order DC, fundamental, harmonics from the
 * second up, and what nobody claimed is the noise. That order decides who gets the bins where
 * lobes overlap, so the steps cannot be swapped without changing the figures.
 */
#include "analysis/SpectrumReadouts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace mrv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bins already counted towards DC, the fundamental or a harmonic, so that
// overlapping lobes are not counted twice.
class LobeClaims {
public:
    // The power vector is held by reference and must outlive the claims. A half width of 0 makes a
    // lobe of one bin.
    LobeClaims(const std::vector<double>& power, size_t halfWidth)
        : power_(power), halfWidth_(halfWidth), claimed_(power.size(), 0) {}

    // Claims what is still free of the lobe around bin; its summed power and
    // its power-weighted centre (the bin itself when nothing was free).
    double Claim(size_t bin, double* centre = nullptr) {
        // Bin numbers are unsigned, so the lower end is tested before subtracting.
        const size_t lo = bin > halfWidth_ ? bin - halfWidth_ : 0;
        const size_t hi = std::min(power_.size() - 1, bin + halfWidth_);
        double sum = 0.0;
        double moment = 0.0;
        for (size_t k = lo; k <= hi; ++k) {
            if (!claimed_[k]) {
                claimed_[k] = 1;
                sum += power_[k];
                // Powers of 1, 4 and 3 in bins 9, 10 and 11 give a moment of 82 and a sum of 8,
                // hence a centre of 10.25.
                moment += power_[k] * static_cast<double>(k);
            }
        }
        if (centre != nullptr) {
            *centre = sum > 0.0 ? moment / sum : static_cast<double>(bin);
        }
        return sum;
    }
    bool IsClaimed(size_t bin) const { return claimed_[bin] != 0; }
    // The free bins' power and count.
    double FreePower(size_t& count) const {
        double sum = 0.0;
        count = 0;
        for (size_t k = 0; k < power_.size(); ++k) {
            if (!claimed_[k]) {
                sum += power_[k];
                ++count;
            }
        }
        return sum;
    }

private:
    const std::vector<double>& power_;
    size_t halfWidth_;
    std::vector<uint8_t> claimed_;
};

void SetAllNaN(SpectrumReadouts& r) {
    r.fundamentalHz = r.fundamentalVoltsRms = r.fundamentalDbv = kNaN;
    r.thdPercent = r.thdDb = r.sinadDb = r.snrDb = r.sfdrDb = r.enob = r.noiseFloorDbv = kNaN;
}

// Where order × the fundamental (in fractional bins) lands once folded at
// half the sampling rate.
double FoldedBin(double position, size_t sampleCount, bool& aliased) {
    // With 1000 samples, position 700 folds to 300 and counts as aliased; 1300 wraps to 300 and
    // needs no mirroring.
    const double n = static_cast<double>(sampleCount);
    aliased = position > n / 2.0;
    double folded = std::fmod(position, n);
    if (folded > n / 2.0) {
        folded = n - folded;
    }
    return folded;
}

void ReadHarmonics(const Spectrum& s, double centre, LobeClaims& claims, SpectrumReadouts& r) {
    const size_t last = s.voltsRms.size() - 1;
    for (int order = 2; order <= kHighestHarmonic; ++order) {
        HarmonicLine& h = r.harmonics[order - 2];
        h.order = order;
        // Multiplies the fractional centre, since the order magnifies its error: the 8th harmonic
        // of 10.25 lies at bin 82, of a rounded 10 at bin 80.
        const double folded = FoldedBin(centre * order, s.sampleCount, h.aliased);
        h.bin = std::min(last, static_cast<size_t>(std::lround(folded)));
        h.frequencyHz = s.FrequencyHz(h.bin);
        // Also false when the bin already belongs to a lower harmonic's lobe, so its power is not
        // counted again.
        h.present = !claims.IsClaimed(h.bin);
        h.voltsRms = h.present ? std::sqrt(claims.Claim(h.bin) / s.enbw) : 0.0;
    }
}

} // namespace

SpectrumReadouts ReadSpectrum(const Spectrum& s) {
    SpectrumReadouts r;
    SetAllNaN(r);
    const size_t halfWidth = WindowLobeHalfWidth(s.window);
    // At least one bin must lie beyond DC's lobe, or the peak search below would have an empty
    // range; a half width of 3 needs 5 bins.
    if (s.voltsRms.size() <= halfWidth + 1) {
        return r;
    }
    std::vector<double> power(s.voltsRms.size());
    std::transform(s.voltsRms.begin(), s.voltsRms.end(), power.begin(),
                   [](double v) { return v * v; });
    const auto peak = std::max_element(power.begin() + halfWidth + 1, power.end());
    // Written as a negation so that a NaN peak is turned away too.
    if (!(*peak > 0.0)) {
        return r;
    }
    LobeClaims claims(power, halfWidth);
    claims.Claim(0);
    r.hasFundamental = true;
    r.fundamentalBin = static_cast<size_t>(peak - power.begin());
    double centre = 0.0;
    const double p1 = claims.Claim(r.fundamentalBin, &centre) / s.enbw;
    // Bins are 1 / duration apart: centre 10.25 over 0.01 s is 1025 Hz.
    r.fundamentalHz = centre / s.durationSeconds;
    r.fundamentalVoltsRms = std::sqrt(p1);
    r.fundamentalDbv = PowerToDbv(p1);

    // The largest bin outside DC and the fundamental, before the harmonics are claimed.
    double spur = 0.0;
    for (size_t k = 0; k < power.size(); ++k) {
        if (!claims.IsClaimed(k)) {
            spur = std::max(spur, power[k]);
        }
    }
    ReadHarmonics(s, centre, claims, r);
    double harmonics = 0.0;
    for (const auto& h : r.harmonics) {
        harmonics += h.voltsRms * h.voltsRms;
    }
    size_t noiseBins = 0;
    // Must follow ReadHarmonics, whose claims take the harmonics out of the free power.
    const double noise = claims.FreePower(noiseBins) / s.enbw;
    // Harmonic power of 0.0001 of the fundamental's reads as 1 % and -40 dB. Without any harmonic
    // power the dB figure is minus infinity, and ratios over zero noise or spur are plus infinity.
    r.thdPercent = 100.0 * std::sqrt(harmonics / p1);
    r.thdDb = 10.0 * std::log10(harmonics / p1);
    r.sinadDb = 10.0 * std::log10(p1 / (noise + harmonics));
    r.snrDb = 10.0 * std::log10(p1 / noise);
    r.sfdrDb = 10.0 * std::log10(p1 / spur);
    r.enob = (r.sinadDb - 1.76) / 6.02;
    // Multiplying by enbw undoes the division above, as this is a mean per bin and not the power
    // of a line.
    r.noiseFloorDbv =
        noiseBins > 0 ? PowerToDbv(noise * s.enbw / static_cast<double>(noiseBins)) : kNaN;
    return r;
}

} // namespace mrv
