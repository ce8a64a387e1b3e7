/*
 * Runs the device checks from the command line and turns their results into a report and an exit
 * code. IsDoctorCall looks for the command word, skipping options together with their values.
 * RunDeviceDoctor then fills the folders and library path from the options, loads the library,
 * collects the checks and unloads it before printing. DoctorHintLine skips the report and passes
 * on the first problem alone.
 */
#include "tools/mrv-tool/DeviceDoctorCommand.h"

#include <cstdio>

#include "device/D2xxLibrary.h"
#include "device/DeviceDoctor.h"
#include "tools/mrv-tool/ToolCommand.h"

namespace mrv::tool {

namespace {

// Also lists --serial and --repeat, which RunDeviceDoctor refuses: IsDoctorCall must step over
// their values, so that "--serial doctor list" is not taken for a doctor call.
bool TakesValue(const std::string& word) {
    return word == "--d2xx-library" || word == "--serial" || word == "--repeat" ||
           word == "--sysfs" || word == "--dev" || word == "--udev-rules";
}

} // namespace

bool IsDoctorCall(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (TakesValue(args[i])) {
            ++i;
        } else if (args[i].rfind("--", 0) != 0) {
            return args[i] == "doctor";
        }
    }
    return false;
}

int RunDeviceDoctor(const std::vector<std::string>& args) {
    DoctorRoots roots;
    std::string library;
    bool rulesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "doctor") {
            continue;
        }
        // Past this test four options remain, so the last else below can only be --udev-rules.
        if (!TakesValue(a) || a == "--serial" || a == "--repeat") {
            return ToolFail("device doctor does not take " + a + " (see mrv-tool --help)");
        }
        if (i + 1 >= args.size()) {
            return ToolFail(a + " needs a value");
        }
        const std::string& value = args[++i];
        if (a == "--d2xx-library") {
            library = value;
        } else if (a == "--sysfs") {
            roots.sysfs = value;
        } else if (a == "--dev") {
            roots.dev = value;
        } else {
            // Each --udev-rules adds a folder; the first replaces the usual ones.
            if (!rulesGiven) {
                roots.udevRuleDirs.clear();
            }
            rulesGiven = true;
            roots.udevRuleDirs.push_back(value);
        }
    }
    // The path has to be set before the load, and the library facts are read before the unload.
    SetD2xxLibraryPath(library);
    LoadD2xxLibrary();
    const std::vector<DoctorCheck> checks =
        DiagnoseDevices(roots, ReadLibraryFacts(), CanReadAndWrite);
    UnloadD2xxLibrary();
    std::fputs(FormatDoctorReport(checks).c_str(), stdout);
    for (const DoctorCheck& check : checks) {
        if (!check.ok) {
            return 1;
        }
    }
    return 0;
}

std::string DoctorHintLine() {
    const std::string problem = FirstProblemOnThisMachine();
    return problem.empty() ? std::string() : problem + " (see mrv-tool device doctor)";
}

} // namespace mrv::tool
