#pragma once
// What the analysis module (mrv-analyse.so) hands mrv-tool: the analyse
// command itself, so that FFTW is loaded only by that command.
#include <string>
#include <vector>

namespace mrv::tool {

// The module's one exported symbol: runs "analyse" with the words after it
// and gives the command's exit code.
inline constexpr const char* kRunAnalyseSymbol = "MrvRunAnalyse";
using RunAnalyseFunction = int (*)(const std::vector<std::string>* args);

} // namespace mrv::tool
