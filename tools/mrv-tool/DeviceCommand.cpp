// mrv-tool device: the MORAV-72 operations for test benches and scripts,
// through the same converter binding and protocol as the output window.
#include "core/DialogSettings.h"
#include "core/NumericText.h"
#include "core/OutputSettings.h"
#include "core/TimeValue.h"
#include "device/D2xxLibrary.h"
#include "device/DeviceLink.h"
#include "device/DeviceOperations.h"
#include "device/LinkFailure.h"
#include "device/OutputMessages.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"
#include "tools/mrv-tool/DeviceDoctorCommand.h"
#include "tools/mrv-tool/ToolCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mrv::tool {
namespace {

// The output window's texts, so that a script sees what a user would.
constexpr const char* kNotConnected = "MORAV-72 未接続";
constexpr const char* kDownloadFailed = "データ設定できませんでした。";
constexpr const char* kStartFailed = "スタートできませんでした。";
constexpr const char* kStopFailed = "ストップできませんでした。";
constexpr const char* kDoutFailed = "ポート出力できませんでした。";
// Given to ToolFail directly, because a bad count is found before the unit is contacted and there
// is no failed step to name.
constexpr const char* kBadRepeat = "繰り返し回数が不正です。";

// Filled once by ParseOptions and then only read. The repeat and trigger options are accepted with
// any operation but used by Download alone.
struct DeviceOptions {
    std::string library;
    std::string serial; // empty: the first unit by description
    // Kept as text; Download converts it and checks its range.
    std::optional<std::string> repeat;
    bool externalTrigger = false;
    bool fallingEdge = false;
    // The operation is words[0]. RunDevice refuses an empty list before Run indexes it.
    std::vector<std::string> words; // the operation and its arguments
};

// The serial numbers of the attached units; none when they cannot be listed.
std::vector<std::string> AttachedSerials() {
    std::vector<SerialSlot> slots(kDeviceSelectionSlots);
    uint32_t count = 0;
    std::vector<std::string> serials;
    if (EnumerateDevices(slots, count) == LINK_OK) {
        // Only the first count slots hold a serial number.
        for (uint32_t i = 0; i < count; ++i) {
            serials.emplace_back(slots[i].text);
        }
    }
    return serials;
}

// The window's message, then the line naming the failed step when it is known. A unit asked
// for by serial number that is not attached is said so, with those that are.
int DeviceFail(const DeviceOptions& options, const char* message) {
    // Read before anything else, because AttachedSerials and the doctor's hint may use the device
    // again and replace the last failure.
    const LinkFailure failure = LastLinkFailure();
    // Without a serial number the first unit was meant, so there is no number to look for. A
    // number that is attached falls through to the general message below.
    if (failure == LinkFailure::Opening && !options.serial.empty()) {
        const std::vector<std::string> attached = AttachedSerials();
        if (std::find(attached.begin(), attached.end(), options.serial) == attached.end()) {
            std::string list;
            for (const std::string& serial : attached) {
                // The separator goes before each serial but the first, so A1 and B2 give "A1, B2".
                list += (list.empty() ? "" : ", ") + serial;
            }
            return ToolFail(std::string(message) + "\nno MORAV-72 with serial number " +
                            options.serial + " is attached; " +
                            (list.empty() ? std::string("none is") : "attached: " + list));
        }
    }
    std::string text = message;
    const std::string detail = LinkFailureText(failure);
    if (!detail.empty()) {
        text += "\n" + detail;
    }
    // A unit that did not open also gets the doctor's first finding.
    if (failure == LinkFailure::Opening) {
        const std::string hint = DoctorHintLine();
        text += hint.empty() ? "" : "\n" + hint;
    }
    return ToolFail(text);
}

// Collects every argument that is not an option as a word, so options may stand before, between or
// after them: "download F --repeat 3" gives the words download and F, and the repeat text 3.
// Whether the words make sense is left to Run.
bool ParseOptions(const std::vector<std::string>& args, DeviceOptions& options,
                  std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--d2xx-library" || a == "--serial" || a == "--repeat";
        // Makes sure that args[++i] below has an element to read.
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        if (a == "--d2xx-library") {
            options.library = args[++i];
        } else if (a == "--serial") {
            options.serial = args[++i];
        } else if (a == "--repeat") {
            options.repeat = args[++i];
        } else if (a == "--external-trigger") {
            options.externalTrigger = true;
        } else if (a == "--falling-edge") {
            options.fallingEdge = true;
        } else if (a.rfind("--", 0) == 0) {
            // Only two dashes at the very start make an option; an argument with a single dash is
            // taken as a word.
            error = "unknown option " + a;
            return false;
        } else {
            options.words.push_back(a);
        }
    }
    return true;
}

