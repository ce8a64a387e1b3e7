/*
 * Writes a check's figures as text for tools and messages, in two forms built from the same
 * result. OutputCheckLines gives all figures as key and value lines, whether or not the check
 * passes; OutputCheckFindings gives only the reasons for a failure, joined by commas. Both append
 * to one string through small helpers and write their voltages with CheckNumberText, so a figure
 * looks the same in either.
 */
#include "output/OutputCheckText.h"

#include "core/NumericText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mrv {
namespace {

std::string TimeText(TimeValue value) {
    return TimeWithUnitText(value);
}

void Line(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += " = ";
    out += value;
    out += '\n';
}

// Writes the count and the time of the first such sample. With a count of zero the second line is
// still written, as "none", so the set of keys does not depend on the waveform and firstIndex is
// not read when it has no meaning.
void CountLines(std::string& out, const char* key, const char* firstKey,
                const OutputCheckResult& result, const ClipCount& count) {
    Line(out, key, std::to_string(count.count));
    Line(out, firstKey,
         count.count == 0 ? "none" : std::to_string(CheckedSampleTime(result, count.firstIndex)));
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// The text so far tells whether a separator is due: the first finding gets none, each later one ",
// " before it.
void AddFinding(std::string& out, const std::string& finding) {
    out += out.empty() ? "" : ", ";
    out += finding;
}

void ClipFinding(std::string& out, const OutputCheckResult& result, const ClipCount& count,
                 const char* what) {
    if (count.count > 0) {
        AddFinding(out, std::to_string(count.count) +
                            (count.count == 1 ? " sample " : " samples ") + what + " from " +
                            TimeText(CheckedSampleTime(result, count.firstIndex)));
    }
}

} // namespace

std::string CheckNumberText(double value) {
    // NaN and infinities are handled before to_chars, which leaves the spelling fixed here; a NaN
    // loses its sign, an infinity keeps it.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char text[32];
    // to_chars ignores the locale and adds no terminating zero, hence the end pointer. Six digits
    // in general form need at most 13 characters, as in -1.23457e-308, so 32 are enough. 1234567
    // becomes 1.23457e+06, and 0.5 stays 0.5 without trailing zeros.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, end.ptr);
}

std::string OutputCheckLines(const OutputCheckResult& result) {
    std::string out;
    Line(out, "calibration", result.source == CalibrationSource::Unit ? "unit" : "nominal");
    Line(out, "calibration_codes_per_volt", CheckNumberText(result.line.slope));
    Line(out, "calibration_code_at_zero_volts", CheckNumberText(result.line.intercept));
    Line(out, "samples", std::to_string(result.codes.size()));
    // Times in nanoseconds, as every time the files hold.
    CountLines(out, "clipped_high", "clipped_high_first_time_ns", result, result.high);
    CountLines(out, "clipped_low", "clipped_low_first_time_ns", result, result.low);
    CountLines(out, "not_finite", "not_finite_first_time_ns", result, result.notFinite);
    Line(out, "quantisation_max_volts", CheckNumberText(result.quantisationMax));
    Line(out, "quantisation_rms_volts", CheckNumberText(result.quantisationRms));
    const SeamFigures& seam = result.seam;
    Line(out, "output_wraps", YesNo(seam.wraps));
    Line(out, "seam_step_volts", CheckNumberText(seam.seamStep));
    Line(out, "largest_inner_step_volts", CheckNumberText(seam.largestInnerStep));
    Line(out, "seam_kink_volts", CheckNumberText(seam.seamKink));
    Line(out, "largest_inner_kink_volts", CheckNumberText(seam.largestInnerKink));
    Line(out, "seam", YesNo(seam.seam));
    return out;
}

// Tests the same conditions as Passes(): the three clamp counts and the seam flag. A new reason to
// fail has to be added in both places, or a failed check could come with an empty text.
std::string OutputCheckFindings(const OutputCheckResult& result) {
    std::string out;
    ClipFinding(out, result, result.high, "clamped high");
    ClipFinding(out, result, result.low, "clamped low");
    ClipFinding(out, result, result.notFinite, "not finite");
    if (result.seam.seam) {
        const SeamFigures& s = result.seam;
        AddFinding(out, "loop seam: step " + CheckNumberText(s.seamStep) + " V against " +
                            CheckNumberText(s.largestInnerStep) + " V inside, kink " +
                            CheckNumberText(s.seamKink) + " V against " +
                            CheckNumberText(s.largestInnerKink) + " V inside");
    }
    return out;
}

} // namespace mrv
