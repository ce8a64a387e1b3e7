#include "dialogs/WaveTimeCandidates.h"

#include <algorithm>

namespace mrv {

TimeValue ClampTime(TimeValue value, TimeValue lo, TimeValue hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

namespace {

// Smallest multiple of 100 ns z for which the count T / z (truncated) fits:
// T / (100 j) <= 262144 holds exactly when T < 100 j x 262145.
TimeValue SmallestFittingSampling(TimeValue totalTime) {
    return 100 * (totalTime / (100 * (kMaxSampleCount + 1)) + 1);
}

// The smallest multiple of 100 ns from z up that divides T. Candidates stop
// before the count would drop below the minimum: a waveform that short
// cannot be read back from its file, so it must never be offered.
//
// Searched by the count c = T / k, largest first (fewest steps: c is at
// most 262144 while k may run through millions of values).
std::optional<TimeValue> ExactSampling(TimeValue totalTime, TimeValue z) {
    if (totalTime % 100 != 0) {
        return std::nullopt;
    }
    const int64_t ticks = totalTime / 100;
    const int64_t minTicks = z / 100;
    const int64_t maxTicks = kMaxSamplingTime / 100;
    const int64_t highest = ticks / minTicks;
    const int64_t lowest = std::max<int64_t>(kMinSampleCount, (ticks + maxTicks - 1) / maxTicks);
    for (int64_t count = highest; count >= lowest; --count) {
        if (ticks % count == 0) {
            return 100 * (ticks / count);
        }
    }
    return std::nullopt;
}

} // namespace

CandidateSet TimeInputCandidates(TimeValue totalTime) {
    CandidateSet set;
    set.requestedTotal = totalTime;
    const TimeValue z = SmallestFittingSampling(totalTime);
    const int64_t q = totalTime / z;

    if (const auto k = ExactSampling(totalTime, z)) {
        set.settings[0] = TimebaseCandidate{totalTime, *k, totalTime / *k};
        set.radioEnabled[0] = true;
        set.selected = 0;
        if (q * z == totalTime) {
            return set;
        }
    } else {
        set.selected = 1;
    }

    set.settings[1] = TimebaseCandidate{q * z, z, q};
    set.radioEnabled[1] = true;
    if (q + 1 <= kMaxSampleCount) {
        set.settings[2] = TimebaseCandidate{(q + 1) * z, z, q + 1};
        set.radioEnabled[2] = true;
    }
    return set;
}

CandidateSet SamplingInputCandidates(TimeValue samplingTime, int64_t count) {
    CandidateSet set;
    set.requestedTotal = count * samplingTime;
    const TimeValue v = samplingTime / 100 * 100;
    if (v == samplingTime) {
        set.settings[0] = TimebaseCandidate{count * samplingTime, samplingTime, count};
        set.radioEnabled[0] = true;
        set.selected = 0;
        return set;
    }
    set.settings[1] = TimebaseCandidate{count * v, v, count};
    set.settings[2] = TimebaseCandidate{count * (v + 100), v + 100, count};
    set.radioEnabled[1] = true;
    set.radioEnabled[2] = true;
    set.selected = 1;
    return set;
}

CandidateSet TimeChangeCandidates(TimeValue totalTime, TimeValue samplingTime) {
    CandidateSet set;
    set.requestedTotal = totalTime;
    const int64_t d = totalTime / samplingTime;
    set.settings[0] = TimebaseCandidate{d * samplingTime, samplingTime, d};
    set.radioEnabled[0] = true;
    set.selected = 0;
    if (totalTime % samplingTime != 0) {
        set.settings[1] = TimebaseCandidate{(d + 1) * samplingTime, samplingTime, d + 1};
        set.radioEnabled[1] = true;
    }
    return set;
}

long double TimeErrorPercent(TimeValue candidateTotal, TimeValue requestedTotal) {
    const long double diff =
        static_cast<long double>(candidateTotal) - static_cast<long double>(requestedTotal);
    return diff * 100.0L / static_cast<long double>(requestedTotal);
}

} // namespace mrv