int List() {
    std::vector<SerialSlot> slots(kDeviceSelectionSlots);
    uint32_t count = 0;
    // Counts units that were found but passed over, which the result of the call does not report
    // as an error.
    DeviceListSkips skips;
    const LinkResult result = EnumerateDevices(slots, count, skips);
    if (result != LINK_OK) {
        return ToolFail("cannot list the attached units (converter library status " +
                        std::to_string(result) + ")");
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Printed before the skipped units are looked at, so the readable ones are listed even
        // when the command then fails.
        std::printf("%s %s\n", slots[i].text, kDeviceDescription);
    }
    // A unit that is there but cannot be listed is a failure, not an empty list.
    if (skips.serialUnreadable > 0) {
        return ToolFail("cannot read the serial number of " +
                        std::to_string(skips.serialUnreadable) +
                        " MORAV-72 unit(s) (converter library status " +
                        std::to_string(skips.serialStatus) + ")");
    }
    // An empty list is an answer, not a failure; the note keeps standard
    // output a plain list for scripts.
    if (count == 0) {
        std::fprintf(stderr, "mrv-tool: no MORAV-72 attached\n");
    }
    return 0;
}

// The two flags give four states. Running without a waveform is a contradiction and reads as
// error; a stopped unit is ready or not-set, depending on the waveform.
const char* StateName(const DeviceStatus& s) {
    if (s.running) {
        return s.waveformSet ? "running" : "error";
    }
    return s.waveformSet ? "ready" : "not-set";
}

int Status(const DeviceOptions& options) {
    DeviceStatus status;
    bool statusRead = false;
    OutputSettings settings;
    // One call fetches both the state and the settings, and any failure of it is reported as not
    // connected.
    if (ReadDeviceStatus(options.serial, status, statusRead, settings) != LINK_OK) {
        return DeviceFail(options, kNotConnected);
    }
    // The settings are tested for zero or not zero. The repeat count is printed in continuous mode
    // as well, so the line has the same keys each time.
    std::printf("state=%s din=%d dout=%d firmware=%d output=%s trigger=%s edge=%s repeat=%u\n",
                StateName(status), status.din ? 1 : 0, status.dout ? 1 : 0, status.firmwareVersion,
                settings.outputMode ? "repeat" : "continuous",
                settings.triggerSource ? "external" : "computer",
                settings.triggerEdge ? "falling" : "rising",
                static_cast<unsigned>(settings.repeatCount));
    return 0;
}

// Refuses what can be refused without a unit first, the repeat count and then the file. Only then
// does it read the unit's calibration, warn of samples out of range and send the waveform.
int Download(const DeviceOptions& options, const std::string& path) {
    OutputSettings settings;
    uint32_t repeat = 0;
    // The parse comes first, so the range is tested only on a converted number. The range must fit
    // 16 bits, because the count is narrowed to uint16_t below.
    if (options.repeat && (!ParseCountText(*options.repeat, repeat) || repeat < kMinRepeatCount ||
                           repeat > kMaxRepeatCount)) {
        return ToolFail(kBadRepeat);
    }
    ToolWaveform file;
    std::string error;
    if (!ReadToolWaveform(path, file, error)) {
        return ToolFail(error);
    }
    const FileHeaderInfo& header = file.header;
    // The file's settings are the base, and the options only override them. There is no option
    // back to the computer trigger or the rising edge, so a file that asks for the external
    // trigger keeps it.
    settings = header.outputSettings;
    if (options.repeat) {
        // A count on the command line also selects the repeat mode, even if the file says
        // continuous.
        settings.outputMode = kOutputModeRepeat;
        settings.repeatCount = static_cast<uint16_t>(repeat);
    }
    if (options.externalTrigger) {
        settings.triggerSource = kTriggerSourceExternal;
    }
    if (options.fallingEdge) {
        settings.triggerEdge = kTriggerEdgeFalling;
    }
    // What the window asks about, a script is told; the samples go out clamped.
    CalibrationLine line;
    // Reading the calibration is part of the download for the user, so its failure gets the same
    // message.
    if (ReadOutputCalibration(options.serial, line) != LINK_OK) {
        return DeviceFail(options, kDownloadFailed);
    }
    const OutOfRangeSamples found = FindOutOfRangeSamples(
        std::span<const double>(file.samples.data(), header.sampleCount), line);
    if (found.count > 0) {
        // Goes to standard error, so that standard output carries only the result line, and the
        // download goes on.
        std::fprintf(stderr, "warning: %s\n", OutOfRangeText(found, header.samplingTicks).c_str());
    }
    // Working space handed to DownloadWaveform, sized for the largest waveform rather than for
    // this one.
    std::vector<uint16_t> codes(kMaxSamples);
    if (DownloadWaveform(options.serial, settings, file.samples.data(), header.sampleCount,
                         header.samplingTicks, codes) != LINK_OK) {
        return DeviceFail(options, kDownloadFailed);
    }
    // A tick is 100 ns, so 25 ticks print as 2500 ns. The cast comes before the multiplication, so
    // that the product is formed in the wide type.
    std::printf("downloaded %u samples at %llu ns\n", header.sampleCount,
                static_cast<unsigned long long>(header.samplingTicks) * 100);
    return 0;
}

