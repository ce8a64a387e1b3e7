/*
 * Reads the simulator's settings from a text of "key = value" lines, with '#' starting a comment
 * and each "[device]" line starting a new device. LoadSimConfig finds the file through an
 * environment variable and passes its text to ParseSimConfig, which handles the general keys
 * itself and gives the keys inside a device section to ApplyDeviceKey. The small parsers return
 * false for input they can't use, and the first such line ends the parse with an error that names
 * the file and line.
 */
#include "device/sim/SimConfig.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace morav72sim {
namespace {

std::string Trim(const std::string& s) {
    // '\r' is trimmed too, so files with CRLF line ends read the same. Text of blanks alone gives
    // "".
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, but "010" gives 8. `value`
// is left unchanged on failure.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // strtoull accepts "-1" and wraps it to a huge number without setting errno, so the sign is
    // checked separately. The test on *end refuses trailing text such as "12x".
    if (errno != 0 || *end != '\0' || text[0] == '-' || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    // `value` is written even when the result is false; text that is no number leaves 0 in it.
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "/etc/sim.conf" gives "/etc" and "sim.conf" gives ".". A file in the root gives "", which
    // Resolve still joins correctly: "" + "/" + "log" is "/log".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string Resolve(const std::string& folder, const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : folder + "/" + path;
}

// Expects exactly four words, volts and code twice: "0.0 0x8000 5.0 0xFFFF" gives {0.0, 32768} and
// {5.0, 65535}. A failure can leave volts already written, but the caller then gives up the whole
// parse.
bool ParseLine(const std::string& text, CalPoint (&points)[2]) {
    std::istringstream in(text);
    std::string v1, c1, v2, c2, rest;
    if (!(in >> v1 >> c1 >> v2 >> c2) || (in >> rest)) {
        return false;
    }
    uint64_t code1 = 0, code2 = 0;
    if (!ParseDouble(v1, points[0].volts) || !ParseUnsigned(c1, 0xFFFF, code1) ||
        !ParseDouble(v2, points[1].volts) || !ParseUnsigned(c2, 0xFFFF, code2)) {
        return false;
    }
    points[0].code = static_cast<uint16_t>(code1);
    points[1].code = static_cast<uint16_t>(code2);
    return true;
}

// Reads an optional tail: nothing left gives 0, "after 3" gives 3, and any other word fails.
bool ParseAfter(std::istringstream& in, uint64_t& after) {
    std::string word, count;
    if (!(in >> word)) {
        after = 0;
        return true;
    }
    return word == "after" && (in >> count) && ParseUnsigned(count, UINT32_MAX, after);
}

// The number checks are part of the conditions, so a known key with a bad value falls through to
// the last else and is refused like an unknown key: "firmware = 16" exceeds 15 and matches no
// branch. When a plain key is repeated, the later value wins.
bool ApplyDeviceKey(SimDeviceConfig& d, const std::string& key, const std::string& value) {
    uint64_t n = 0;
    if (key == "description") {
        d.description = value;
    } else if (key == "serial") {
        // Serial numbers key the state file, one word per unit.
        if (value.empty() || value.find_first_of(" \t") != std::string::npos) {
            return false;
        }
        d.serial = value;
    } else if (key == "manufacturer") {
        d.manufacturer = value;
    } else if (key == "manufacturer_id") {
        d.manufacturerId = value;
    } else if (key == "vendor_id" && ParseUnsigned(value, 0xFFFF, n)) {
        d.vendorId = static_cast<uint16_t>(n);
    } else if (key == "product_id" && ParseUnsigned(value, 0xFFFF, n)) {
        d.productId = static_cast<uint16_t>(n);
    } else if (key == "max_power" && ParseUnsigned(value, 0xFFFF, n)) {
        d.maxPower = static_cast<uint16_t>(n);
    } else if (key == "firmware" && ParseUnsigned(value, 15, n)) {
        d.firmware = static_cast<uint8_t>(n);
    } else if (key == "din" && ParseUnsigned(value, 1, n)) {
        d.din = n != 0;
    } else if (key == "trigger" && ParseUnsigned(value, 1, n)) {
        d.trigger = n != 0;
    } else if (key == "line_a") {
        return ParseLine(value, d.lineA);
    } else if (key == "line_b") {
        return ParseLine(value, d.lineB);
    } else if (key == "user_text") {
        d.userText = value;
    } else if (key == "user_area_size" && ParseUnsigned(value, 4096, n)) {
        d.userAreaSize = static_cast<uint32_t>(n);
    } else if (key == "bad_checksum" && ParseUnsigned(value, 1, n)) {
        d.badChecksum = n != 0;
    } else if (key == "no_reply_after" && ParseUnsigned(value, UINT32_MAX, n)) {
        d.noReplyAfter = static_cast<int64_t>(n);
    } else if (key == "unplug_after" && ParseUnsigned(value, UINT32_MAX, n)) {
        d.unplugAfter = static_cast<int64_t>(n);
    } else if (key == "short_write_over" && ParseUnsigned(value, UINT32_MAX, n)) {
        d.shortWriteOver = static_cast<int64_t>(n);
    } else if (key == "delay_ms" && ParseUnsigned(value, 60000, n)) {
        d.delayMs = static_cast<uint32_t>(n);
    } else if (key == "corrupt_reply") {
        // "2 0x41 after 3" gives index 2, value 65 and after 3. Repeated keys add up here, one
        // entry per line, instead of replacing each other.
        std::istringstream in(value);
        std::string index, byte;
        uint64_t i = 0, v = 0;
        ReplyCorruption c;
        if (!(in >> index >> byte) || !ParseUnsigned(index, 5, i) ||
            !ParseUnsigned(byte, 0xFF, v) || !ParseAfter(in, c.after)) {
            return false;
        }
        c.index = static_cast<int>(i);
        c.value = static_cast<uint8_t>(v);
        d.corruptions.push_back(c);
    } else if (key == "fail") {
        std::istringstream in(value);
        std::string name, status, rest;
        if (!(in >> name >> status) || (in >> rest) || !ParseUnsigned(status, 0xFFFF, n)) {
            return false;
        }
        // The name is stored as written, without a check against known names; a second line with
        // the same name replaces the first status.
        d.failures[name] = static_cast<uint32_t>(n);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool ParseSimConfig(const std::string& text, const std::string& path, SimConfig& config,
                    std::string& error) {
    // Starts from defaults, so nothing of an earlier config survives. After a failure `config`
    // holds what was read up to that point and should not be used.
    config = SimConfig{};
    config.path = path;
    const std::string folder = FolderOf(path);
    // The default when no "state" key follows: "sim.conf" keeps its state in "sim.conf.state".
    config.statePath = path + ".state";
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool inDevice = false;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // The comment is cut before anything else is looked at, so a value cannot contain '#':
        // "din = 1 # high" becomes "din = 1". Without a '#', find returns npos and substr keeps
        // the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (line == "[device]") {
            config.devices.emplace_back();
            // No line leads back out of a device section, so general keys such as "log" must come
            // before the first [device]; after it they are refused as device keys.
            inDevice = true;
            continue;
        }
        // Splits at the first '=', so a value may contain more of them: "user_text = a=b" gives
        // "a=b".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = where + "expected 'key = value' or [device]";
            return false;
        }
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        bool ok = true;
        uint64_t n = 0;
        if (inDevice) {
            ok = ApplyDeviceKey(config.devices.back(), key, value);
        } else if (key == "log") {
            config.logPath = Resolve(folder, value);
        } else if (key == "state") {
            config.statePath = Resolve(folder, value);
        } else if (key == "simulate_timeouts" && ParseUnsigned(value, 1, n)) {
            config.simulateTimeouts = n != 0;
        } else if (key == "list_status" && ParseUnsigned(value, 0xFFFF, n)) {
            config.listStatus = static_cast<uint32_t>(n);
        } else {
            ok = false;
        }
        if (!ok) {
            error = where + "cannot use '" + line + "'";
            return false;
        }
    }
    // Checked after the last line because the serial may stand anywhere in its section; the error
    // therefore names the file but no line.
    for (const SimDeviceConfig& d : config.devices) {
        if (d.serial.empty()) {
            error = path + ": every [device] needs a serial";
            return false;
        }
    }
    return true;
}

bool LoadSimConfig(SimConfig& config, std::string& error) {
    const char* path = std::getenv("MORAV72_SIM_CONFIG");
    // An unset or empty variable is not an error: the simulator runs with the default config.
    if (path == nullptr || *path == '\0') {
        config = SimConfig{};
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot read ") + path;
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on `text`, but str() then returns "" and
    // parses as a config without lines.
    text << file.rdbuf();
    return ParseSimConfig(text.str(), path, config, error);
}

} // namespace morav72sim
