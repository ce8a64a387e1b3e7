#include "draw/EnvelopeSummary.h"

#include "draw/SpanEnvelope.h"

#include <algorithm>
#include <limits>

namespace mrv {

namespace {

constexpr uint32_t kFanShift = 3;
constexpr uint32_t kFan = 1u << kFanShift;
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
}

std::size_t EnvelopeSummary::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + levels_.capacity() * sizeof(Level);
    for (const Level& level : levels_) {
        bytes += level.lowest.capacity() * sizeof(double) +
                 level.highest.capacity() * sizeof(double) + level.flag.capacity();
    }
    return bytes;
}

void EnvelopeSummary::Rebuild(const double* samples, uint32_t n) {
    count_ = samples == nullptr ? 0 : n;
    std::size_t depth = 0;
    for (uint32_t units = count_; units > 0;) {
        const uint32_t blocks = BlocksFor(units);
        if (levels_.size() <= depth) {
            levels_.emplace_back();
        }
        Level& level = levels_[depth];
        // resize() keeps the capacity: a new waveform of the same size allocates nothing.
        level.lowest.resize(blocks);
        level.highest.resize(blocks);
        level.flag.resize(blocks);
        Summarise(samples, depth, 0, blocks);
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
    }
}

void EnvelopeSummary::Summarise(const double* samples, std::size_t k, uint32_t firstBlock,
                                uint32_t endBlock) {
    Level& level = levels_[k];
    const uint32_t below = k == 0 ? count_ : static_cast<uint32_t>(levels_[k - 1].flag.size());
    for (uint32_t b = firstBlock; b < endBlock; ++b) {
        Accumulator acc;
        const uint32_t from = b << kFanShift;
        const uint32_t to = std::min(from + kFan, below);
        for (uint32_t u = from; u < to; ++u) {
            if (k == 0) {
                const Reduction r = Take(samples[u]);
                acc.FromLeft<0>(r.lowest, r.highest, r.flag);
            } else {
                const Level& l = levels_[k - 1];
                acc.FromLeft<0>(l.lowest[u], l.highest[u], l.flag[u]);
            }
        }
        const Reduction r = acc.Result();
        level.lowest[b] = r.lowest;
        level.highest[b] = r.highest;
        level.flag[b] = r.flag;
    }
}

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
        const double* low = levels_[k].lowest.data();
        const double* high = levels_[k].highest.data();
        const uint8_t* flag = levels_[k].flag.data();
        if (k + 1 == levels_.size() || hi - lo < 2 * kFan) {
            for (; lo < hi; ++lo) {
                acc.FromLeft<0>(low[lo], high[lo], flag[lo]);
            }
            break;
        }
        for (uint32_t j = 0; j < kFan; j += 2) {
            const uint32_t a = lo + j;
            const uint32_t b = hi - 1 - j;
            acc.FromLeft<0>(low[a], high[a], flag[a]);
            acc.FromLeft<1>(low[a + 1], high[a + 1], flag[a + 1]);
            acc.FromRight<0>(low[b], high[b], flag[b]);
            acc.FromRight<1>(low[b - 1], high[b - 1], flag[b - 1]);
        }
        lo = (lo >> kFanShift) + 1;
        hi = (hi - 1) >> kFanShift;
    }
    return acc.Result();
}

} // namespace mrv
