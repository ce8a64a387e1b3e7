/*
 * Binds the converter library's functions at run time into one process-wide table, whose handle
 * also tells whether the library is loaded. LoadD2xxLibrary picks the path, opens the library and
 * fills a local table, which replaces the shared one only once every required function is found.
 * Callers then reach the functions through BoundD2xxLibrary. A path set while a library is loaded
 * has no effect until UnloadD2xxLibrary and another load.
 */
#include "device/D2xxLibrary.h"

#include <cstdlib>
#include <dlfcn.h>

namespace mrv {
namespace {

constexpr d2xx::DWORD kMorav72VendorId = 0x0403;
constexpr d2xx::DWORD kMorav72UsbProductId = 0x0019;

D2xxLibrary library;
std::string configuredPath;
std::string loadError;

template <typename T> bool Resolve(void* handle, const char* name, T& entry) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        loadError = std::string("the converter library lacks ") + name;
        return false;
    }
    entry = reinterpret_cast<T>(symbol);
    return true;
}

// In the order the program has always resolved them; the first missing one
// is the one reported.
bool ResolveAll(void* handle, D2xxLibrary& lib) {
    return Resolve(handle, "FT_ListDevices", lib.listDevices) &&
           Resolve(handle, "FT_OpenEx", lib.openEx) && Resolve(handle, "FT_Close", lib.close) &&
           Resolve(handle, "FT_ResetDevice", lib.resetDevice) &&
           Resolve(handle, "FT_Purge", lib.purge) &&
           Resolve(handle, "FT_SetTimeouts", lib.setTimeouts) &&
           Resolve(handle, "FT_Write", lib.write) && Resolve(handle, "FT_Read", lib.read) &&
           Resolve(handle, "FT_ReadEE", lib.readEE) && Resolve(handle, "FT_EE_Read", lib.eeRead) &&
           Resolve(handle, "FT_EE_UASize", lib.eeUASize) &&
           Resolve(handle, "FT_EE_UAWrite", lib.eeUAWrite) &&
           Resolve(handle, "FT_EE_UARead", lib.eeUARead);
}

} // namespace

void SetD2xxLibraryPath(const std::string& path) {
    configuredPath = path;
}

// The configured path wins over the environment variable, and an empty variable counts as unset.
std::string D2xxLibraryPath() {
    if (!configuredPath.empty()) {
        return configuredPath;
    }
    const char* fromEnvironment = std::getenv(kD2xxLibraryEnvironment);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return kDefaultD2xxLibraryName;
}

// Tests the same conditions in the same order as D2xxLibraryPath; a change to one must be made in
// the other, or the source named is not the one used.
std::string D2xxLibraryPathSource() {
    if (!configuredPath.empty()) {
        return "--d2xx-library";
    }
    const char* fromEnvironment = std::getenv(kD2xxLibraryEnvironment);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return kD2xxLibraryEnvironment;
    }
    return "the loader's search path";
}

bool LoadD2xxLibrary() {
    if (library.handle != nullptr) {
        return true;
    }
    loadError.clear();
    const std::string path = D2xxLibraryPath();
    // RTLD_LOCAL keeps the library's names out of the program's namespace, so
    // a second binding (the simulator in tests) never resolves to the first.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so it is called once and the pointer kept.
        const char* why = dlerror();
        loadError = why != nullptr ? why : "cannot load " + path;
        return false;
    }
    D2xxLibrary bound;
    bound.handle = handle;
    if (!ResolveAll(handle, bound)) {
        // Adds the path to the text Resolve left, which names the first missing function.
        loadError += " (" + path + ")";
        dlclose(handle);
        return false;
    }
    // Looked up outside ResolveAll because it is optional: a library without it still loads. The
    // ids are set before the table is shared, thus ahead of any open made through it.
    bound.setVidPid = reinterpret_cast<d2xx::PFN_FT_SetVIDPID>(dlsym(handle, "FT_SetVIDPID"));
    if (bound.setVidPid != nullptr) {
        bound.setVidPid(kMorav72VendorId, kMorav72UsbProductId);
    }
    library = bound;
    return true;
}

void UnloadD2xxLibrary() {
    if (library.handle != nullptr) {
        dlclose(library.handle);
    }
    // Clears the function pointers too, since they point into a library that may no longer be
    // mapped.
    library = D2xxLibrary{};
}

bool IsD2xxLibraryLoaded() {
    return library.handle != nullptr;
}

std::string D2xxLoadError() {
    return loadError;
}

// The reference is to the shared table itself, so a holder sees later loads and unloads; check
// IsD2xxLibraryLoaded before calling through it.
const D2xxLibrary& BoundD2xxLibrary() {
    return library;
}

} // namespace mrv
