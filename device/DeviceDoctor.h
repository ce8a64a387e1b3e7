#pragma once
// Why no MORAV-72 can be opened on this machine: the converter library, the
// USB devices with the converter's vendor id as sysfs lists them, which of
// their interfaces the kernel's serial driver holds, whether this user may
// open their device nodes, the udev rule and what the library itself lists.
// It only reads: it never unbinds a driver or changes a permission, it says
// what to run. The sysfs, /dev and udev folders are parameters, so tests
// run it over fake trees.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device/DeviceLink.h"

namespace mrv {

// The rule resources/ installs; the doctor looks for it by this name.
inline constexpr const char* kUdevRuleName = "70-morav72.rules";
// The converter's USB vendor id as sysfs writes it.
inline constexpr const char* kConverterVendorId = "0403";
// The product string a MORAV-72's converter reports (also its D2XX
// description).
inline constexpr const char* kMorav72ProductString = kDeviceDescription;
// The kernel driver that claims the converter before the library can.
inline constexpr const char* kSerialDriverName = "ftdi_sio";

struct DoctorRoots {
    std::string sysfs = "/sys";
    std::string dev = "/dev";
    // Where udev reads rules: the administrator's, the run-time and the
    // packaged folders.
    std::vector<std::string> udevRuleDirs = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                             "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
};

// True when this user may open the file for reading and writing.
using AccessProbe = std::function<bool(const std::string& path)>;
bool CanReadAndWrite(const std::string& path);

// One USB device with the converter's vendor id.
struct ConverterUnit {
    std::string name; // the sysfs name, e.g. "1-2"
    std::string vendorId;
    std::string productId;
    std::string product;
    std::string serial;
    std::string node; // /dev/bus/usb/BBB/DDD, empty when busnum or devnum is unreadable
    bool nodeExists = false;
    bool accessible = false;
    // Its interfaces the serial driver is bound to, e.g. "1-2:1.0".
    std::vector<std::string> serialDriverInterfaces;

    bool IsMorav72() const { return product == kMorav72ProductString; }
};

// In sysfs name order.
std::vector<ConverterUnit> FindConverterUnits(const DoctorRoots& roots, const AccessProbe& probe);

// The full path of the rule where udev would read it; empty when missing.
std::string FindUdevRule(const DoctorRoots& roots);

// What the program learnt from the converter library.
struct LibraryFacts {
    std::string lookedFor;  // the name or path given to the loader
    std::string lookedFrom; // where that came from: "--d2xx-library", an environment variable...
    bool loaded = false;
    std::string loadedFile; // the file the loader took
    std::string error;      // the loader's reason when not loaded
    bool listed = false;    // the device count could be read
    uint32_t count = 0;
    std::vector<std::string> descriptions;
};

// What the bound converter library says of itself and its devices; when
// nothing is bound, only where it was looked for and why it did not load.
LibraryFacts ReadLibraryFacts();

struct DoctorCheck {
    std::string subject; // "converter library", "USB 1-2", "access", ...
    bool ok = true;
    std::string finding; // what was found (ok) or what is wrong
    std::string remedy;  // the exact remedy; empty when ok
    int depth = 0;       // 1: a check of the unit named just above
};

std::vector<DoctorCheck> DiagnoseDevices(const DoctorRoots& roots, const LibraryFacts& library,
                                         const AccessProbe& probe);

// Every check a line ("subject: ok (finding)" or "subject: finding"), a
// remedy on the next line after "fix: ", then a summary line.
std::string FormatDoctorReport(const std::vector<DoctorCheck>& checks);

// The first problem in one line, for where "MORAV-72 未接続" is shown; empty
// when nothing is wrong that the doctor can see.
std::string FirstDoctorProblem(const std::vector<DoctorCheck>& checks);

// FirstDoctorProblem on this machine's own trees and the bound library. It
// asks the library for its devices, so it runs on the thread that talks to
// the unit.
std::string FirstProblemOnThisMachine();

// Over "MORAV-72 未接続": that problem and where the remedy is; empty when
// the doctor sees nothing wrong.
std::string NotConnectedReason();

} // namespace mrv
