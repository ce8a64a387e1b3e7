// mrv-render: the one command of the command-line tool that draws, in a program of its own so
// that the others start without the toolkit. "mrv-tool render" runs it.
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/mrv-tool/ToolCommand.h"
#include "tools/mrv-tool/qt/RenderPlot.h"

int main(int argc, char** argv) {
    using namespace mrv::tool;
    // As in mrv-tool: a failed allocation is a message and exit 1, not an abort.
    try {
        const int code = RunRender(std::vector<std::string>(argv + 1, argv + argc));
        return code == 0 ? FinishStandardOutput() : code;
    } catch (const std::bad_alloc&) {
        return ToolFail("render: out of memory");
    } catch (const std::exception& e) {
        return ToolFail(std::string("render: ") + e.what());
    }
}
