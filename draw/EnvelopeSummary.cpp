#include "draw/EnvelopeSummary.h"

#include "draw/EnvelopeLanes.h"
#include "draw/SpanEnvelope.h"

#include <algorithm>
#include <limits>

namespace mrv {

namespace {

constexpr uint32_t kFanShift = EnvelopeSummary::kFanShift;
constexpr uint32_t kFan = EnvelopeSummary::kFan;
constexpr uint32_t kFanMask = kFan - 1;

uint32_t BlocksFor(uint32_t units) {
    return (units + kFanMask) >> kFanShift;
}

// Running minimum and maximum. minsd and maxsd wait for the previous
// result, so a reduction keeps several of these and merges them at the end.
struct MinMax {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    void Add(double lo, double hi) {
        lowest = std::min(lowest, lo);
        highest = std::max(highest, hi);
    }
    void Add(const MinMax& other) { Add(other.lowest, other.highest); }
};

// Running reduction of a run, with the clip flags of its two ends kept apart
// so that pieces taken from the right end still leave the last flag last.
struct Accumulator {
    MinMax left[2];
    MinMax right[2];
    uint8_t leftFlag = 0;  // last flag of the pieces taken from the left, in order
    uint8_t rightFlag = 0; // last flag of the pieces taken from the right

    template <int lane> void FromLeft(double lo, double hi, uint8_t flag) {
        left[lane].Add(lo, hi);
        leftFlag = flag != 0 ? flag : leftFlag;
    }
    template <int lane> void FromRight(double lo, double hi, uint8_t flag) {
        right[lane].Add(lo, hi);
        rightFlag = rightFlag != 0 ? rightFlag : flag;
    }
    EnvelopeSummary::Reduction Result() const {
        MinMax all = left[0];
        all.Add(left[1]);
        all.Add(right[0]);
        all.Add(right[1]);
        return {all.lowest, all.highest, rightFlag != 0 ? rightFlag : leftFlag};
    }
};

// Take() spells out the envelope's constants to stay inline in the header.
static_assert(SpanEnvelope::kFullScaleVolts == 11.0);
static_assert(SpanEnvelope::kClippedBelow == 1 && SpanEnvelope::kClippedAbove == 2);

} // namespace

void EnvelopeSummary::Clear() {
    count_ = 0;
    levels_.clear();
    nanBlock_.clear();
    nanBlocks_ = 0;
}

std::size_t EnvelopeSummary::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + levels_.capacity() * sizeof(Level) + nanBlock_.capacity();
    for (const Level& level : levels_) {
        bytes += (level.bounds.capacity() + level.prefix.capacity() + level.suffix.capacity()) *
                     sizeof(double) +
                 level.flag.capacity();
    }
    return bytes;
}

void EnvelopeSummary::SizeLevel(Level& level, uint32_t blocks) {
    // resize() keeps the capacity: a new waveform of the same size allocates nothing.
    level.flag.resize(blocks);
    level.prefix.resize(2 * std::size_t{blocks});
    level.suffix.resize(2 * std::size_t{blocks});
    level.bounds.resize(2 * (std::size_t{blocks} + kPadBlocks));
    std::fill(level.bounds.begin() + 2 * std::ptrdiff_t{blocks}, level.bounds.end(),
              std::numeric_limits<double>::infinity());
}

void EnvelopeSummary::Rebuild(const double* samples, uint32_t n) {
    count_ = samples == nullptr ? 0 : n;
    nanBlock_.assign(BlocksFor(count_), 0);
    nanBlocks_ = 0;
    std::size_t depth = 0;
    for (uint32_t units = count_; units > 0;) {
        const uint32_t blocks = BlocksFor(units);
        if (levels_.size() <= depth) {
            levels_.emplace_back();
        }
        SizeLevel(levels_[depth], blocks);
        Summarise(samples, depth, 0, blocks);
        SummariseSides(depth, 0, blocks);
        ++depth;
        units = blocks > kFan ? blocks : 0;
    }
    levels_.resize(depth);
}

void EnvelopeSummary::Update(const double* samples, uint32_t first, uint32_t end) {
    end = std::min(end, count_);
    if (samples == nullptr || first >= end) {
        return;
    }
    uint32_t firstUnit = first;
    uint32_t endUnit = end;
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        firstUnit >>= kFanShift;
        endUnit = BlocksFor(endUnit);
        Summarise(samples, k, firstUnit, endUnit);
        SummariseSides(k, firstUnit, endUnit);
    }
}

void EnvelopeSummary::SummariseSides(std::size_t k, uint32_t firstBlock, uint32_t endBlock) {
    Level& level = levels_[k];
    const uint32_t blocks = level.Blocks();
    const double* pairs = level.bounds.data();
    // The running pair of blocks from .. to, written to each block passed.
    const auto sweep = [pairs](uint32_t from, uint32_t to, bool up, double* out) {
        double lo = pairs[2 * std::size_t{from}];
        double negHi = pairs[2 * std::size_t{from} + 1];
        for (uint32_t i = 0;; ++i) {
            const std::size_t b = up ? from + i : from - i;
            lo = std::min(lo, pairs[2 * b]);
            negHi = std::min(negHi, pairs[2 * b + 1]);
            out[2 * b] = lo;
            out[2 * b + 1] = negHi;
            if (b == to) {
                break;
            }
        }
    };
    for (uint32_t parent = firstBlock & ~kFanMask; parent < endBlock; parent += kFan) {
        const uint32_t last = std::min(parent + kFan, blocks) - 1;
        sweep(parent, last, true, level.prefix.data());
        sweep(last, parent, false, level.suffix.data());
    }
}

