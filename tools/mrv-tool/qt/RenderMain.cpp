// mrv-render: the one command of the command-line tool that draws, in a program of its own so
// that the others start without the toolkit. "mrv-tool render" runs it.
#include <string>
#include <vector>

#include "tools/mrv-tool/qt/RenderPlot.h"

int main(int argc, char** argv) {
    return mrv::tool::RunRender(std::vector<std::string>(argv + 1, argv + argc));
}
