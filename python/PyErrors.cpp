/*
 * Creates the module's exception classes from a piece of Python source and raises them from C++.
 * DefineErrors has to run first, because the other functions use the class handles it stores. The
 * raising functions set the Python error and throw pb::error_already_set, so they need the
 * interpreter lock; WarnAll throws only when a warning becomes an error.
 */
#include "python/PyErrors.h"

#include <filesystem>
#include <vector>

#include <pybind11/eval.h>

#include "file/FileMessages.h"

namespace mrv::py {

namespace {

// Kept for the life of the process: the module is never unloaded.
pb::handle gFileFormatError;
pb::handle gDeviceError;
pb::handle gRecipeWarning;

const char* const kClasses = R"(
class Error(Exception):
    """Base of the exceptions that mrv raises itself."""


class FileFormatError(Error, ValueError):
    """A waveform file that is damaged or not a waveform file; the text is the program's."""


class DeviceError(Error):
    """A MORAV-72 call that failed.

    str(error) is the program's message with its "原因" line. ``step`` names the failed
    step ("opening", "writing", "reading", "timed-out", "checksum", "unit-gone", "library",
    "not-connected", or None when it is not known) and ``operation`` the call that failed.
    """

    def __init__(self, message, step=None, operation=None):
        super().__init__(message)
        self.step = step
        self.operation = operation


class RecipeWarning(UserWarning):
    """A value a dialog changed (snapped to whole sampling times), a seed chosen by the clock."""
)";

} // namespace

void DefineErrors(pb::module_& m) {
    // Run in the module's own dict, so the classes become attributes of mrv and take their
    // __module__ from its __name__.
    pb::exec(kClasses, m.attr("__dict__"));
    // release() gives up ownership, so no static destructor drops a reference after the
    // interpreter has ended.
    gFileFormatError = pb::object(m.attr("FileFormatError")).release();
    gDeviceError = pb::object(m.attr("DeviceError")).release();
    gRecipeWarning = pb::object(m.attr("RecipeWarning")).release();
}

void RaiseDeviceError(const std::string& message, const char* step, const char* operation) {
    const auto text = [](const char* s) {
        return s == nullptr ? pb::object(pb::none()) : pb::str(s);
    };
    // Calling the class runs its __init__, which sets step and operation; a text alone would leave
    // both None.
    pb::object error = gDeviceError(message, text(step), text(operation));
    PyErr_SetObject(gDeviceError.ptr(), error.ptr());
    throw pb::error_already_set();
}

void RaiseFileError(const std::string& path, const std::string& message) {
    const std::string text = path + ": " + message;
    if (message == filemsg::kFormatError) {
        PyErr_SetString(gFileFormatError.ptr(), text.c_str());
        throw pb::error_already_set();
    }
    std::error_code ec;
    // The open error does not tell a missing file from an unreadable one, so the path is looked
    // up.
    const bool missing = message == filemsg::kOpenError && !std::filesystem::exists(path, ec);
    PyObject* type = message == filemsg::kNoReadMemory ? PyExc_MemoryError
                     : missing                         ? PyExc_FileNotFoundError
                                                       : PyExc_OSError;
    PyErr_SetString(type, text.c_str());
    throw pb::error_already_set();
}

void WarnAll(const std::vector<std::string>& warnings) {
    for (const std::string& text : warnings) {
        // Nonzero means a warning filter turned this text into an exception; the texts after it
        // are not issued.
        if (PyErr_WarnEx(gRecipeWarning.ptr(), text.c_str(), 2) != 0) {
            throw pb::error_already_set();
        }
    }
}

} // namespace mrv::py
