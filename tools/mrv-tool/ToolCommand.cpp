/*
 * Holds the list that commands register in and the output path they share. Error text goes through
 * ToolFail to PrintLine, which escapes control bytes before writing, and FinishStandardOutput
 * turns a lost write into exit code 1.
 */
#include "tools/mrv-tool/ToolCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file/WaveformFile.h"

namespace mrv::tool {

std::vector<ToolCommand>& ToolCommands() {
    // Built on the first call, so a registrar in another source file can run before this file's
    // statics are initialised.
    static std::vector<ToolCommand> commands;
    return commands;
}

std::string VisibleText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, or UTF-8 bytes from 0x80 up could turn negative and be escaped as control bytes.
    for (const unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else if (c == 0x7F) {
            out += "\\x7F";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void PrintLine(FILE* out, const std::string& text) {
    const std::string visible = VisibleText(text) + "\n";
    std::fwrite(visible.data(), 1, visible.size(), out);
}

int ToolFail(const std::string& message) {
    PrintLine(stderr, "mrv-tool: " + message);
    return 1;
}

int FinishStandardOutput() {
    // Cleared so that an older error is not reported when only ferror is set.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        return ToolFail(std::string("cannot write standard output") +
                        (error != 0 ? std::string(": ") + std::strerror(error) : ""));
    }
    return 0;
}

bool ReadToolWaveform(const std::string& path, ToolWaveform& waveform, std::string& error) {
    waveform.samples.resize(kMaxSamples);
    std::string message;
    if (!ReadWaveformFile(path, CurrentFormatVersion, waveform.header, waveform.samples,
                          waveform.dialogs, message)) {
        error = path + ": " + message;
        return false;
    }
    return true;
}

} // namespace mrv::tool
