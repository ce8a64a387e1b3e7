#include "tools/mrv-tool/ToolCommand.h"

#include <cstdio>

#include "file/WaveformFile.h"

namespace mrv::tool {

std::vector<ToolCommand>& ToolCommands() {
    static std::vector<ToolCommand> commands;
    return commands;
}

int ToolFail(const std::string& message) {
    std::fprintf(stderr, "mrv-tool: %s\n", message.c_str());
    return 1;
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
