#pragma once
// What the unit will really emit for a waveform: the codes the download
// sends, the level each code gives, the samples it clamps, how far the
// levels are from the samples, and the step and kink where a repeating
// output wraps from its last level to its first.
//
// One call is one pass over the samples plus one over the codes, into the
// caller's result, whose buffers are kept from call to call (a window checks
// again after every edit without allocating). No thread, no state.
#include "core/OutputSettings.h"
#include "core/TimeValue.h"
#include "output/CalibrationLine.h"

#include <cstdint>
#include <span>
#include <vector>

namespace mrv {

enum class CalibrationSource : uint8_t {
    Nominal = 0, // the ideal line, no unit attached
    Unit = 1,    // the attached unit's own line, read from its record
};

struct OutputCheckInput {
    std::span<const double> samples;
    uint32_t samplingTicks = 1; // 100 ns each
    OutputSettings settings;
    CalibrationLine line = kNominalCalibrationLine;
    CalibrationSource source = CalibrationSource::Nominal;
};

// How many samples of one kind, and the first of them.
struct ClipCount {
    uint32_t count = 0;
    uint32_t firstIndex = 0;
};

enum class ClipKind : uint8_t { High = 0, Low = 1, NotFinite = 2 };

// Consecutive samples clamped the same way.
struct ClippedStretch {
    uint32_t first = 0;
    uint32_t count = 0;
    ClipKind kind = ClipKind::High;
};

// The loop seam, in volts. Steps are first differences of the emitted
// levels, kinks second differences; "inner" ones lie wholly inside the
// waveform, the seam ones across the wrap.
struct SeamFigures {
    double seamStep = 0.0;
    double largestInnerStep = 0.0;
    double seamKink = 0.0;
    double largestInnerKink = 0.0;
    // The output plays the waveform more than once, so it wraps.
    bool wraps = false;
    // Wraps, and a seam figure exceeds its largest inner one by more than
    // one code.
    bool seam = false;
};

struct OutputCheckResult {
    CalibrationSource source = CalibrationSource::Nominal;
    CalibrationLine line = kNominalCalibrationLine;
    uint32_t samplingTicks = 1;
    std::vector<uint16_t> codes;           // as the download sends them
    std::vector<double> levels;            // what the unit emits for each code
    ClipCount high;                        // above the range, clamped to its top
    ClipCount low;                         // below the range, clamped to its bottom
    ClipCount notFinite;                   // NaN and infinities
    std::vector<ClippedStretch> stretches; // at most kMaxStretches, in order
    bool stretchesCut = false;             // more stretches than were kept
    // Over the samples inside the range; clamping is counted above instead.
    double quantisationMax = 0.0;
    double quantisationRms = 0.0;
    SeamFigures seam;

    static constexpr size_t kMaxStretches = 10000;

    bool Clipped() const { return high.count + low.count + notFinite.count > 0; }
    // What a bench gates on: nothing clamped and no seam.
    bool Passes() const { return !Clipped() && !seam.seam; }
};

// True when the settings play the waveform more than once.
bool OutputWraps(const OutputSettings& settings);

void CheckOutput(const OutputCheckInput& input, OutputCheckResult& result);

// The time of sample `index` on the checked waveform's timebase.
TimeValue CheckedSampleTime(const OutputCheckResult& result, uint32_t index);

// The kind of sample `volts` is on the line, or false when it is emitted
// without clamping.
bool ClassifyClip(double volts, const CalibrationLine& line, ClipKind& kind);

} // namespace mrv
