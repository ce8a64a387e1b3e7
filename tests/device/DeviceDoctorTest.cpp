/*
 * Runs the device diagnosis against made-up machines in a temporary folder, so that no real USB
 * device, udev rule or converter library is needed. FakeMachine lays out the tree and answers
 * whether a node may be opened, while LibraryFacts stands for what loading and listing gave.
 * DiagnoseDevices turns both into a list of checks, and the printed report and the one-line hint
 * are made from that same list. The table test compares the wording and the number of problems;
 * the last two tests call the lower-level search functions directly.
 */
#include "device/DeviceDoctor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace mrv {
namespace {

namespace fs = std::filesystem;

// A sysfs, /dev and udev tree as the kernel and udev lay them out, built per test.
class FakeMachine {
public:
    FakeMachine() {
        // The process id and the test name keep the folders of test runs going on at the same time
        // apart.
        root_ = fs::temp_directory_path() /
                ("mrv-doctor-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder with the same name, and its devices would
        // show up in this test.
        fs::remove_all(root_);
        fs::create_directories(Devices());
        fs::create_directories(root_ / "rules");
        roots.sysfs = (root_ / "sys").string();
        roots.dev = (root_ / "dev").string();
        // The first rule folder is never created, so the search has to pass over a missing folder
        // and still find the rule in the second.
        roots.udevRuleDirs = {(root_ / "etc-rules").string(), (root_ / "rules").string()};
    }
    ~FakeMachine() { fs::remove_all(root_); }

    // A USB device with its attributes, its device node and one interface
    // bound to `driver` (none when empty).
    void AddDevice(const std::string& name, const std::string& vendor, const std::string& product,
                   int devnum, const std::string& driver) {
        const fs::path folder = Devices() / name;
        fs::create_directories(folder);
        // Sysfs attributes end in a newline, so the reader has to strip it before comparing ids or
        // printing texts.
        Write(folder / "idVendor", vendor + "\n");
        Write(folder / "idProduct", "0019\n");
        Write(folder / "product", product + "\n");
        Write(folder / "serial", "SN" + name + "\n");
        // The bus number is 1 whatever the device name says. For "2-1.4" the node is therefore
        // still under bus/usb/001, which shows that the path follows this attribute and not the
        // name.
        Write(folder / "busnum", "1\n");
        Write(folder / "devnum", std::to_string(devnum) + "\n");
        const fs::path interface = Devices() / (name + ":1.0");
        fs::create_directories(interface);
        // The link leads to sys/bus/usb/drivers, which is not created, so it dangles. The driver's
        // name has to come from the link's own text, since following the link would fail.
        if (!driver.empty())
            fs::create_directory_symlink("../../../../bus/usb/drivers/" + driver,
                                         interface / "driver");
        char node[32];
        // Node numbers are padded to three digits: device 4 becomes bus/usb/001/004. Node() has to
        // build the same path, or entries in the denied set would match nothing.
        std::snprintf(node, sizeof node, "bus/usb/001/%03d", devnum);
        fs::create_directories((root_ / "dev" / node).parent_path());
        Write(root_ / "dev" / node, "");
    }
    void InstallRule() { Write(root_ / "rules" / kUdevRuleName, "# rule\n"); }
    std::string Node(int devnum) const {
        char node[32];
        std::snprintf(node, sizeof node, "/bus/usb/001/%03d", devnum);
        return roots.dev + node;
    }

    DoctorRoots roots;
    std::set<std::string> denied; // nodes this user may not open

    AccessProbe Probe() const {
        // The probe holds a pointer to this machine and looks the path up when it is called, so
        // nodes denied later still count and the machine must outlive the probe.
        return [this](const std::string& path) { return denied.count(path) == 0; };
    }

private:
    fs::path Devices() const { return root_ / "sys/bus/usb/devices"; }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }
    fs::path root_;
};

LibraryFacts LoadedWith(std::vector<std::string> descriptions) {
    LibraryFacts facts;
    facts.lookedFor = "libftd2xx.so";
    facts.lookedFrom = "the loader's search path";
    facts.loaded = true;
    facts.loadedFile = "/usr/local/lib/libftd2xx.so.1";
    facts.listed = true;
    // The count is taken before the vector is moved from on the next line; afterwards its size
    // could no longer be relied on.
    facts.count = static_cast<uint32_t>(descriptions.size());
    facts.descriptions = std::move(descriptions);
    return facts;
}

struct TreeCase {
    const char* name;
    std::function<void(FakeMachine&)> build;
    LibraryFacts library;
    // The number of failed checks, follow-on ones included. A bound serial driver without a rule
    // gives 3: the driver, the missing rule, and a library list that lacks the unit.
    int problems;
    std::vector<std::string> reportHas;    // texts the printed report must hold
    std::vector<std::string> reportHasNot; // texts it must not
    std::string firstProblem;              // the start of the one-line hint
};

TEST(DeviceDoctor, ReportsEachFakeTreeWithItsRemedy) {
    const std::string unbind = "| sudo tee /sys/bus/usb/drivers/ftdi_sio/unbind";
    // The rows go from a healthy machine to one cause of failure at a time. The expected texts are
    // fragments, so a row pins the wording that matters to it and leaves the rest of the report
    // free.
    const std::vector<TreeCase> cases = {
        {"working unit",
         [](FakeMachine& m) {
             m.AddDevice("1-2", "0403", "MORAV-7", 4, "");
             m.InstallRule();
         },
         LoadedWith({"MORAV-7"}),
         0,
         {"converter library: ok (loaded /usr/local/lib/libftd2xx.so.1)",
          "USB 1-2: ok (0403:0019 \"MORAV-7\" serial SN1-2 at", "  serial driver: ok",
          "  access: ok", "udev rule: ok", "library's device list: ok (1 device(s): \"MORAV-7\")",
          "everything ok"},
         {"fix:"},
         ""},
        {"no unit",
         [](FakeMachine& m) { m.InstallRule(); },
         LoadedWith({}),
         2,
         {"USB: no device with vendor id 0403", "fix: plug the MORAV-72 in",
          "library's device list: 0 device(s), no MORAV-72"},
         {},
         "USB: no device with vendor id 0403"},
        {"serial driver bound, no rule",
         [](FakeMachine& m) { m.AddDevice("1-2", "0403", "MORAV-7", 4, "ftdi_sio"); },
         LoadedWith({}),
         3,
         {"  serial driver: ftdi_sio holds interface 1-2:1.0", "fix: echo -n 1-2:1.0 " + unbind,
          "install the udev rule 70-morav72.rules", "udev rule: 70-morav72.rules is not installed",
          "no MORAV-72 although USB has one"},
         {},
         "serial driver: ftdi_sio holds interface 1-2:1.0"},
        {"no permission, rule installed",
         [](FakeMachine& m) {
             m.AddDevice("3-1", "0403", "MORAV-7", 9, "");
             m.InstallRule();
             // The node exists but may not be opened. With the rule already installed the remedy
             // is a new login, so the report must not say that the rule is missing.
             m.denied.insert(m.Node(9));
         },
         LoadedWith({}),
         2,
         {"  access: this user may not open", "/bus/usb/001/009 for reading and writing",
          "fix: log out and in again"},
         {"not installed"},
         "access: this user may not open"},
        {"two units and a serial adapter",
         [](FakeMachine& m) {
             // An ordinary serial adapter needs its serial driver. It shares the vendor and
             // product id with the units and differs in its product text, so it is listed as ok
             // and gets no unbind command.
             m.AddDevice("1-1", "0403", "FT232R USB UART", 2, "ftdi_sio");
             m.AddDevice("1-2", "0403", "MORAV-7", 3, "");
             m.AddDevice("1-3", "0403", "MORAV-7", 5, "ftdi_sio");
             // Another vendor's device must not appear in the report at all.
             m.AddDevice("1-4", "046d", "USB Receiver", 6, "usbhid");
             m.InstallRule();
         },
         LoadedWith({"FT232R USB UART", "MORAV-7"}),
         1,
         {"USB 1-1: ok (0403:0019 \"FT232R USB UART\"", "not a MORAV-72 (left alone)",
          "USB 1-2: ok", "USB 1-3: ok", "echo -n 1-3:1.0 " + unbind,
          "(until the next plug-in; the udev rule does it then)"},
         {"1-1:1.0 |", "USB 1-4", "046d"},
         "serial driver: ftdi_sio holds interface 1-3:1.0"},
        {"library missing",
         [](FakeMachine& m) {
             m.AddDevice("1-2", "0403", "MORAV-7", 4, "");
             m.InstallRule();
         },
         [] {
             // The loaded and listed flags keep their defaults here. The failed load counts as one
             // problem and the device list that could not be read as the second.
             LibraryFacts facts;
             facts.lookedFor = "/opt/d2xx/libftd2xx.so";
             facts.lookedFrom = "--d2xx-library";
             facts.error = "/opt/d2xx/libftd2xx.so: cannot open shared object file";
             return facts;
         }(),
         2,
         {"converter library: could not load /opt/d2xx/libftd2xx.so (--d2xx-library): "
          "/opt/d2xx/libftd2xx.so: cannot open shared object file",
          "fix: install the converter maker's D2XX library", "library's device list: not read"},
         {},
         "converter library: could not load"},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each row; its destructor removes the tree before the next row builds
        // one in the same folder.
        FakeMachine machine;
        c.build(machine);
        const auto checks = DiagnoseDevices(machine.roots, c.library, machine.Probe());
        const std::string report = FormatDoctorReport(checks);
        int problems = 0;
        // The comparison works both ways: a failed check must carry a remedy, and a passed one
        // must carry none.
        for (const DoctorCheck& check : checks) {
            problems += check.ok ? 0 : 1;
            // Every problem says what to do.
            EXPECT_EQ(check.ok, check.remedy.empty()) << check.subject;
        }
        EXPECT_EQ(problems, c.problems) << report;
        for (const std::string& text : c.reportHas)
            EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
        for (const std::string& text : c.reportHasNot)
            EXPECT_EQ(report.find(text), std::string::npos) << text << "\n" << report;
        const std::string first = FirstDoctorProblem(checks);
        if (c.firstProblem.empty()) {
            EXPECT_EQ(first, "");
        } else {
            // A search limited to position 0 tests for a prefix. The hint starts without the
            // indent that the same line has in the report.
            EXPECT_EQ(first.rfind(c.firstProblem, 0), 0u) << first;
        }
    }
}

TEST(DeviceDoctor, ReadsTheUnitsFactsFromSysfs) {
    FakeMachine machine;
    // The name is that of a unit behind a hub, and the device number 17 must give a node ending in
    // 017.
    machine.AddDevice("2-1.4", "0403", "MORAV-7", 17, "ftdi_sio");
    const auto units = FindConverterUnits(machine.roots, machine.Probe());
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].name, "2-1.4");
    EXPECT_EQ(units[0].productId, "0019");
    EXPECT_EQ(units[0].serial, "SN2-1.4");
    EXPECT_EQ(units[0].node, machine.Node(17));
    EXPECT_TRUE(units[0].nodeExists);
    EXPECT_TRUE(units[0].accessible);
    EXPECT_EQ(units[0].serialDriverInterfaces, std::vector<std::string>{"2-1.4:1.0"});
    EXPECT_TRUE(units[0].IsMorav72());
}

TEST(DeviceDoctor, AMissingTreeIsNoUnitRatherThanAFailure) {
    DoctorRoots roots;
    roots.sysfs = "/nonexistent/sys";
    roots.dev = "/nonexistent/dev";
    roots.udevRuleDirs = {"/nonexistent/rules"};
    // The real access probe can be passed because there is no unit to ask it about.
    EXPECT_TRUE(FindConverterUnits(roots, CanReadAndWrite).empty());
    EXPECT_EQ(FindUdevRule(roots), "");
}

} // namespace
} // namespace mrv
