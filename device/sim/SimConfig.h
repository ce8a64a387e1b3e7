#pragma once
// The simulator's configuration: the attached units and the faults to
// inject, read from the text file named in MORAV72_SIM_CONFIG.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morav72sim {

// One end point of a calibration line: an output code at a voltage.
struct CalPoint {
    double volts = 0.0;
    uint16_t code = 0;
};

struct ReplyCorruption {
    int index = 0;      // reply byte 0 to 5
    uint8_t value = 0;  // replaces it
    uint64_t after = 0; // from the frame after this many frames on
};

struct SimDeviceConfig {
    std::string description = "MORAV-7";
    std::string serial;
    std::string manufacturer = "MORAV";
    std::string manufacturerId = "MV";
    uint16_t vendorId = 0x0403;
    uint16_t productId = 0x0019;
    uint16_t maxPower = 90;
    uint8_t firmware = 1;
    bool din = false;
    // Level of the external trigger input; a change the unit's edge setting
    // names starts an output armed for the external trigger.
    bool trigger = false;
    CalPoint lineA[2] = {{-10.0, 0}, {10.0, 4095}};
    CalPoint lineB[2] = {{-10.0, 0}, {10.0, 4095}};
    std::string userText = "MORAV72CAL"; // the 10 uninterpreted bytes
    uint32_t userAreaSize = 52;
    bool badChecksum = false;
    int64_t noReplyAfter = -1;   // frames answered before replies stop; -1 never
    int64_t unplugAfter = -1;    // frames answered before the unit disappears
    int64_t shortWriteOver = -1; // writes longer than this report one byte fewer
    uint32_t delayMs = 0;        // per write
    std::vector<ReplyCorruption> corruptions;
    // Entry point (FT_ListDevices:description, FT_ListDevices:serial, FT_OpenEx,
    // FT_EE_Read, FT_ResetDevice, ...) -> status it returns for this unit.
    std::map<std::string, uint32_t> failures;
};

struct SimConfig {
    std::string path;      // the configuration file
    std::string statePath; // shared device state, next to it
    std::string logPath;   // empty: no log
    bool simulateTimeouts = false;
    uint32_t listStatus = 0; // status of the device-count query
    std::vector<SimDeviceConfig> devices;
};

// Reads the file named in MORAV72_SIM_CONFIG. Without the variable there
// are no units. False (with a message in `error`) when the file cannot be
// read or a line is not understood.
bool LoadSimConfig(SimConfig& config, std::string& error);

bool ParseSimConfig(const std::string& text, const std::string& path, SimConfig& config,
                    std::string& error);

} // namespace morav72sim
