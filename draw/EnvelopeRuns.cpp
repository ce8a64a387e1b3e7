// The column pass of the envelope summary: every run costs a fixed handful
// of two-lane minima at each level it spans, whatever the samples hold (only
// a run that clips looks further, for its flag), so a plot's columns cost a
// fraction of one pass over them.
#include "draw/EnvelopeSummary.h"

#include "draw/EnvelopeLanes.h"
#include "draw/SpanEnvelope.h"

#include <limits>

namespace mrv {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint32_t kFan = EnvelopeSummary::kFan;

// A run too short for the blocks: each sample on its own.
EnvelopeSummary::Reduction ReduceSamples(const double* samples, uint32_t first, uint32_t end) {
    EnvelopeSummary::Reduction out{kInf, -kInf, 0};
    for (uint32_t i = first; i < end; ++i) {
        const EnvelopeSummary::Reduction r = EnvelopeSummary::Take(samples[i]);
        out.lowest = std::min(out.lowest, r.lowest);
        out.highest = std::max(out.highest, r.highest);
        out.flag = r.flag != 0 ? r.flag : out.flag;
    }
    return out;
}

#if defined(__SSE2__)

using envelope_lanes::EightLanes;
using envelope_lanes::kFull;
using envelope_lanes::LastClipFlag;
using envelope_lanes::TakeEight;

static_assert(kFan == 8, "the windows below read eight units");

// Runs shorter than this are reduced sample by sample.
constexpr uint32_t kShortRun = 2 * kFan;

// kKeep[r][i] is -inf for the first r blocks of a window and +inf after:
// the maximum with it lets those blocks through and turns the rest into
// pairs that merge as nothing. A window of fewer than eight blocks then
// costs what a full one does, without a loop whose length the data sets.
struct KeepTable {
    double value[kFan + 1][kFan];
    constexpr KeepTable() : value{} {
        for (uint32_t r = 0; r <= kFan; ++r) {
            for (uint32_t i = 0; i < kFan; ++i) {
                value[r][i] = i < r ? -kInf : kInf;
            }
        }
    }
};
constexpr KeepTable kKeep;

// The pairs of the r < 8 blocks from block j. The level's padding keeps the
// eight reads inside its array.
__m128d MinFirstPairs(const double* pairs, uint32_t j, uint32_t r) {
    const double* p = pairs + 2 * std::size_t{j};
    const double* keep = kKeep.value[r];
    __m128d m[4];
    for (int q = 0; q < 4; ++q) {
        const __m128d x = _mm_max_pd(_mm_loadu_pd(p + 4 * q), _mm_set1_pd(keep[2 * q]));
        const __m128d y = _mm_max_pd(_mm_loadu_pd(p + 4 * q + 2), _mm_set1_pd(keep[2 * q + 1]));
        m[q] = _mm_min_pd(x, y);
    }
    return _mm_min_pd(_mm_min_pd(m[0], m[1]), _mm_min_pd(m[2], m[3]));
}

// The pairs of the r <= 2 blocks from block j.
__m128d MinFirstTwoPairs(const double* pairs, uint32_t j, uint32_t r) {
    const double* p = pairs + 2 * std::size_t{j};
    const double* keep = kKeep.value[r];
    return _mm_min_pd(_mm_max_pd(_mm_loadu_pd(p), _mm_set1_pd(keep[0])),
                      _mm_max_pd(_mm_loadu_pd(p + 2), _mm_set1_pd(keep[1])));
}

#endif

} // namespace

uint8_t EnvelopeSummary::LastClipFlagBefore(const double* samples, uint32_t first,
                                            uint32_t end) const {
    // From the right: loose samples after the last whole block, the whole
    // blocks' flags, then loose samples before the first. Runs of many blocks
    // take the summary's levels instead.
    constexpr uint32_t kMaxBlocks = 64;
    const uint32_t firstBlock = (first + kFan - 1) >> kFanShift;
    const uint32_t endBlock = end >> kFanShift;
    const auto scan = [&](uint32_t from, uint32_t to) -> uint8_t {
        for (uint32_t i = to; i > from;) {
            --i;
            if (const uint8_t flag = Take(samples[i]).flag; flag != 0) {
                return flag;
            }
        }
        return 0;
    };
    if (endBlock <= firstBlock) {
        return scan(first, end);
    }
    if (endBlock - firstBlock > kMaxBlocks) {
        return Reduce(samples, first, end).flag;
    }
    if (const uint8_t flag = scan(endBlock << kFanShift, end); flag != 0) {
        return flag;
    }
    const uint8_t* flags = levels_[0].flag.data();
    for (uint32_t b = endBlock; b > firstBlock;) {
        --b;
        if (flags[b] != 0) {
            return flags[b];
        }
    }
    return scan(first, firstBlock << kFanShift);
}

