#pragma once
// Modules of mrv-tool that carry a command's own libraries: looked for beside
// the program first, then where the build put them.
#include <string>

namespace mrv::tool {

// The symbol `symbol` of module `fileName` (kept loaded), or nullptr with
// `failure` saying why. `builtPath` is the module in the build tree, or null.
void* LoadToolModuleSymbol(const char* fileName, const char* builtPath, const char* symbol,
                           std::string& failure);

} // namespace mrv::tool
