// mrv-tool device: the MORAV-72 operations for test benches and scripts,
// through the same converter binding as the program.
#include "device/D2xxLibrary.h"
#include "device/DeviceLink.h"
#include "tools/mrv-tool/ToolCommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace mrv::tool {
namespace {

struct DeviceOptions {
    std::string library;
    std::vector<std::string> words; // the operation and its arguments
};

bool ParseOptions(const std::vector<std::string>& args, DeviceOptions& options,
                  std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--d2xx-library") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            options.library = args[++i];
        } else {
            options.words.push_back(a);
        }
    }
    return true;
}

bool Bind(const DeviceOptions& options, std::string& error) {
    SetD2xxLibraryPath(options.library);
    if (!LoadD2xxLibrary()) {
        error = "cannot use the converter library: " + D2xxLoadError();
        return false;
    }
    return true;
}

int List() {
    std::vector<SerialSlot> slots(kDeviceSelectionSlots);
    uint32_t count = 0;
    const LinkResult result = EnumerateDevices(slots, count);
    if (result != LINK_OK) {
        return ToolFail("cannot list the attached units (converter library status " +
                        std::to_string(result) + ")");
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::printf("%s %s\n", slots[i].text, kDeviceDescription);
    }
    return 0;
}

int RunDevice(const std::vector<std::string>& args) {
    DeviceOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        return ToolFail(error);
    }
    if (options.words.empty()) {
        return ToolFail("device needs an operation (see mrv-tool --help)");
    }
    const std::string& op = options.words[0];
    if (op != "list") {
        return ToolFail("unknown device operation '" + op + "' (see mrv-tool --help)");
    }
    if (options.words.size() != 1) {
        return ToolFail("device list takes no arguments");
    }
    if (!Bind(options, error)) {
        return ToolFail(error);
    }
    const int code = List();
    UnloadD2xxLibrary();
    return code;
}

const ToolCommandRegistrar registrar({
    "device",
    "device [--d2xx-library PATH] list",
    "    list the attached MORAV-72 units, serial number and description per line;\n"
    "    the converter library is PATH, else $MRV_D2XX_LIBRARY, else libftd2xx.so",
    RunDevice,
});

} // namespace
} // namespace mrv::tool
