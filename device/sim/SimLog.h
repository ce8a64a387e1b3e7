#pragma once
#include <string>

namespace morav72sim {

// Appends one line to the log named by the configuration (nothing when
// none is named). Opened per line so that several processes can share it.
void LogLine(const std::string& logPath, const std::string& line);

std::string HexBytes(const unsigned char* data, size_t count);

} // namespace morav72sim
