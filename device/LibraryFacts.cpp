#include "device/D2xxLibrary.h"
#include "device/DeviceDoctor.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>

namespace mrv {

using namespace d2xx;

namespace {

constexpr DWORD kMaxListedDescriptions = 128;

// The file the loader took for the bound library, from one of its entry points.
std::string LoadedFile(const D2xxLibrary& lib) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(lib.listDevices), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

} // namespace

LibraryFacts ReadLibraryFacts() {
    LibraryFacts facts;
    facts.lookedFor = D2xxLibraryPath();
    facts.lookedFrom = D2xxLibraryPathSource();
    facts.loaded = IsD2xxLibraryLoaded();
    if (!facts.loaded) {
        facts.error = D2xxLoadError();
        return facts;
    }
    const D2xxLibrary& lib = BoundD2xxLibrary();
    facts.loadedFile = LoadedFile(lib);
    DWORD number = 0;
    facts.listed = lib.listDevices(&number, nullptr, FT_LIST_NUMBER_ONLY) == FT_OK;
    if (!facts.listed)
        return facts;
    facts.count = number;
    // A library that claims more devices than a USB bus holds is not asked for them all.
    for (DWORD i = 0; i < number && i < kMaxListedDescriptions; ++i) {
        char text[kListTextSize + 1] = {};
        const FT_STATUS status = lib.listDevices(reinterpret_cast<void*>(static_cast<uintptr_t>(i)),
                                                 text, FT_LIST_BY_INDEX | FT_OPEN_BY_DESCRIPTION);
        facts.descriptions.push_back(
            status == FT_OK ? std::string(text, strnlen(text, kListTextSize)) : "(unreadable)");
    }
    return facts;
}

} // namespace mrv
