#include "dialogs/WaveTimeCandidates.h"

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

// Smallest multiple of 100 ns at which T / z samples fit into the buffer.
TimeValue SmallestFittingSampling(TimeValue totalTime) {
    TimeValue j = totalTime / 1048576 / 100;
    while (j < 1 || totalTime / (100 * j) > kMaxSampleCount) {
        ++j;
    }
    return 100 * j;
}

// A multiple of 100 ns from z up that divides T. The search stops before the
// count would drop below the minimum: a waveform that short cannot be read
// back from its file, so it must never be offered.
std::optional<TimeValue> ExactSampling(TimeValue totalTime, TimeValue z) {
    for (TimeValue k = z; k <= kMaxSamplingTime && totalTime / k >= kMinSampleCount; k += 100) {
        if (totalTime % k == 0) {
            return k;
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
