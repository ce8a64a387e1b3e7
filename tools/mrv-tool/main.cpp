// mrv-tool: the engine's file, recipe and device operations for scripts and test benches,
// without the main window. It links no Qt, so a command starts without the toolkit; "render"
// hands over to mrv-render, which does.
#include "tools/mrv-tool/ToolCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

void PrintHelp() {
    using namespace mrv::tool;
    auto commands = ToolCommands();
    std::sort(commands.begin(), commands.end(), [](const ToolCommand& a, const ToolCommand& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    std::printf("usage: mrv-tool COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& c : commands) {
        std::printf("  %s\n", c.synopsis);
        if (c.help && *c.help) {
            std::printf("%s\n", c.help);
        }
    }
}

// No command ends on an exception: a failed allocation (a huge file, a memory limit) is a
// message and exit 1 like any other failure.
int RunCommand(const mrv::tool::ToolCommand& command, const std::vector<std::string>& args) {
    using namespace mrv::tool;
    try {
        const int code = command.run(args);
        return code == 0 ? FinishStandardOutput() : code;
    } catch (const std::bad_alloc&) {
        return ToolFail(std::string(command.name) + ": out of memory");
    } catch (const std::exception& e) {
        return ToolFail(std::string(command.name) + ": " + e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace mrv::tool;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintHelp();
        return argc < 2 ? 1 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : ToolCommands()) {
        if (std::strcmp(c.name, argv[1]) == 0) {
            return RunCommand(c, args);
        }
    }
    return ToolFail(std::string("unknown command '") + argv[1] + "' (see mrv-tool --help)");
}
