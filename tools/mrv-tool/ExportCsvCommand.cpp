// mrv-tool export-csv FILE [OUT]: the samples of a waveform file, one per line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

int RunExportCsv(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        return ToolFail("usage: mrv-tool export-csv FILE [OUT]");
    }
    ToolWaveform file;
    std::string error;
    if (!ReadToolWaveform(args[0], file, error)) {
        return ToolFail(error);
    }
    const bool toFile = args.size() == 2 && args[1] != "-";
    FILE* out = toFile ? std::fopen(args[1].c_str(), "w") : stdout;
    if (out == nullptr) {
        return ToolFail("cannot create " + args[1] + ": " + std::strerror(errno));
    }
    for (uint32_t i = 0; i < file.header.sampleCount; ++i) {
        std::fprintf(out, "%.17g\n", file.samples[i]);
    }
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    const bool closed = !toFile || std::fclose(out) == 0;
    if (!flushed || !closed) {
        return ToolFail("cannot write " + (toFile ? args[1] : std::string("standard output")));
    }
    return 0;
}

const ToolCommandRegistrar kExportCsv{{
    "export-csv",
    "export-csv FILE [OUT]   write a waveform file's samples as text, one per line",
    "      Each sample in volts with %.17g (exact round trip); OUT omitted or '-' is\n"
    "      standard output. Files of another format version are exported too.",
    RunExportCsv,
}};

} // namespace
} // namespace mrv::tool
