// mrv-tool export-csv FILE [OUT]: the samples of a waveform file, one per line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "file/SampleCsv.h"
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
    // The header's sampleCount sets the length, not the size of the samples buffer.
    const std::span<const double> samples(file.samples.data(), file.header.sampleCount);
    // An OUT of "-" takes the same path as no OUT at all.
    if (args.size() == 2 && args[1] != "-") {
        // Through a new file renamed over OUT, so a full disk leaves the old CSV whole.
        const SaveStatus saved = WriteSampleCsv(FileLayer::Default(), args[1], samples);
        // Both failure branches read errno as the save left it, so no call that could change it
        // belongs between the save and these messages.
        if (saved == SaveStatus::OpenFailed) {
            return ToolFail("cannot create " + args[1] + ": " + std::strerror(errno));
        }
        if (saved == SaveStatus::WriteFailed) {
            return ToolFail("cannot write " + args[1] + ": " + std::strerror(errno) +
                            " (the file that was there is unchanged)");
        }
        return 0;
    }
    const std::string text = SampleCsvText(samples);
    // A count below the full size is a failure. Empty text passes, since 0 of 0 bytes are written.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        return ToolFail("cannot write standard output");
    }
    return 0;
}

// RunExportCsv is local to this file; this entry is the one place that hands it out.
const ToolCommandRegistrar kExportCsv{{
    "export-csv",
    "export-csv FILE [OUT]   write a waveform file's samples as text, one per line",
    "      Each sample in volts with %.17g (exact round trip); OUT omitted or '-' is\n"
    "      standard output. Files of another format version are exported too.",
    RunExportCsv,
}};

} // namespace
} // namespace mrv::tool
