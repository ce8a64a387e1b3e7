// mrv-tool render: hands the command over to mrv-render beside this program, which draws with
// Qt; every other command of mrv-tool starts without loading the toolkit.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {
namespace {

// The folder of the running program, from the kernel's link rather than argv[0] or PATH, so
// that the program run is the one built beside this one.
bool ProgramFolder(std::string& folder) {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    folder = path;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    folder.resize(slash);
    return true;
}

int RunRender(const std::vector<std::string>& args) {
    std::string folder;
    if (!ProgramFolder(folder)) {
        return ToolFail("render: cannot find the folder of mrv-tool");
    }
    const std::string program = folder + "/mrv-render";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("mrv-render"));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return ToolFail("render needs " + program +
                    " (built with the Qt shell): " + std::strerror(errno));
}

const ToolCommandRegistrar kRender{{
    "render",
    "render FILE OUT [--format png|svg|pdf] [--size WxH] [--header] [--whole]  save a waveform "
    "file's plot",
    "      The view saved in the file (its zoom, first sample, cursor and time mark), as\n"
    "      the main window shows the file when it opens it and its \"図として保存\" saves\n"
    "      it: a PNG image, an SVG drawing or a one-page PDF. --whole draws the whole\n"
    "      waveform with the cursor at 0 instead. The format comes\n"
    "      from OUT's extension unless --format gives it; the size is in plot pixels\n"
    "      (default 1022x600, 200 to 16384 each; a PDF page has that size at 96 dpi).\n"
    "      --header puts the file name, the date and time, the timebase, the note and\n"
    "      the cursor's read-out above the plot.\n"
    "      Runs mrv-render from the folder of mrv-tool, which draws with Qt.",
    RunRender,
}};

} // namespace
} // namespace mrv::tool
