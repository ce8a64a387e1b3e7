#pragma once
#include <string>
#include <string_view>

namespace mrv {

// The settings file of the program this one replaces was written in code
// page 932 (device names in Japanese). Settings are kept in UTF-8 here; a
// line that is not valid UTF-8 is such a legacy line.

bool IsValidUtf8(std::string_view text);

// The text with every line that is not valid UTF-8 converted from code page
// 932; lines that are valid are kept as they are. False when nothing needed
// converting (out is then a copy). A byte that is not code page 932 either
// becomes U+FFFD rather than ending the conversion.
bool RecodeLegacyLines(std::string_view text, std::string& out);

} // namespace mrv
