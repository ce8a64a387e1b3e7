// mrv-tool info FILE: every header field and the footer's dialog blocks as "key = value" lines.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"
#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

// Note texts are code page 932 bytes; anything but printable ASCII is shown as \xNN so that
// the output stays valid UTF-8.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

void Line(const char* key, const std::string& value) {
    std::printf("%s = %s\n", key, value.c_str());
}
void Int(const char* key, int64_t value) {
    std::printf("%s = %" PRId64 "\n", key, value);
}
void Uint(const char* key, uint64_t value) {
    std::printf("%s = %" PRIu64 "\n", key, value);
}
void Real(const char* key, double value) {
    std::printf("%s = %.17g\n", key, value);
}

// valueAt(i) reads element i of a packed array, which cannot be referenced.
template <typename ValueAt> void PrintList(const char* key, size_t count, ValueAt valueAt) {
    std::printf("%s =", key);
    for (size_t i = 0; i < count; ++i) {
        std::printf(" %" PRIu32, static_cast<uint32_t>(valueAt(i)));
    }
    std::printf("\n");
}

void PrintHeader(const FileHeaderInfo& h) {
    Uint("format.version", h.formatVersion);
    Line("format.current", h.formatVersion == CurrentFormatVersion ? "yes" : "no");
    Int("header.totalTime", h.totalTime);
    Uint("header.samplingTicks", h.samplingTicks);
    Uint("header.samplingTime", static_cast<uint64_t>(h.samplingTicks) * wavefile::kNsPerTick);
    Uint("header.sampleCount", h.sampleCount);
    Uint("header.nsPerTick", h.nsPerTick);
    Uint("header.reserved", h.reserved);
    Int("header.dataId", h.dataId);
    Int("header.documentId", h.documentId);
    Int("header.editCounter", h.editCounter);
    Line("header.noteText", Escaped(h.noteText));
    Int("header.windowFlag1", h.windowFlag1);
    Int("header.editProhibited", h.editProhibited);
    Int("header.windowFlag3", h.windowFlag3);
    Int("header.windowFlag4", h.windowFlag4);
    Line("header.appNoteText", Escaped(h.appNoteText));

    // Copied out whole: the record is packed.
    const ViewState s = h.viewState;
    Uint("view.cursorIndex", s.cursorIndex);
    Uint("view.firstVisible", s.firstVisible);
    Int("view.cursorColumn", s.cursorColumn);
    Uint("view.markSet", s.timeMarkSet);
    Uint("view.markIndex", s.timeMarkIndex);
    Int("view.markColumn", s.timeMarkColumn);
    PrintList("view.history", kHistorySlots, [&s](size_t i) { return s.history[i]; });
    Uint("view.historyOldest", s.historyOldest);
    Uint("view.historyNext", s.historyNext);
    Uint("view.historyRead", s.historyRead);
    Uint("view.historyEmpty", s.historyEmpty);
    Uint("view.backPossible", s.backPossible);
    Uint("view.forwardPossible", s.forwardPossible);
    Uint("view.onEntry", s.onEntry);
    Uint("view.zoomEnabled", s.zoomEnabled);
    Uint("view.reservedFlag", s.reserved);
    PrintList("view.zoomTable", kZoomLevels, [&s](size_t i) { return s.zoomTable[i]; });
    Uint("view.zoomStandard", s.zoomStandard);
    Uint("view.zoomMax", s.zoomMax);
    Uint("view.zoomLevel", s.zoomLevel);

    const OutputSettings o = h.outputSettings;
    Uint("output.triggerSource", o.triggerSource);
    Uint("output.outputMode", o.outputMode);
    Uint("output.triggerEdge", o.triggerEdge);
    Uint("output.repeatCount", o.repeatCount);
}

