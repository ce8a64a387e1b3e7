#pragma once
// Runs the device link against the simulated MORAV-72 through the same
// dlopen path the program uses. Each test gets its own folder for the
// simulator's configuration, state and log.
#include "device/D2xxLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mrv::test {

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mrv-device-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        configPath_ = dir_ + "/sim.conf";
        setenv("MORAV72_SIM_CONFIG", configPath_.c_str(), 1);
        unsetenv(kD2xxLibraryEnvironment);
    }

    void TearDown() override {
        UnloadD2xxLibrary();
        SetD2xxLibraryPath("");
        unsetenv("MORAV72_SIM_CONFIG");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Writes the configuration (with a log) and binds the simulator.
    void Start(const std::string& devices) {
        WriteConfig("log = sim.log\n" + devices);
        SetD2xxLibraryPath(MRV_SIM_LIBRARY);
        ASSERT_TRUE(LoadD2xxLibrary()) << D2xxLoadError();
        ClearLog(); // the binding's FT_SetVIDPID call; each test logs its own calls
    }

    void WriteConfig(const std::string& text) {
        std::ofstream(configPath_, std::ios::trunc) << text;
    }

    static std::string Unit(const std::string& serial, const std::string& extra = "") {
        return "[device]\nserial = " + serial + "\n" + extra;
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(dir_ + "/sim.log");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Log lines that start with `prefix`, e.g. "FT_Write".
    std::vector<std::string> LogOf(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : Log()) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    void ClearLog() {
        std::error_code ignored;
        std::filesystem::remove(dir_ + "/sim.log", ignored);
    }

    std::string dir_;
    std::string configPath_;
};

} // namespace mrv::test
