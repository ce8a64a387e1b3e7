#include "output/OutputCheck.h"

#include "core/CSGEDoc.h"
#include "core/NumericText.h"
#include "output/CodeConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace mrv {
namespace {

// Within half a code of the ends a sample rounds to an end code rather than
// being clamped to it (as FindOutOfRangeSamples counts).
bool InRange(double code) {
    return code >= -0.5 && code < kMaxOutputCode + 0.5;
}

void NoteClip(uint32_t index, ClipKind kind, OutputCheckResult& result) {
    ClipCount& count = kind == ClipKind::High  ? result.high
                       : kind == ClipKind::Low ? result.low
                                               : result.notFinite;
    if (count.count++ == 0) {
        count.firstIndex = index;
    }
    auto& stretches = result.stretches;
    if (!stretches.empty()) {
        ClippedStretch& last = stretches.back();
        if (last.kind == kind && last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    if (stretches.size() < OutputCheckResult::kMaxStretches) {
        stretches.push_back(ClippedStretch{index, 1, kind});
    } else {
        result.stretchesCut = true;
    }
}

// The level of every code, so that the pass over the samples looks levels
// up instead of dividing. Codes above the range (only a NaN sample's zero
// code on an odd line) are worked out as they come.
struct LevelTable {
    explicit LevelTable(const CalibrationLine& line) : line(line) {
        for (uint16_t code = 0; code <= kMaxOutputCode; ++code) {
            levels[code] = CodeToVolts(code, line);
        }
    }
    double operator()(uint16_t code) const {
        return code <= kMaxOutputCode ? levels[code] : CodeToVolts(code, line);
    }
    CalibrationLine line;
    double levels[kMaxOutputCode + 1];
};

// Codes, levels, clipping and quantisation: one pass over the samples.
// Clamped samples are rare and come in stretches, so they leave the loop
// for a branch of their own.
void ConvertAndMeasure(const OutputCheckInput& input, OutputCheckResult& result) {
    const size_t n = input.samples.size();
    const CalibrationLine line = input.line;
    const LevelTable levelOf(line);
    const double* samples = input.samples.data();
    uint16_t* codes = result.codes.data();
    double* levels = result.levels.data();
    double largest = 0.0;
    double sumSquares = 0.0;
    size_t clamped = 0;
    for (size_t i = 0; i < n; ++i) {
        const double v = samples[i];
        const uint16_t code = VoltsToCode(v, line);
        const double level = levelOf(code);
        codes[i] = code;
        levels[i] = level;
        ClipKind kind;
        if (!InRange(v * line.slope + line.intercept) && ClassifyClip(v, line, kind)) {
            NoteClip(static_cast<uint32_t>(i), kind, result);
            ++clamped;
            continue;
        }
        const double error = std::fabs(v - level);
        largest = std::max(largest, error);
        sumSquares += error * error;
    }
    const size_t inRange = n - clamped;
    result.quantisationMax = largest;
    result.quantisationRms =
        inRange > 0 ? std::sqrt(sumSquares / static_cast<double>(inRange)) : 0.0;
}

int32_t Step(const uint16_t* c, size_t a, size_t b) {
    return std::abs(int32_t{c[b]} - int32_t{c[a]});
}

int32_t Kink(const uint16_t* c, size_t a, size_t b, size_t d) {
    return std::abs(int32_t{c[a]} - 2 * int32_t{c[b]} + int32_t{c[d]});
}

// In codes, which the levels follow exactly: the verdict's "one code" is
// then an exact margin.
void MeasureSeam(const std::vector<uint16_t>& codes, double voltsPerCode, SeamFigures& seam) {
    const size_t n = codes.size();
    const uint16_t* c = codes.data();
    int32_t innerStep = 0;
    for (size_t i = 1; i < n; ++i) {
        innerStep = std::max(innerStep, Step(c, i - 1, i));
    }
    int32_t innerKink = 0;
    for (size_t i = 2; i < n; ++i) {
        innerKink = std::max(innerKink, Kink(c, i - 2, i - 1, i));
    }
    int32_t seamStep = 0;
    int32_t seamKink = 0;
    if (n >= 2) {
        seamStep = Step(c, n - 1, 0);
        // Last two and the first; the last and the first two. Taken round
        // the loop, so two samples make both of them.
        seamKink = std::max(Kink(c, (n + n - 2) % n, n - 1, 0), Kink(c, n - 1, 0, 1 % n));
    }
    seam.seamStep = seamStep * voltsPerCode;
    seam.largestInnerStep = innerStep * voltsPerCode;
    seam.seamKink = seamKink * voltsPerCode;
    seam.largestInnerKink = innerKink * voltsPerCode;
    // Fewer than three samples hold no inner kink to compare with.
    const bool stepBreaks = seamStep > innerStep + 1;
    const bool kinkBreaks = n >= 3 && seamKink > innerKink + 1;
    seam.seam = seam.wraps && (stepBreaks || kinkBreaks);
}

} // namespace

bool OutputWraps(const OutputSettings& settings) {
    const uint16_t repeats = settings.repeatCount;
    return settings.outputMode == kOutputModeContinuous || repeats > 1;
}

bool ClassifyClip(double volts, const CalibrationLine& line, ClipKind& kind) {
    if (!std::isfinite(volts)) {
        kind = ClipKind::NotFinite;
        return true;
    }
    const double code = volts * line.slope + line.intercept;
    // A flat line has one code for every level and clamps nothing.
    if (line.slope == 0.0 || InRange(code)) {
        return false;
    }
    // Codes fall as volts rise on a line of negative slope.
    kind = (code > 0.0) == (line.slope > 0.0) ? ClipKind::High : ClipKind::Low;
    return true;
}

TimeValue CheckedSampleTime(const OutputCheckResult& result, uint32_t index) {
    return IndexToTime(index, TimeValue{result.samplingTicks} * kNanosecondsPerTick);
}

void CheckOutput(const OutputCheckInput& input, OutputCheckResult& result) {
    const size_t n = input.samples.size();
    result.source = input.source;
    result.line = input.line;
    result.samplingTicks = input.samplingTicks;
    result.codes.resize(n);
    result.levels.resize(n);
    result.high = {};
    result.low = {};
    result.notFinite = {};
    result.stretches.clear();
    result.stretchesCut = false;
    ConvertAndMeasure(input, result);
    result.seam = {};
    result.seam.wraps = OutputWraps(input.settings);
    const double voltsPerCode = input.line.slope == 0.0 ? std::numeric_limits<double>::quiet_NaN()
                                                        : 1.0 / std::fabs(input.line.slope);
    MeasureSeam(result.codes, voltsPerCode, result.seam);
}

} // namespace mrv
