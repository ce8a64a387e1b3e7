#pragma once
#include "device/D2xxTypes.h"

#include <string>

namespace mrv {

// The converter library bound at run time. Either `handle` is null, or all
// thirteen entry points are resolved.
struct D2xxLibrary {
    void* handle = nullptr;
    d2xx::PFN_FT_ListDevices listDevices = nullptr;
    d2xx::PFN_FT_OpenEx openEx = nullptr;
    d2xx::PFN_FT_Close close = nullptr;
    d2xx::PFN_FT_ResetDevice resetDevice = nullptr;
    d2xx::PFN_FT_Purge purge = nullptr;
    d2xx::PFN_FT_SetTimeouts setTimeouts = nullptr;
    d2xx::PFN_FT_Write write = nullptr;
    d2xx::PFN_FT_Read read = nullptr;
    d2xx::PFN_FT_ReadEE readEE = nullptr;
    d2xx::PFN_FT_EE_Read eeRead = nullptr;
    d2xx::PFN_FT_EE_UASize eeUASize = nullptr;
    d2xx::PFN_FT_EE_UAWrite eeUAWrite = nullptr;
    d2xx::PFN_FT_EE_UARead eeUARead = nullptr;
    // Not one of the thirteen: called when present, never required.
    d2xx::PFN_FT_SetVIDPID setVidPid = nullptr;
};

// The vendor's Linux library, found through the loader's search path.
inline constexpr const char* kDefaultD2xxLibraryName = "libftd2xx.so";
// Environment variable naming the library to use instead.
inline constexpr const char* kD2xxLibraryEnvironment = "MRV_D2XX_LIBRARY";

// Chooses the library file for the next LoadD2xxLibrary (`--d2xx-library`).
// An empty path means: MRV_D2XX_LIBRARY if set, else "libftd2xx.so".
void SetD2xxLibraryPath(const std::string& path);

// The file LoadD2xxLibrary opens, resolved as above.
std::string D2xxLibraryPath();

// Where that path came from: "--d2xx-library", "MRV_D2XX_LIBRARY" or "the
// loader's search path".
std::string D2xxLibraryPathSource();

// Binds the library once for the program; true when bound (also when it was
// already bound). A library that lacks any entry point is refused. Where the
// library offers FT_SetVIDPID it is told the MORAV-72's ids, since on Linux
// it otherwise finds only the vendor's standard products.
bool LoadD2xxLibrary();

// Releases the library if it is bound. Always succeeds.
void UnloadD2xxLibrary();

bool IsD2xxLibraryLoaded();

// Why the last LoadD2xxLibrary failed, one line for a command-line tool; the
// program itself shows no message for it.
std::string D2xxLoadError();

// The bound entry points; all null while nothing is bound.
const D2xxLibrary& BoundD2xxLibrary();

} // namespace mrv
