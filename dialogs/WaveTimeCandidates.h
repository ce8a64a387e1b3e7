#pragma once
#include "core/TimeValue.h"

#include <array>
#include <cstdint>
#include <optional>

namespace mrv {

// Limits of a timebase: the sampling time is a multiple of 100 ns.
inline constexpr TimeValue kMinSamplingTime = 100;
inline constexpr TimeValue kMaxSamplingTime = 419430400; // 4194304 x 100 ns
inline constexpr int64_t kMinSampleCount = 20;
inline constexpr int64_t kMaxSampleCount = 262144;
inline constexpr TimeValue kMinTotalTime = kMinSamplingTime * kMinSampleCount;
inline constexpr TimeValue kMaxTotalTime = kMaxSamplingTime * kMaxSampleCount;

// One timebase offered to the user.
struct TimebaseCandidate {
    TimeValue totalTime = 0;
    TimeValue samplingTime = 0;
    int64_t count = 0;

    friend bool operator==(const TimebaseCandidate&, const TimebaseCandidate&) = default;
};

// The settings rows of a timebase dialog: which rows are filled, which radios
// may be chosen and which one is preselected (-1 none). Errors are measured
// against requestedTotal.
struct CandidateSet {
    static constexpr int kRows = 3;
    std::array<std::optional<TimebaseCandidate>, kRows> settings;
    std::array<bool, kRows> radioEnabled{};
    int selected = -1;
    TimeValue requestedTotal = 0;
};

// Clamps value into [lo, hi].
TimeValue ClampTime(TimeValue value, TimeValue lo, TimeValue hi);

// Candidates for a requested total time T, already clamped into
// [kMinTotalTime, kMaxTotalTime]: an exact setting if one with at least
// kMinSampleCount samples exists, and the two nearest settings at the
// smallest sampling time that fits.
CandidateSet TimeInputCandidates(TimeValue totalTime);

// Candidates for a sampling time s and count n, both already clamped.
CandidateSet SamplingInputCandidates(TimeValue samplingTime, int64_t count);

// Candidates for a new total time T at a fixed sampling time S; T is already
// clamped into [20 S, 262144 S]. Only rows 0 and 1 are used.
CandidateSet TimeChangeCandidates(TimeValue totalTime, TimeValue samplingTime);

// (candidate - requested) x 100 / requested, in extended precision.
long double TimeErrorPercent(TimeValue candidateTotal, TimeValue requestedTotal);

} // namespace mrv
