/*
 * Loads a module with dlopen, first from the running program's folder and then from the build
 * path, and returns one symbol of it. The handle stays open, since unloading the module would
 * leave the symbol's address dangling.
 */
#include "tools/mrv-tool/ToolModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace mrv::tool {
namespace {

// The folder of the running program, with its final "/".
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    // readlink adds no terminating NUL, so the length bounds the text.
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

void* LoadToolModuleSymbol(const char* fileName, const char* builtPath, const char* symbol,
                           std::string& failure) {
    const std::string beside = ProgramFolder() + fileName;
    void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr && builtPath != nullptr) {
        handle = dlopen(builtPath, RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) {
        // dlerror describes the latest attempt, so with a build path given it is that one's.
        const char* error = dlerror();
        failure = error != nullptr ? error : beside;
        return nullptr;
    }
    void* found = dlsym(handle, symbol);
    if (found == nullptr) {
        failure = beside + ": " + symbol + " がありません";
    }
    return found;
}

} // namespace mrv::tool