void PrintDialogs(const DialogSettings& d) {
    const SineSettings sn = d.sine;
    Int("sine.period", sn.period);
    Int("sine.cycle", sn.cycle);
    Int("sine.delay", sn.delay);
    Int("sine.periodUnit", sn.periodUnit);
    Int("sine.cycleUnit", sn.cycleUnit);
    Int("sine.delayUnit", sn.delayUnit);
    Real("sine.startPhase", sn.startPhase);
    Real("sine.amplitude", sn.amplitude);
    Real("sine.offset", sn.offset);
    Uint("sine.repeatCount", sn.repeatCount);
    Int("sine.mode", sn.mode);

    const PulseSettings p = d.pulse;
    Int("pulse.period", p.period);
    Int("pulse.startTime", p.startTime);
    Int("pulse.riseTime", p.riseTime);
    Int("pulse.highTime", p.highTime);
    Int("pulse.fallTime", p.fallTime);
    Int("pulse.lowTime", p.lowTime);
    Int("pulse.periodUnit", p.periodUnit);
    Int("pulse.startTimeUnit", p.startTimeUnit);
    Int("pulse.riseTimeUnit", p.riseTimeUnit);
    Int("pulse.highTimeUnit", p.highTimeUnit);
    Int("pulse.fallTimeUnit", p.fallTimeUnit);
    Int("pulse.lowTimeUnit", p.lowTimeUnit);
    Real("pulse.startLevel", p.startLevel);
    Real("pulse.highLevel", p.highLevel);
    Real("pulse.lowLevel", p.lowLevel);
    Uint("pulse.repeatCount", p.repeatCount);
    Int("pulse.mode", p.mode);

    const DcSettings dc = d.dc;
    Int("dc.period", dc.period);
    Int("dc.periodUnit", dc.periodUnit);
    Real("dc.level", dc.level);

    const RampSettings r = d.ramp;
    Int("ramp.period", r.period);
    Int("ramp.periodUnit", r.periodUnit);
    Real("ramp.initialValue", r.initialValue);
    Real("ramp.finalValue", r.finalValue);

    const ExpSettings e = d.exp;
    Int("exp.period", e.period);
    Int("exp.timeConstant", e.timeConstant);
    Int("exp.periodUnit", e.periodUnit);
    Int("exp.timeConstantUnit", e.timeConstantUnit);
    Real("exp.initialValue", e.initialValue);
    Real("exp.finalValue", e.finalValue);

    const NoiseSettings n = d.noise;
    Int("noise.period", n.period);
    Int("noise.periodUnit", n.periodUnit);
    Real("noise.sigma", n.sigma);

    const ModifySettings m = d.modify;
    Int("modify.period", m.period);
    Int("modify.periodUnit", m.periodUnit);
    Int("modify.operation", m.operation);
    Real("modify.factor", m.factor);
    Real("modify.shift", m.shift);
    Real("modify.upperLimit", m.upperLimit);
    Real("modify.lowerLimit", m.lowerLimit);

    const ExternalSettings x = d.external;
    Int("external.interval", x.externalInterval);
    Int("external.intervalUnit", x.externalIntervalUnit);
    Real("external.coefficient", x.coefficient);
    Real("external.offset", x.offset);
    Int("external.interpolation", x.interpolation);
}

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return ToolFail("usage: mrv-tool info FILE");
    }
    std::vector<double> samples(kMaxSamples);
    FileHeaderInfo header;
    DialogSettings dialogs = InitialDialogSettings();
    std::string message;
    if (!ReadWaveformFile(args[0], CurrentFormatVersion, header, samples, dialogs, message)) {
        return ToolFail(message);
    }
    Line("file", args[0]);
    PrintHeader(header);
    if (header.formatVersion == CurrentFormatVersion) {
        Line("dialogs", "read");
        PrintDialogs(dialogs);
    } else {
        // The program never reads the footer of another format version; neither does this.
        Line("dialogs", "not read (other format version)");
    }
    return 0;
}

const ToolCommandRegistrar kInfo{{
    "info",
    "info FILE               print a waveform file's header and dialog settings",
    "      One 'key = value' line each: file; format.version, format.current (yes/no);\n"
    "      header.* (totalTime ns, samplingTicks in 100 ns, samplingTime ns, sampleCount,\n"
    "      nsPerTick, reserved, dataId, documentId, editCounter, noteText, windowFlag1,\n"
    "      editProhibited, windowFlag3, windowFlag4, appNoteText; texts show bytes outside\n"
    "      printable ASCII as \\xNN); view.* (cursorIndex, firstVisible, cursorColumn, markSet,\n"
    "      markIndex, markColumn, history (128 values), historyOldest, historyNext,\n"
    "      historyRead, historyEmpty, backPossible, forwardPossible, onEntry, zoomEnabled,\n"
    "      reservedFlag, zoomTable (32 values), zoomStandard, zoomMax, zoomLevel);\n"
    "      output.* (triggerSource, outputMode, triggerEdge, repeatCount); dialogs (read, or\n"
    "      not read for another format version) followed by sine.*, pulse.*, dc.*, ramp.*,\n"
    "      exp.*, noise.*, modify.*, external.* with the dialogs' field names (times in ns,\n"
    "      units as unit indexes, reals with 17 digits).",
    RunInfo,
}};

} // namespace
} // namespace mrv::tool
