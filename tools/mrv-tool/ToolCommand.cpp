#include "tools/mrv-tool/ToolCommand.h"

#include <cstdio>

namespace mrv::tool {

std::vector<ToolCommand>& ToolCommands() {
    static std::vector<ToolCommand> commands;
    return commands;
}

int ToolFail(const std::string& message) {
    std::fprintf(stderr, "mrv-tool: %s\n", message.c_str());
    return 1;
}

} // namespace mrv::tool
