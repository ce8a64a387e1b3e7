/*
 * Turns facts about the converter library, the USB tree and the udev rule into an ordered list of
 * checks, and that list into text. DiagnoseDevices gathers the units and the rule, then lets one
 * helper per topic append its verdict with a finding and, on failure, a remedy. The order of the
 * list carries meaning: some remedies point to checks "above", and FirstDoctorProblem reports
 * whichever failure comes first. The formatting functions work on the finished list alone, while
 * FirstProblemOnThisMachine and NotConnectedReason run the whole diagnosis anew on each call.
 */
#include "device/DeviceDoctor.h"

#include <algorithm>
#include <utility>

namespace mrv {

namespace {

// Relies on DoctorCheck starting with ok set to true. Callers often take this passing check as a
// draft and overwrite ok, finding and remedy once they meet a fault.
DoctorCheck Ok(std::string subject, std::string finding = {}, int depth = 0) {
    DoctorCheck check;
    check.subject = std::move(subject);
    check.finding = std::move(finding);
    check.depth = depth;
    return check;
}

// Leaves depth at 0, so it suits problems of the whole machine, not those listed beneath a unit.
DoctorCheck Problem(std::string subject, std::string finding, std::string remedy) {
    DoctorCheck check = Ok(std::move(subject), std::move(finding));
    check.ok = false;
    check.remedy = std::move(remedy);
    return check;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Shared by the driver, access and rule checks, so all three give the same steps. Reloading makes
// udev read the new file; the trigger and the replugging make it apply to a unit that was already
// attached.
std::string RuleRemedy() {
    return std::string("install the udev rule ") + kUdevRuleName +
           ": sudo cmake --install build (or sudo cp resources/" + kUdevRuleName +
           " /etc/udev/rules.d/), then sudo udevadm control --reload-rules && sudo udevadm "
           "trigger, and plug the unit in again";
}

// On success the file the loader really took is preferred; the name that was asked for stands in
// when that file is unknown.
DoctorCheck LibraryCheck(const LibraryFacts& library) {
    DoctorCheck check = Ok("converter library");
    const std::string where = library.lookedFor + " (" + library.lookedFrom + ")";
    if (library.loaded) {
        check.finding = "loaded " + (library.loadedFile.empty() ? where : library.loadedFile);
        return check;
    }
    check.ok = false;
    check.finding = "could not load " + where + ": " + library.error;
    check.remedy = "install the converter maker's D2XX library for Linux: copy libftd2xx.so.* "
                   "to /usr/local/lib, add the link libftd2xx.so to it and run sudo ldconfig; "
                   "or name the file with --d2xx-library PATH or MRV_D2XX_LIBRARY";
    return check;
}

// The product string is quoted even when empty, because it alone decides whether the unit counts
// as a MORAV-72. Serial and node are left out when empty.
std::string UnitLine(const ConverterUnit& unit) {
    std::string line = unit.vendorId + ":" + unit.productId + " " + Quoted(unit.product);
    if (!unit.serial.empty())
        line += " serial " + unit.serial;
    if (!unit.node.empty())
        line += " at " + unit.node;
    return line;
}

// Appends one line for a foreign adapter, which passes and so never counts as a problem, and three
// for a MORAV-72: the unit, then driver and access at depth 1 so that they print beneath it.
void UnitChecks(const ConverterUnit& unit, bool ruleInstalled, std::vector<DoctorCheck>& out) {
    DoctorCheck found = Ok("USB " + unit.name);
    found.finding = UnitLine(unit);
    if (!unit.IsMorav72()) {
        // Another adapter on the same converter chip: the doctor leaves it alone.
        found.finding += ", not a MORAV-72 (left alone)";
        out.push_back(found);
        return;
    }
    found.finding += ", a MORAV-72";
    out.push_back(found);

    DoctorCheck driver = Ok("serial driver", std::string(kSerialDriverName) + " is not bound", 1);
    if (!unit.serialDriverInterfaces.empty()) {
        driver.ok = false;
        std::string list;
        for (const std::string& interface : unit.serialDriverInterfaces)
            list += (list.empty() ? "" : " ") + interface;
        driver.finding = std::string(kSerialDriverName) + " holds interface " + list +
                         ", so the converter library cannot open the unit";
        // The kernel's unbind file takes one interface per write, so each gets its own command,
        // joined by "; ". Interfaces 1-2:1.0 and 1-2:1.1 give two echo commands.
        for (const std::string& interface : unit.serialDriverInterfaces) {
            driver.remedy += (driver.remedy.empty() ? "" : "; ") + std::string("echo -n ") +
                             interface + " | sudo tee /sys/bus/usb/drivers/" + kSerialDriverName +
                             "/unbind";
        }
        // Unbinding by hand lasts only until the unit is plugged in again, so without the rule the
        // remedy also tells how to install it.
        driver.remedy +=
            ruleInstalled ? " (until the next plug-in; the udev rule does it then)"
                          : " (until the next plug-in); to do it at every plug-in, " + RuleRemedy();
    }
    out.push_back(driver);

    DoctorCheck access = Ok("access", "this user may open " + unit.node, 1);
    // A missing node is tested before the permission, since a refused probe says nothing about
    // rights when there is no file to open.
    if (unit.node.empty() || !unit.nodeExists) {
        access.ok = false;
        access.finding = unit.node.empty() ? "sysfs gives no bus and device number"
                                           : unit.node + " does not exist";
        access.remedy = "plug the unit in again; if it stays so, check that udev runs";
    } else if (!unit.accessible) {
        access.ok = false;
        access.finding = "this user may not open " + unit.node + " for reading and writing";
        access.remedy = ruleInstalled ? "log out and in again (the rule gives the logged-in user "
                                        "access), then plug the unit in again"
                                      : RuleRemedy();
    }
    out.push_back(access);
}

// The early returns keep an unread list from being reported as an empty one. The unit must appear
// by its exact description; two other devices A and B give `2 device(s): "A", "B", no MORAV-72`,
// which is a problem.
DoctorCheck DeviceListCheck(const LibraryFacts& library, bool sysfsSeesUnit) {
    DoctorCheck check = Ok("library's device list");
    if (!library.loaded) {
        check.finding = "not read: the library did not load";
        check.ok = false;
        check.remedy = "see \"converter library\" above";
        return check;
    }
    if (!library.listed) {
        check.ok = false;
        check.finding = "the library could not count its devices";
        check.remedy = "plug the unit in again and run this once more";
        return check;
    }
    check.finding = std::to_string(library.count) + " device(s)";
    for (size_t i = 0; i < library.descriptions.size(); ++i)
        check.finding += (i == 0 ? ": " : ", ") + Quoted(library.descriptions[i]);
    const bool listsUnit = std::find(library.descriptions.begin(), library.descriptions.end(),
                                     kMorav72ProductString) != library.descriptions.end();
    if (!listsUnit) {
        check.ok = false;
        // When sysfs shows the unit but the library doesn't, the cable is not the cause, so the
        // remedy points back to the driver and access checks.
        check.finding += sysfsSeesUnit ? ", no MORAV-72 although USB has one" : ", no MORAV-72";
        check.remedy = sysfsSeesUnit ? "mend what the checks of the unit above say"
                                     : "plug the MORAV-72 in (check the cable with lsusb)";
    }
    return check;
}

} // namespace

std::vector<DoctorCheck> DiagnoseDevices(const DoctorRoots& roots, const LibraryFacts& library,
                                         const AccessProbe& probe) {
    std::vector<DoctorCheck> checks{LibraryCheck(library)};
    // Looked up before the units are checked, because their remedies depend on whether the rule is
    // installed; its own check is appended after theirs.
    const std::string rule = FindUdevRule(roots);
    const std::vector<ConverterUnit> units = FindConverterUnits(roots, probe);
    const bool anyUnit =
        std::any_of(units.begin(), units.end(), [](const auto& u) { return u.IsMorav72(); });
    // At most one of these two problems is added. Foreign adapters are still listed after the
    // second, so the reader sees what was found instead.
    if (units.empty()) {
        checks.push_back(Problem("USB",
                                 std::string("no device with vendor id ") + kConverterVendorId +
                                     " in " + roots.sysfs + "/bus/usb/devices",
                                 "plug the MORAV-72 in and switch it on; lsusb should list it"));
    } else if (!anyUnit) {
        checks.push_back(Problem("USB",
                                 std::string("no device with the product string ") +
                                     Quoted(kMorav72ProductString),
                                 "plug the MORAV-72 in and switch it on; lsusb should list it"));
    }
    for (const ConverterUnit& unit : units)
        UnitChecks(unit, !rule.empty(), checks);
    DoctorCheck ruleCheck = Ok("udev rule", rule);
    if (rule.empty()) {
        ruleCheck.ok = false;
        ruleCheck.finding = std::string(kUdevRuleName) + " is not installed";
        ruleCheck.remedy = RuleRemedy();
    }
    checks.push_back(ruleCheck);
    // Must stay behind the library and unit checks, as its remedies refer to them as "above".
    checks.push_back(DeviceListCheck(library, anyUnit));
    return checks;
}

std::string FormatDoctorReport(const std::vector<DoctorCheck>& checks) {
    std::string text;
    int problems = 0;
    for (const DoctorCheck& check : checks) {
        // Depth must not be negative, as it becomes a string length. Depth 1 indents by two
        // spaces, and its "fix:" line by four.
        const std::string indent(check.depth * 2, ' ');
        if (check.ok) {
            text += indent + check.subject + ": ok" +
                    (check.finding.empty() ? "" : " (" + check.finding + ")") + "\n";
            continue;
        }
        ++problems;
        text += indent + check.subject + ": " + check.finding + "\n";
        if (!check.remedy.empty())
            text += indent + "  fix: " + check.remedy + "\n";
    }
    text += problems == 0 ? "everything ok\n" : std::to_string(problems) + " problem(s)\n";
    return text;
}

std::string FirstProblemOnThisMachine() {
    return FirstDoctorProblem(DiagnoseDevices(DoctorRoots{}, ReadLibraryFacts(), CanReadAndWrite));
}

// The added second line tells the user that `mrv-tool device doctor` shows the remedy, which the
// one-line problem leaves out. Without a problem the hint is dropped too, so the result stays
// empty.
std::string NotConnectedReason() {
    const std::string problem = FirstProblemOnThisMachine();
    return problem.empty() ? problem : problem + "\n(対処は mrv-tool device doctor が表示します)";
}

// Later failures are often consequences of earlier ones: when the library did not load, the device
// list fails as well, but only the load error is returned.
std::string FirstDoctorProblem(const std::vector<DoctorCheck>& checks) {
    for (const DoctorCheck& check : checks) {
        if (!check.ok)
            return check.subject + ": " + check.finding;
    }
    return {};
}

} // namespace mrv