// An output set to the external trigger is started by the edge its settings
// name, never by the computer: the output window offers only "ストップ" for
// it, and so this sends no start either.
int Start(const DeviceOptions& options) {
    // Asks the unit for the settings it holds. The trigger options of the command line play no
    // part here; they count only when a waveform is downloaded.
    OutputSettings settings;
    if (ReadOutputSettings(options.serial, settings) != LINK_OK) {
        return DeviceFail(options, kStartFailed);
    }
    if (settings.triggerSource == kTriggerSourceExternal) {
        std::printf("armed: waits for a %s edge on the external trigger input\n",
                    settings.triggerEdge == kTriggerEdgeFalling ? "falling" : "rising");
        // Waiting for the edge is a success, so a script gets exit code 0 although the output may
        // not have begun.
        return 0;
    }
    if (StartOutput(options.serial) != LINK_OK) {
        return DeviceFail(options, kStartFailed);
    }
    std::printf("started\n");
    return 0;
}

int Dout(const DeviceOptions& options, const std::string& level) {
    // Compares the text itself, so "01" or "on" is refused before the unit is contacted.
    if (level != "0" && level != "1") {
        return ToolFail("dout takes 0 or 1");
    }
    if (WriteDout(options.serial, level == "1") != LINK_OK) {
        return DeviceFail(options, kDoutFailed);
    }
    std::printf("DOUT %s\n", level.c_str());
    return 0;
}

// Matches the name together with the number of arguments, so a known operation with the wrong
// number reaches the last line: "dout" alone is reported with 0 argument(s). The converter library
// must be loaded before the call.
int Run(const DeviceOptions& options) {
    const std::string& op = options.words[0];
    // The size is unsigned, so an empty list would wrap around here instead of giving -1.
    const size_t argCount = options.words.size() - 1;
    if (op == "list" && argCount == 0) {
        return List();
    }
    if (op == "status" && argCount == 0) {
        return Status(options);
    }
    if (op == "download" && argCount == 1) {
        return Download(options, options.words[1]);
    }
    if (op == "start" && argCount == 0) {
        return Start(options);
    }
    if (op == "stop" && argCount == 0) {
        if (StopOutput(options.serial) != LINK_OK) {
            return DeviceFail(options, kStopFailed);
        }
        std::printf("stopped\n");
        return 0;
    }
    if (op == "dout" && argCount == 1) {
        return Dout(options, options.words[1]);
    }
    return ToolFail("cannot use 'device " + op + "' with " + std::to_string(argCount) +
                    " argument(s) (see mrv-tool --help)");
}

int RunDevice(const std::vector<std::string>& args) {
    // The doctor runs also when the library does not load.
    if (IsDoctorCall(args)) {
        // Gets the arguments unparsed, because ParseOptions would refuse the doctor's own options,
        // such as --sysfs, as unknown.
        return RunDeviceDoctor(args);
    }
    DeviceOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        return ToolFail(error);
    }
    if (options.words.empty()) {
        return ToolFail("device needs an operation (see mrv-tool --help)");
    }
    // Must come before the load; the path is empty when the option was not given.
    SetD2xxLibraryPath(options.library);
    if (!LoadD2xxLibrary()) {
        return ToolFail("cannot use the converter library: " + D2xxLoadError());
    }
    // Each return in Run, failed or not, comes back here, so the library is unloaded once. It must
    // stay loaded until then, since DeviceFail may list the attached units.
    const int code = Run(options);
    UnloadD2xxLibrary();
    return code;
}

// Ties the name and the help text to RunDevice. The help must be kept in step with the options in
// ParseOptions and the operations in Run, as nothing links them.
const ToolCommandRegistrar registrar({
    "device",
    "device [--d2xx-library PATH] [--serial S] OPERATION",
    "    list                      attached MORAV-72 units: serial number and description\n"
    "    status                    state, DIN, DOUT, firmware version, the settings held\n"
    "    download FILE [--repeat N] [--external-trigger] [--falling-edge]\n"
    "                              send a waveform file with its output settings\n"
    "    doctor [--sysfs DIR] [--dev DIR] [--udev-rules DIR]\n"
    "                              why no unit opens: the library, the USB devices, the\n"
    "                              serial driver, access, the udev rule; only reads\n"
    "    start | stop | dout 0|1   control the output and the digital output line; an\n"
    "                              output set to the external trigger only reports\n"
    "                              that it waits for the trigger's edge\n"
    "    The unit is --serial S, else the first one found; the converter library is\n"
    "    PATH, else $MRV_D2XX_LIBRARY, else libftd2xx.so. A failure prints the output\n"
    "    window's message and the failed step, and exits with 1. A download warns of\n"
    "    samples beyond the unit's range, which go out clamped to it.",
    RunDevice,
});

} // namespace
} // namespace mrv::tool