// Inlined into the loop over runs: a call per run is a fair share of its cost.
// The levels' pairs come as local pointers, not through the members: the
// loop stores flag bytes, which may alias anything the members point to.
[[gnu::always_inline]] inline EnvelopeSummary::Reduction
EnvelopeSummary::ReduceRun(const double* samples, uint32_t first, uint32_t end,
                           const LevelView* levels, bool maskNaN) const {
#if defined(__SSE2__)
    if (end - first < kShortRun) {
        return ReduceSamples(samples, first, end);
    }
    // Eight samples from each end cover the partial blocks there; overlap
    // does not change a minimum or a maximum.
    __m128d low;
    __m128d high;
    if (!maskNaN) {
        EightLanes<false>(samples + first, low, high);
        TakeEight<false>(samples + end - kFan, low, high);
    } else {
        EightLanes<true>(samples + first, low, high);
        TakeEight<true>(samples + end - kFan, low, high);
    }
    const __m128d negHigh = _mm_xor_pd(high, _mm_set1_pd(-0.0));
    __m128d pair = _mm_min_pd(_mm_unpacklo_pd(low, negHigh), _mm_unpackhi_pd(low, negHigh));

    // Then at each level the blocks strictly inside what is covered. Up to
    // eight take a masked window, and that ends the run: whether a run ends
    // with none, a few or several blocks at a level is a coin toss, so every
    // run ends on a window, even an empty one. More than eight cross a
    // boundary of the level above: the suffix of the first and the prefix of
    // the last cover them up to the whole blocks between, which move up.
    // Runs of kShortRun samples or more leave lo <= hi, and each step up
    // keeps it so.
    uint32_t lo = (first >> kFanShift) + 1;
    uint32_t hi = (end - 1) >> kFanShift;
    for (const LevelView* level = levels;; ++level) {
        const uint32_t r = hi - lo;
        if (r <= 2) {
            pair = _mm_min_pd(pair, MinFirstTwoPairs(level->pairs, lo, r));
            break;
        }
        if (r <= kFan) {
            pair = _mm_min_pd(pair, MinFirstPairs(level->pairs, lo, r));
            break;
        }
        pair = _mm_min_pd(pair, _mm_min_pd(_mm_loadu_pd(level->suffix + 2 * std::size_t{lo}),
                                           _mm_loadu_pd(level->prefix + 2 * std::size_t{hi - 1})));
        lo = (lo >> kFanShift) + 1;
        hi = (hi - 1) >> kFanShift;
    }
    Reduction out{_mm_cvtsd_f64(pair), -_mm_cvtsd_f64(_mm_unpackhi_pd(pair, pair)), 0};
    // Bit 0: the lowest is below -11 V, bit 1: the highest above +11 V (its
    // negation below -11 V). A run that clips one way only has that flag;
    // only one clipping both ways needs to know which of its samples clipped
    // last, and that is nearly always one of its last eight.
    static_assert(SpanEnvelope::kClippedBelow == 1 && SpanEnvelope::kClippedAbove == 2);
    const int clipped = _mm_movemask_pd(_mm_cmplt_pd(pair, _mm_set1_pd(-kFull)));
    out.flag = static_cast<uint8_t>(clipped);
    if (clipped == 3) {
        out.flag = LastClipFlag(samples + end - kFan);
        if (out.flag == 0) {
            out.flag = LastClipFlagBefore(samples, first, end - kFan);
        }
    }
    return out;
#else
    static_cast<void>(levels);
    static_cast<void>(maskNaN);
    return end - first < 2 * kFan ? ReduceSamples(samples, first, end)
                                  : Reduce(samples, first, end);
#endif
}

void EnvelopeSummary::ReduceRuns(const double* samples, uint32_t first, const uint32_t* ends,
                                 uint32_t runs, const RunsOut& out) const {
    // A level holds at most a fan-th of the one below: 2^32 samples need 11.
    constexpr std::size_t kMaxLevels = 12;
    LevelView levels[kMaxLevels] = {};
    for (std::size_t k = 0; k < levels_.size() && k < kMaxLevels; ++k) {
        levels[k] = {levels_[k].bounds.data(), levels_[k].prefix.data(), levels_[k].suffix.data()};
    }
    const bool maskNaN = nanBlocks_ != 0;
    double* lowest = out.lowest;
    double* highest = out.highest;
    double* last = out.last;
    uint8_t* flag = out.flag;
    uint32_t begin = first;
    for (uint32_t i = 0; i < runs; ++i) {
        const uint32_t end = first + ends[i];
        const Reduction r = ReduceRun(samples, begin, end, levels, maskNaN);
        lowest[i] = r.lowest;
        highest[i] = r.highest;
        last[i] = end > begin ? Take(samples[end - 1]).lowest : 0.0;
        flag[i] = r.flag;
        begin = end;
    }
}

} // namespace mrv
