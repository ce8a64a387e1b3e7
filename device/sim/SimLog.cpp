#include "device/sim/SimLog.h"

#include <cstdio>

namespace morav72sim {

void LogLine(const std::string& logPath, const std::string& line) {
    if (logPath.empty()) {
        return;
    }
    if (std::FILE* f = std::fopen(logPath.c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string HexBytes(const unsigned char* data, size_t count) {
    std::string text;
    char byte[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", data[i]);
        text += byte;
    }
    return text;
}

} // namespace morav72sim
