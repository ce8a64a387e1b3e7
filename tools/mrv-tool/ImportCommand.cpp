// mrv-tool import FILE: reads a text data file as the external data dialog does and prints the
// number of values with their minimum and maximum.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/TimeValue.h"
#include "file/TextDataReader.h"
#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

int RunImport(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return ToolFail("usage: mrv-tool import FILE");
    }
    std::vector<double> values(kMaxSamples);
    uint32_t count = 0;
    TextDataStatus status = TextDataStatus::Ok;
    if (!ReadTextData(args[0], values, count, status)) {
        return ToolFail(TextDataMessage(status));
    }
    if (status == TextDataStatus::TooMany) {
        // The first values are loaded all the same, as in the dialog.
        std::fprintf(stderr, "mrv-tool: %s\n", TextDataMessage(status));
    }
    std::printf("count = %u\n", count);
    if (count > 0) {
        const auto [low, high] = std::minmax_element(values.begin(), values.begin() + count);
        std::printf("minimum = %.17g\nmaximum = %.17g\n", *low, *high);
    } else {
        std::printf("minimum =\nmaximum =\n");
    }
    return 0;
}

const ToolCommandRegistrar kImport{{
    "import",
    "import FILE             read a text data file as the external data dialog does",
    "      Prints count, minimum and maximum (%.17g; empty when there is no value). A file\n"
    "      of more than 262144 values keeps the first ones and warns on standard error; an\n"
    "      invalid or unreadable file prints the dialog's message and exits with 1.",
    RunImport,
}};

} // namespace
} // namespace mrv::tool
