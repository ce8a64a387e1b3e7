#pragma once
#include <string>
#include <vector>

namespace mrv::tool {

// One sub-command of mrv-tool. Each command file registers itself with a
// static ToolCommandRegistrar, so adding a command touches no shared file.
struct ToolCommand {
    const char* name;     // first word on the command line, e.g. "info"
    const char* synopsis; // one usage line for --help
    const char* help;     // further lines for --help (may be empty)
    int (*run)(const std::vector<std::string>& args); // args after the name; exit code
};

std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistrar {
    explicit ToolCommandRegistrar(const ToolCommand& command) { ToolCommands().push_back(command); }
};

// Prints "mrv-tool: <message>" on stderr and returns 1, the exit code of every failure.
int ToolFail(const std::string& message);

} // namespace mrv::tool
