#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mrv {

// Minima and maxima of a waveform's samples in blocks of 8, 64, 512, ...
// samples, with NaN taken as 0 V as the envelope takes it, and the direction
// of the last sample beyond +-11 V (the envelope's clip flag).
// A span's reduction then costs a few blocks per level instead of a pass over
// its samples, and equals the per-sample reduction exactly. The summary does
// not keep the samples: the caller passes the same array to every call, and
// tells it which samples changed.
class EnvelopeSummary {
public:
    // What a run of samples reduces to.
    struct Reduction {
        double lowest;  // smallest sample, NaN as 0 V, not clamped
        double highest; // largest one
        uint8_t flag;   // SpanEnvelope's flag of the last clipped sample, or 0
    };

    // Summarises samples[0..n) afresh.
    void Rebuild(const double* samples, uint32_t n);
    // samples[first..end) changed (clamped to the summarised count).
    void Update(const double* samples, uint32_t first, uint32_t end);
    void Clear();

    uint32_t SampleCount() const { return count_; }
    // The reduction of samples[first..end), first < end <= SampleCount().
    Reduction Reduce(const double* samples, uint32_t first, uint32_t end) const;
    std::size_t MemoryBytes() const;

    // One sample as the summary takes it. Written without branches: the
    // samples of a noisy waveform make every branch here a coin toss. NaN
    // compares false everywhere, so it gets no flag, and a mask makes it 0 V.
    // Clamping to +-11 V waits for the reduction (it commutes with min and max).
    static Reduction Take(double v) {
        constexpr double kFull = 11.0; // SpanEnvelope::kFullScaleVolts
        const uint8_t flag = static_cast<uint8_t>((v < -kFull ? 1 : 0) | (v > kFull ? 2 : 0));
        const uint64_t keep = 0 - static_cast<uint64_t>(v == v);
        const double m = std::bit_cast<double>(std::bit_cast<uint64_t>(v) & keep);
        return {m, m, flag};
    }

private:
    struct Level {
        std::vector<double> lowest;
        std::vector<double> highest;
        std::vector<uint8_t> flag;
    };
    // Recomputes blocks [firstBlock, endBlock) of level k from what lies below.
    void Summarise(const double* samples, std::size_t k, uint32_t firstBlock, uint32_t endBlock);

    uint32_t count_ = 0;
    // levels_[k] holds blocks of 8^(k+1) samples; the top level has at most 8.
    std::vector<Level> levels_;
};

} // namespace mrv
