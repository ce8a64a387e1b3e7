// mrv-tool check FILE: what the unit will emit for a waveform file, as
// "key = value" lines; exit 3 when a sample is clamped or the loop has a
// seam, so that a bench's CI can gate on it.
#include "device/D2xxLibrary.h"
#include "device/DeviceOperations.h"
#include "device/LinkFailure.h"
#include "output/OutputCheck.h"
#include "output/OutputCheckText.h"
#include "tools/mrv-tool/ToolCommand.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mrv::tool {
namespace {

// Differs from the exit code 1 of an error, so a script can tell a waveform with problems from a
// check that could not be done.
constexpr int kCheckFindsProblems = 3;

struct CheckOptions {
    std::string path;
    // Being set is what asks for the unit's own line; without it the check uses the nominal one.
    std::optional<std::string> serial;
    // Used by ReadUnitLine alone, and so without effect unless --device is given too.
    std::string library;
};

// Options and the file may come in any order, and a repeated option keeps its last value. On
// false, error holds the message and options may be partly filled.
bool ParseCheckOptions(const std::vector<std::string>& args, CheckOptions& options,
                       std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--device" || a == "--d2xx-library";
        // Tested before the branches below, whose args[++i] would otherwise read past the end.
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        if (a == "--device") {
            // The next argument is taken as it stands, even one that begins with two dashes, and
            // the increment keeps the loop from reading it again as the file.
            options.serial = args[++i];
        } else if (a == "--d2xx-library") {
            options.library = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else if (options.path.empty()) {
            options.path = a;
        } else {
            error = "check takes one file";
            return false;
        }
    }
    if (options.path.empty()) {
        error = "check needs a waveform file (see mrv-tool --help)";
        return false;
    }
    return true;
}

// The unit's own line, read as the output window reads it before a download.
bool ReadUnitLine(const CheckOptions& options, CalibrationLine& line, std::string& error) {
    // The path has to be set before the load that uses it. The caller must have made sure that
    // options.serial is set, since it is dereferenced below.
    SetD2xxLibraryPath(options.library);
    if (!LoadD2xxLibrary()) {
        error = "cannot use the converter library: " + D2xxLoadError();
        return false;
    }
    const LinkResult result = ReadOutputCalibration(*options.serial, line);
    // Taken straight after the read and before the unload, so that it belongs to this read.
    const std::string detail = LinkFailureText(LastLinkFailure());
    UnloadD2xxLibrary();
    if (result != LINK_OK) {
        error = "cannot read the calibration of the unit " + *options.serial +
                (detail.empty() ? "" : "\n" + detail);
        return false;
    }
    return true;
}

int RunCheck(const std::vector<std::string>& args) {
    CheckOptions options;
    std::string error;
    if (!ParseCheckOptions(args, options, error)) {
        return ToolFail(error);
    }
    ToolWaveform file;
    if (!ReadToolWaveform(options.path, file, error)) {
        return ToolFail(error);
    }
    OutputCheckInput input;
    // The length comes from the header, not from the size of the vector. The span only borrows the
    // samples, so file must outlive the check.
    input.samples = std::span<const double>(file.samples.data(), file.header.sampleCount);
    input.samplingTicks = file.header.samplingTicks;
    input.settings = file.header.outputSettings;
    if (options.serial) {
        if (!ReadUnitLine(options, input.line, error)) {
            return ToolFail(error);
        }
        input.source = CalibrationSource::Unit;
    }
    OutputCheckResult result;
    CheckOutput(input, result);
    std::fputs(OutputCheckLines(result).c_str(), stdout);
    // The report has been printed in both cases; the exit code only sums it up.
    return result.Passes() ? 0 : kCheckFindsProblems;
}

const ToolCommandRegistrar registrar({
    "check",
    "check FILE [--device SERIAL] [--d2xx-library PATH]",
    "    what the unit will emit for FILE, as key = value lines: the calibration used,\n"
    "    the samples clamped high and low and those not finite with the first time of\n"
    "    each (ns), the quantisation, and the step and kink where a repeating output\n"
    "    wraps beside the largest inside the waveform. The unit SERIAL's own\n"
    "    calibration is read when --device is given, else the nominal line through\n"
    "    (-10 V, 0) and (+10 V, 4095) is used. Exits 0 when nothing is clamped and\n"
    "    there is no seam, 3 otherwise, 1 on an error.",
    RunCheck,
});

} // namespace
} // namespace mrv::tool
