// Holds the installed udev rule to what it must do: give a MORAV-72 to the
// logged-in user and take it from the kernel's serial driver, and touch no
// other adapter on the same converter chip. The rule's lines are matched here
// as udev matches them (globs with "|" alternatives, == and !=).
#include "device/DeviceDoctor.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mrv {
namespace {

using Event = std::map<std::string, std::string>;

struct Outcome {
    std::set<std::string> tags;
    std::vector<std::string> runs;
};

bool GlobMatches(const std::string& patterns, const std::string& value) {
    std::stringstream alternatives(patterns);
    for (std::string pattern; std::getline(alternatives, pattern, '|');) {
        if (fnmatch(pattern.c_str(), value.c_str(), 0) == 0)
            return true;
    }
    return false;
}

Outcome Apply(const std::string& rules, const Event& event) {
    static const std::set<std::string> kKnownKeys = {
        "ACTION",         "SUBSYSTEM",     "ENV{DEVTYPE}",    "DRIVER",
        "ATTR{idVendor}", "ATTR{product}", "ATTRS{idVendor}", "ATTRS{product}"};
    const std::regex term(R"re(([A-Z]+(?:\{[^}]*\})?)\s*(==|!=|\+=|:=|=)\s*"([^"]*)")re");
    Outcome outcome;
    std::istringstream lines(rules);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        bool matches = true;
        Outcome assigned;
        for (std::sregex_iterator it(line.begin(), line.end(), term), end; it != end; ++it) {
            const std::string key = (*it)[1];
            const std::string op = (*it)[2];
            const std::string value = (*it)[3];
            if (op == "==" || op == "!=") {
                // A key this matcher does not know would make the test pass blindly.
                EXPECT_TRUE(kKnownKeys.count(key)) << key;
                const auto found = event.find(key);
                const bool equal = found != event.end() && GlobMatches(value, found->second);
                matches = matches && (op == "==" ? equal : !equal);
            } else if (key == "TAG") {
                assigned.tags.insert(value);
            } else if (key == "RUN") {
                assigned.runs.push_back(value);
            } else {
                ADD_FAILURE() << "unexpected assignment " << key;
            }
        }
        if (matches) {
            outcome.tags.insert(assigned.tags.begin(), assigned.tags.end());
            outcome.runs.insert(outcome.runs.end(), assigned.runs.begin(), assigned.runs.end());
        }
    }
    return outcome;
}

std::string Rules() {
    std::ifstream file(std::string(MRV_SOURCE_DIR) + "/resources/" + kUdevRuleName);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The device's uevent for an adapter with this vendor id and product string.
Event DeviceAdded(const std::string& vendor, const std::string& product) {
    return {{"ACTION", "add"},          {"SUBSYSTEM", "usb"},       {"ENV{DEVTYPE}", "usb_device"},
            {"ATTR{idVendor}", vendor}, {"ATTR{product}", product}, {"ATTRS{idVendor}", vendor},
            {"ATTRS{product}", product}};
}

// The interface's uevent when a driver binds it; ids come from the parent.
Event InterfaceBound(const std::string& vendor, const std::string& product,
                     const std::string& driver) {
    return {{"ACTION", "bind"}, {"SUBSYSTEM", "usb"},        {"ENV{DEVTYPE}", "usb_interface"},
            {"DRIVER", driver}, {"ATTRS{idVendor}", vendor}, {"ATTRS{product}", product}};
}

TEST(UdevRule, GivesTheUnitToTheUserAndTakesItFromTheSerialDriver) {
    const std::string rules = Rules();
    ASSERT_FALSE(rules.empty());

    const Outcome added = Apply(rules, DeviceAdded("0403", "MORAV-7"));
    EXPECT_EQ(added.tags, std::set<std::string>{"uaccess"});
    EXPECT_TRUE(added.runs.empty());

    const Outcome bound = Apply(rules, InterfaceBound("0403", "MORAV-7", "ftdi_sio"));
    ASSERT_EQ(bound.runs.size(), 1u);
    // It unbinds the interface that was just bound, from that driver alone.
    EXPECT_NE(bound.runs[0].find("$kernel > /sys/bus/usb/drivers/ftdi_sio/unbind"),
              std::string::npos)
        << bound.runs[0];
    EXPECT_TRUE(bound.tags.empty());
}

TEST(UdevRule, LeavesOtherAdaptersAndDriversAlone) {
    const std::string rules = Rules();
    const std::vector<std::pair<const char*, Event>> others = {
        {"serial adapter added", DeviceAdded("0403", "FT232R USB UART")},
        {"serial adapter bound", InterfaceBound("0403", "FT232R USB UART", "ftdi_sio")},
        {"another maker's product named alike", DeviceAdded("1a86", "MORAV-7")},
        {"another maker's interface", InterfaceBound("1a86", "MORAV-7", "ftdi_sio")},
        {"a longer product string", DeviceAdded("0403", "MORAV-72 clone")},
        {"the unit bound to another driver", InterfaceBound("0403", "MORAV-7", "usbfs")},
        {"the unit removed",
         [] {
             Event e = DeviceAdded("0403", "MORAV-7");
             e["ACTION"] = "remove";
             return e;
         }()},
    };
    for (const auto& [name, event] : others) {
        SCOPED_TRACE(name);
        const Outcome outcome = Apply(rules, event);
        EXPECT_TRUE(outcome.tags.empty());
        EXPECT_TRUE(outcome.runs.empty());
    }
}

} // namespace
} // namespace mrv
