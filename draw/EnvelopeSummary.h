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
    // Each block of a level holds 2^kFanShift units of the level below.
    static constexpr uint32_t kFanShift = 3;
    static constexpr uint32_t kFan = 1u << kFanShift;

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
    // Where ReduceRuns writes, one entry a run.
    struct RunsOut {
        double* lowest;  // as Reduction
        double* highest; // as Reduction
        double* last;    // the run's last sample, NaN as 0 V
        uint8_t* flag;   // as Reduction
    };
    // The reductions of consecutive runs: run i is samples[first + ends[i - 1]
    // .. first + ends[i]) with ends[-1] taken as 0, for 0 <= ends[0] <= ... <=
    // ends[runs - 1] <= SampleCount() - first. An empty run gives lowest +inf,
    // highest -inf and last 0. The same values as Reduce, in a fraction of its
    // time per run: what a plot's columns need.
    void ReduceRuns(const double* samples, uint32_t first, const uint32_t* ends, uint32_t runs,
                    const RunsOut& out) const;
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
        // Per block the pair (lowest, -highest), so that one two-lane minimum
        // merges both; then kPadBlocks pairs of +inf that merge as nothing,
        // so a fixed-size read from any block stays inside the array.
        std::vector<double> bounds;
        // Per block the pair of the blocks from the start of its parent block
        // (the block of the level above holding it) up to it, and from it to
        // the parent's end. A run's blocks that cross a parent boundary then
        // take two reads at this level, however many they are.
        std::vector<double> prefix;
        std::vector<double> suffix;
        std::vector<uint8_t> flag;
        uint32_t Blocks() const { return static_cast<uint32_t>(flag.size()); }
        double Lowest(uint32_t b) const { return bounds[2 * std::size_t{b}]; }
        double Highest(uint32_t b) const { return -bounds[2 * std::size_t{b} + 1]; }
    };
    static constexpr uint32_t kPadBlocks = kFan;

    // Recomputes blocks [firstBlock, endBlock) of level k from what lies below.
    void Summarise(const double* samples, std::size_t k, uint32_t firstBlock, uint32_t endBlock);
    // Block b of the lowest level from its eight samples at p (SSE2 builds).
    void SummariseEight(const double* p, uint32_t b);
    void SizeLevel(Level& level, uint32_t blocks);
    // Recomputes the prefix and suffix pairs of the parents holding blocks
    // [firstBlock, endBlock) of level k.
    void SummariseSides(std::size_t k, uint32_t firstBlock, uint32_t endBlock);
    // The flag of the last clipped sample of samples[first..end), or 0.
    uint8_t LastClipFlagBefore(const double* samples, uint32_t first, uint32_t end) const;
    // Where ReduceRun reads each level.
    struct LevelView {
        const double* pairs;
        const double* prefix;
        const double* suffix;
    };
    Reduction ReduceRun(const double* samples, uint32_t first, uint32_t end,
                        const LevelView* levels, bool maskNaN) const;

    uint32_t count_ = 0;
    // levels_[k] holds blocks of 8^(k+1) samples; the top level has at most 8.
    std::vector<Level> levels_;
    // Which blocks of the lowest level hold a NaN, and how many do: without
    // any, the samples read directly need no masking.
    std::vector<uint8_t> nanBlock_;
    uint32_t nanBlocks_ = 0;
};

} // namespace mrv
