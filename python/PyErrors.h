#pragma once
// The module's exception classes and the helpers that raise them. Engine calls report
// failures as results; only this edge turns them into Python exceptions.
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace mrv::py {

namespace pb = pybind11;

// Defines Error, FileFormatError, DeviceError and RecipeWarning in the module.
void DefineErrors(pb::module_& m);

// A device failure: message is the program's text (with its "原因" line), step names the
// failed step ("opening", "writing", ... or None), operation the call ("download", ...).
[[noreturn]] void RaiseDeviceError(const std::string& message, const char* step,
                                   const char* operation);
// A waveform file the reader refused: FileFormatError for a damaged file, else OSError (or
// FileNotFoundError / MemoryError) with the reader's message.
[[noreturn]] void RaiseFileError(const std::string& path, const std::string& message);
// Each text as a RecipeWarning at the caller's line.
void WarnAll(const std::vector<std::string>& warnings);

} // namespace mrv::py
