/*
 * Finds the converters attached to the machine by reading sysfs as plain files, without opening a
 * device. FindConverterUnits lists the device folders once, keeps those with the converter's
 * vendor id, and adds to each its device node, the access to it and the interfaces held by the
 * serial driver. FindUdevRule is a separate search for the installed rule file. The folders and
 * the access probe come from the caller, so both searches can run on a prepared tree.
 */
#include "device/DeviceDoctor.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace mrv {

namespace fs = std::filesystem;

namespace {

// A sysfs attribute: its first line, without the line break.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Takes one to six digits, which keeps std::stoi from throwing or overflowing. A missing file
// reads as empty text and fails, leaving value unchanged.
bool ReadNumber(const fs::path& file, int& value) {
    const std::string text = ReadAttribute(file);
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoi(text);
    return true;
}

std::vector<std::string> SortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened yields no names rather than an exception. The order of
    // directory entries is unspecified, so sorting makes the list repeatable.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The driver an interface is bound to: the name its "driver" link points at.
std::string BoundDriver(const fs::path& interface) {
    std::error_code ec;
    // An unbound interface has no such link, which gives an empty name.
    const fs::path target = fs::read_symlink(interface / "driver", ec);
    return ec ? std::string() : target.filename().string();
}

std::string NodePath(const std::string& dev, int bus, int device) {
    char tail[32];
    // Bus 1 and device 7 under "/dev" give "/dev/bus/usb/001/007". Numbers from ReadNumber have at
    // most six digits, so the tail fits.
    std::snprintf(tail, sizeof tail, "/bus/usb/%03d/%03d", bus, device);
    return dev + tail;
}

} // namespace

bool CanReadAndWrite(const std::string& path) {
    // AT_EACCESS tests the effective user and group, the ones a real open would be judged by,
    // instead of the real ones.
    return faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::vector<ConverterUnit> FindConverterUnits(const DoctorRoots& roots, const AccessProbe& probe) {
    const fs::path devices = fs::path(roots.sysfs) / "bus/usb/devices";
    const std::vector<std::string> names = SortedNames(devices);
    std::vector<ConverterUnit> units;
    for (const std::string& name : names) {
        // "1-2:1.0" is an interface of "1-2"; interfaces carry no ids.
        if (name.find(':') != std::string::npos)
            continue;
        const fs::path folder = devices / name;
        if (ReadAttribute(folder / "idVendor") != kConverterVendorId)
            continue;
        ConverterUnit unit;
        unit.name = name;
        unit.vendorId = kConverterVendorId;
        unit.productId = ReadAttribute(folder / "idProduct");
        unit.product = ReadAttribute(folder / "product");
        unit.serial = ReadAttribute(folder / "serial");
        int bus = 0;
        int device = 0;
        // Both numbers are needed to name the node; without them the unit is still reported, with
        // its node fields at their defaults.
        if (ReadNumber(folder / "busnum", bus) && ReadNumber(folder / "devnum", device)) {
            unit.node = NodePath(roots.dev, bus, device);
            std::error_code ec;
            unit.nodeExists = fs::exists(unit.node, ec);
            unit.accessible = unit.nodeExists && probe(unit.node);
        }
        // The colon keeps "1-2" from claiming the interfaces of "1-2.1" or "1-21".
        const std::string prefix = name + ":";
        for (const std::string& other : names) {
            if (other.rfind(prefix, 0) == 0 && BoundDriver(devices / other) == kSerialDriverName)
                unit.serialDriverInterfaces.push_back(other);
        }
        units.push_back(std::move(unit));
    }
    return units;
}

std::string FindUdevRule(const DoctorRoots& roots) {
    // Folders are tried in the order given and the first match wins; an empty result means none
    // holds the rule.
    for (const std::string& folder : roots.udevRuleDirs) {
        const fs::path rule = fs::path(folder) / kUdevRuleName;
        std::error_code ec;
        if (fs::is_regular_file(rule, ec))
            return rule.string();
    }
    return {};
}

} // namespace mrv
