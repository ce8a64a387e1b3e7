// mrv-tool info FILE: every header field and the footer's dialog blocks as "key = value" lines.
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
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
    // The loop variable is unsigned so that a byte such as 0x83 prints as \x83 and is not
    // sign-extended. The backslash is escaped too, as \x5C, so a backslash in the output can only
    // start an escape.
    std::string out;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The value is printed up to its first zero byte. Escaped turns such bytes into \x00, so note
// texts come out whole.
void Line(const char* key, const std::string& value) {
    std::printf("%s = %s\n", key, value.c_str());
}

// One value as its type prints: integers in decimal, reals with 17 digits
// (an exact round trip), arrays as their elements separated by blanks.
template <typename T> void PrintValue(const T& value) {
    // Calls itself for each element and puts a blank before all but the first: 1, 2 and 3 print as
    // "1 2 3" with none at the end.
    if constexpr (std::is_array_v<T>) {
        for (size_t i = 0; i < std::extent_v<T>; ++i) {
            if (i > 0) {
                std::fputc(' ', stdout);
            }
            PrintValue(value[i]);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        std::printf("%.17g", value);
    } else if constexpr (std::is_signed_v<T>) {
        // Widening to 64 bits lets one format serve every signed width, and makes a one-byte
        // integer print as a number instead of a character.
        std::printf("%" PRId64, static_cast<int64_t>(value));
    } else {
        // Takes bool, printed as 0 or 1, and enums as well, because is_signed_v is false for them.
        std::printf("%" PRIu64, static_cast<uint64_t>(value));
    }
}

// Binds a reference, so it suits ordinary aligned members; the fields of packed records go through
// Field and PrintAt instead.
template <typename T> void Value(const char* key, const T& value) {
    std::printf("%s = ", key);
    PrintValue(value);
    std::printf("\n");
}

// A field of a packed record, printed by its type. The record's bytes are
// copied out, never referenced: its fields are unaligned.
struct Field {
    const char* key;
    // Counted in bytes from the start of the field's own record, not of the structure that holds
    // the record.
    size_t offset;
    // Receives the address of the field itself. The instantiation stored here carries the field's
    // type, which is how fields of different types share one table.
    void (*print)(const unsigned char* at);
};

// T may be an array type, in which case the whole array is copied before printing. The bytes at
// the address must really hold a T, as the pointer no longer says so.
template <typename T> void PrintAt(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    PrintValue(value);
}

// The key is the member's name unless the output has long used another.
#define MRV_FIELD_AS(key, Record, member)                                                          \
    Field {                                                                                        \
        key, offsetof(Record, member), &PrintAt<decltype(Record::member)>                          \
    }
// MRV_FIELD(ViewState, zoomMax) gives the key "zoomMax", the offset of that member and PrintAt for
// its declared type. Renaming a member therefore renames its output key; MRV_FIELD_AS can keep the
// old one.
#define MRV_FIELD(Record, member) MRV_FIELD_AS(#member, Record, member)

// "prefix.key = value" for each field of the record at `record`.
void PrintFields(const char* prefix, const void* record, std::span<const Field> fields) {
    // The record arrives without its type, so the caller must pair it with the table made for it;
    // a wrong pair compiles and prints other bytes.
    const auto* bytes = static_cast<const unsigned char*>(record);
    for (const Field& field : fields) {
        std::printf("%s.%s = ", prefix, field.key);
        field.print(bytes + field.offset);
        std::printf("\n");
    }
}

// The output follows the order of the entries, not the record's layout, since each entry has its
// own offset. A member without an entry is not printed.
const Field kViewFields[] = {
    MRV_FIELD(ViewState, cursorIndex),
    MRV_FIELD(ViewState, firstVisible),
    MRV_FIELD(ViewState, cursorColumn),
    MRV_FIELD_AS("markSet", ViewState, timeMarkSet),
    MRV_FIELD_AS("markIndex", ViewState, timeMarkIndex),
    MRV_FIELD_AS("markColumn", ViewState, timeMarkColumn),
    MRV_FIELD(ViewState, history),
    MRV_FIELD(ViewState, historyOldest),
    MRV_FIELD(ViewState, historyNext),
    MRV_FIELD(ViewState, historyRead),
    MRV_FIELD(ViewState, historyEmpty),
    MRV_FIELD(ViewState, backPossible),
    MRV_FIELD(ViewState, forwardPossible),
    MRV_FIELD(ViewState, onEntry),
    MRV_FIELD(ViewState, zoomEnabled),
    MRV_FIELD_AS("reservedFlag", ViewState, reserved),
    MRV_FIELD(ViewState, zoomTable),
    MRV_FIELD(ViewState, zoomStandard),
    MRV_FIELD(ViewState, zoomMax),
    MRV_FIELD(ViewState, zoomLevel),
};

// Keys need to be unique only within a table: repeatCount also occurs for sine and pulse, and the
// prefix tells output.repeatCount from sine.repeatCount.
const Field kOutputFields[] = {
    MRV_FIELD(OutputSettings, triggerSource),
    MRV_FIELD(OutputSettings, outputMode),
    MRV_FIELD(OutputSettings, triggerEdge),
    MRV_FIELD(OutputSettings, repeatCount),
};

// A time and its unit are separate entries and print as stored; the unit is not applied to the
// time.
const Field kSineFields[] = {
    MRV_FIELD(SineSettings, period),     MRV_FIELD(SineSettings, cycle),
    MRV_FIELD(SineSettings, delay),      MRV_FIELD(SineSettings, periodUnit),
    MRV_FIELD(SineSettings, cycleUnit),  MRV_FIELD(SineSettings, delayUnit),
    MRV_FIELD(SineSettings, startPhase), MRV_FIELD(SineSettings, amplitude),
    MRV_FIELD(SineSettings, offset),     MRV_FIELD(SineSettings, repeatCount),
    MRV_FIELD(SineSettings, mode),
};

// Rows with two entries read from left to right, so startTime follows period in the output.
const Field kPulseFields[] = {
    MRV_FIELD(PulseSettings, period),       MRV_FIELD(PulseSettings, startTime),
    MRV_FIELD(PulseSettings, riseTime),     MRV_FIELD(PulseSettings, highTime),
    MRV_FIELD(PulseSettings, fallTime),     MRV_FIELD(PulseSettings, lowTime),
    MRV_FIELD(PulseSettings, periodUnit),   MRV_FIELD(PulseSettings, startTimeUnit),
    MRV_FIELD(PulseSettings, riseTimeUnit), MRV_FIELD(PulseSettings, highTimeUnit),
    MRV_FIELD(PulseSettings, fallTimeUnit), MRV_FIELD(PulseSettings, lowTimeUnit),
    MRV_FIELD(PulseSettings, startLevel),   MRV_FIELD(PulseSettings, highLevel),
    MRV_FIELD(PulseSettings, lowLevel),     MRV_FIELD(PulseSettings, repeatCount),
    MRV_FIELD(PulseSettings, mode),
};

const Field kDcFields[] = {
    MRV_FIELD(DcSettings, period),
    MRV_FIELD(DcSettings, periodUnit),
    MRV_FIELD(DcSettings, level),
};

const Field kRampFields[] = {
    MRV_FIELD(RampSettings, period),
    MRV_FIELD(RampSettings, periodUnit),
    MRV_FIELD(RampSettings, initialValue),
    MRV_FIELD(RampSettings, finalValue),
};

const Field kExpFields[] = {
    MRV_FIELD(ExpSettings, period),       MRV_FIELD(ExpSettings, timeConstant),
    MRV_FIELD(ExpSettings, periodUnit),   MRV_FIELD(ExpSettings, timeConstantUnit),
    MRV_FIELD(ExpSettings, initialValue), MRV_FIELD(ExpSettings, finalValue),
};

const Field kNoiseFields[] = {
    MRV_FIELD(NoiseSettings, period),
    MRV_FIELD(NoiseSettings, periodUnit),
    MRV_FIELD(NoiseSettings, sigma),
};

const Field kModifyFields[] = {
    MRV_FIELD(ModifySettings, period),     MRV_FIELD(ModifySettings, periodUnit),
    MRV_FIELD(ModifySettings, operation),  MRV_FIELD(ModifySettings, factor),
    MRV_FIELD(ModifySettings, shift),      MRV_FIELD(ModifySettings, upperLimit),
    MRV_FIELD(ModifySettings, lowerLimit),
};

// The prefix already says external, so the first two keys drop the word: external.interval, not
// external.externalInterval.
const Field kExternalFields[] = {
    MRV_FIELD_AS("interval", ExternalSettings, externalInterval),
    MRV_FIELD_AS("intervalUnit", ExternalSettings, externalIntervalUnit),
    MRV_FIELD(ExternalSettings, coefficient),
    MRV_FIELD(ExternalSettings, offset),
    MRV_FIELD(ExternalSettings, interpolation),
};

#undef MRV_FIELD
#undef MRV_FIELD_AS

void PrintHeader(const FileHeaderInfo& h) {
    Value("format.version", h.formatVersion);
    Line("format.current", h.formatVersion == CurrentFormatVersion ? "yes" : "no");
    Value("header.totalTime", h.totalTime);
    Value("header.samplingTicks", h.samplingTicks);
    // Derived, not a field of its own: 10 ticks of 100 ns give 1000. The cast comes before the
    // multiplication so that a product beyond 32 bits is kept. The factor is the constant, not the
    // header's nsPerTick printed below.
    Value("header.samplingTime", static_cast<uint64_t>(h.samplingTicks) * wavefile::kNsPerTick);
    Value("header.sampleCount", h.sampleCount);
    Value("header.nsPerTick", h.nsPerTick);
    Value("header.reserved", h.reserved);
    Value("header.dataId", h.dataId);
    Value("header.documentId", h.documentId);
    Value("header.editCounter", h.editCounter);
    // Escaping also keeps the note on one line: a line feed in it shows as \x0A.
    Line("header.noteText", Escaped(h.noteText));
    Value("header.windowFlag1", h.windowFlag1);
    Value("header.editProhibited", h.editProhibited);
    Value("header.windowFlag3", h.windowFlag3);
    Value("header.windowFlag4", h.windowFlag4);
    Line("header.appNoteText", Escaped(h.appNoteText));
    PrintFields("view", &h.viewState, kViewFields);
    PrintFields("output", &h.outputSettings, kOutputFields);
}

void PrintDialogs(const DialogSettings& d) {
    // Where one dialog's record lies inside DialogSettings, with the table that describes it. The
    // two offsets add up: sine.period is read at the offset of sine plus the offset of period
    // within SineSettings.
    struct Block {
        const char* prefix;
        size_t offset;
        std::span<const Field> fields;
    };
    // The rows set the order of the output. Prefix, member and table must agree in each row, as
    // the compiler does not check that they belong together.
    const Block blocks[] = {
        {"sine", offsetof(DialogSettings, sine), kSineFields},
        {"pulse", offsetof(DialogSettings, pulse), kPulseFields},
        {"dc", offsetof(DialogSettings, dc), kDcFields},
        {"ramp", offsetof(DialogSettings, ramp), kRampFields},
        {"exp", offsetof(DialogSettings, exp), kExpFields},
        {"noise", offsetof(DialogSettings, noise), kNoiseFields},
        {"modify", offsetof(DialogSettings, modify), kModifyFields},
        {"external", offsetof(DialogSettings, external), kExternalFields},
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
    for (const Block& block : blocks) {
        PrintFields(block.prefix, bytes + block.offset, block.fields);
    }
}

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return ToolFail("usage: mrv-tool info FILE");
    }
    ToolWaveform file;
    std::string error;
    // A file of another format version can pass this read; the version test below deals with it.
    if (!ReadToolWaveform(args[0], file, error)) {
        return ToolFail(error);
    }
    Line("file", args[0]);
    PrintHeader(file.header);
    // Both branches print a "dialogs" line, so a reader of the output can tell whether sine.* and
    // the other blocks follow. The exit code is 0 either way.
    if (file.header.formatVersion == CurrentFormatVersion) {
        Line("dialogs", "read");
        PrintDialogs(file.dialogs);
    } else {
        // The program never reads the footer of another format version; neither does this.
        Line("dialogs", "not read (other format version)");
    }
    return 0;
}

// The key names in this help are written by hand; a change to the field tables or to PrintHeader
// has to be repeated here.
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