void EnvelopeSummary::Summarise(const double* samples, std::size_t k, uint32_t firstBlock,
                                uint32_t endBlock) {
    Level& level = levels_[k];
    const uint32_t below = k == 0 ? count_ : levels_[k - 1].Blocks();
    uint32_t b = firstBlock;
#if defined(__SSE2__)
    if (k == 0) {
        // Whole blocks of samples in lanes; a last partial block goes below.
        for (const uint32_t whole = std::min(endBlock, count_ >> kFanShift); b < whole; ++b) {
            SummariseEight(samples + (std::size_t{b} << kFanShift), b);
        }
    }
#endif
    for (; b < endBlock; ++b) {
        Accumulator acc;
        const uint32_t from = b << kFanShift;
        const uint32_t to = std::min(from + kFan, below);
        bool nan = false;
        for (uint32_t u = from; u < to; ++u) {
            if (k == 0) {
                const Reduction r = Take(samples[u]);
                nan |= samples[u] != samples[u];
                acc.FromLeft<0>(r.lowest, r.highest, r.flag);
            } else {
                const Level& l = levels_[k - 1];
                acc.FromLeft<0>(l.Lowest(u), l.Highest(u), l.flag[u]);
            }
        }
        const Reduction r = acc.Result();
        level.bounds[2 * std::size_t{b}] = r.lowest;
        level.bounds[2 * std::size_t{b} + 1] = -r.highest;
        level.flag[b] = r.flag;
        if (k == 0) {
            nanBlocks_ = nanBlocks_ - nanBlock_[b] + (nan ? 1 : 0);
            nanBlock_[b] = nan ? 1 : 0;
        }
    }
}

#if defined(__SSE2__)
void EnvelopeSummary::SummariseEight(const double* p, uint32_t b) {
    using namespace envelope_lanes;
    const bool nan = AnyNaN(p);
    __m128d low = _mm_set1_pd(std::numeric_limits<double>::infinity());
    __m128d high = _mm_set1_pd(-std::numeric_limits<double>::infinity());
    if (nan) {
        TakeEight<true>(p, low, high);
    } else {
        TakeEight<false>(p, low, high);
    }
    Level& level = levels_[0];
    level.bounds[2 * std::size_t{b}] =
        std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
    level.bounds[2 * std::size_t{b} + 1] =
        -std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
    level.flag[b] = LastClipFlag(p);
    nanBlocks_ = nanBlocks_ - nanBlock_[b] + (nan ? 1 : 0);
    nanBlock_[b] = nan ? 1 : 0;
}
#endif

EnvelopeSummary::Reduction EnvelopeSummary::Reduce(const double* samples, uint32_t first,
                                                   uint32_t end) const {
    // At each level a fixed kFan units are taken from either end of the run
    // and the rest moves up a level. The end pieces may overlap blocks taken
    // later: minima and maxima do not mind, and the flag stays that of the
    // last clipped sample because pieces from the left are taken in order of
    // their ends and those from the right in reverse. Fixed counts keep the
    // loops free of exits that depend on where the run starts and ends.
    Accumulator acc;
    uint32_t lo = first;
    uint32_t hi = end;
    // Lanes are fixed at compile time so that every running value stays in
    // a register.
    const auto takeLeft = [&]<int lane>(uint32_t i) {
        const Reduction r = Take(samples[i]);
        acc.FromLeft<lane>(r.lowest, r.highest, r.flag);
    };
    const auto takeRight = [&]<int lane>(uint32_t i) {
        const Reduction r = Take(samples[i]);
        acc.FromRight<lane>(r.lowest, r.highest, r.flag);
    };
    if (levels_.empty() || hi - lo < 2 * kFan) {
        for (; lo < hi; ++lo) {
            takeLeft.operator()<0>(lo);
        }
        return acc.Result();
    }
    for (uint32_t j = 0; j < kFan; j += 2) {
        takeLeft.operator()<0>(lo + j);
        takeLeft.operator()<1>(lo + j + 1);
        takeRight.operator()<0>(hi - 1 - j);
        takeRight.operator()<1>(hi - 2 - j);
    }
    // The first block starting after lo and the last ending before hi.
    lo = (lo >> kFanShift) + 1;
    hi = (hi - 1) >> kFanShift;
    for (std::size_t k = 0; lo < hi; ++k) {
        const Level& level = levels_[k];
        const uint8_t* flag = level.flag.data();
        if (k + 1 == levels_.size() || hi - lo < 2 * kFan) {
            for (; lo < hi; ++lo) {
                acc.FromLeft<0>(level.Lowest(lo), level.Highest(lo), flag[lo]);
            }
            break;
        }
        for (uint32_t j = 0; j < kFan; j += 2) {
            const uint32_t a = lo + j;
            const uint32_t b = hi - 1 - j;
            acc.FromLeft<0>(level.Lowest(a), level.Highest(a), flag[a]);
            acc.FromLeft<1>(level.Lowest(a + 1), level.Highest(a + 1), flag[a + 1]);
            acc.FromRight<0>(level.Lowest(b), level.Highest(b), flag[b]);
            acc.FromRight<1>(level.Lowest(b - 1), level.Highest(b - 1), flag[b - 1]);
        }
        lo = (lo >> kFanShift) + 1;
        hi = (hi - 1) >> kFanShift;
    }
    return acc.Result();
}

} // namespace mrv
