#pragma once
// Edits that smooth the loop seam by changing only the ends of a waveform:
// every sample outside the M-sample ends stays as it was, bit for bit.
#include <cstdint>
#include <span>

namespace mrv {

// The length proposed for the ends: 1 % of the waveform, at least 1.
uint32_t ProposedSeamLength(uint32_t sampleCount);

// The longest end a fix takes: half the waveform, so that the two ends of
// "両端をゼロへ" never overlap. 0 for fewer than two samples.
uint32_t MaxSeamLength(uint32_t sampleCount);

// "端を合わせる": the last m samples blend linearly toward the first sample's
// level, the last one reaching it. False (nothing changed) when m is 0 or
// more than MaxSeamLength.
bool MatchEnds(std::span<double> samples, uint32_t m);

// "両端をゼロへ": the first and the last m samples taper to 0 V with a
// raised-cosine ramp, the first and the last sample at 0 V. False when m is
// 0 or more than MaxSeamLength.
bool TaperEndsToZero(std::span<double> samples, uint32_t m);

} // namespace mrv
