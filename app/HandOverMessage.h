#pragma once
// The message a second instance sends the running one to have it open a
// file: "MRV-OPEN", a blank, the path's length in decimal, a line break, then
// the path's bytes. The path is absolute, at most kHandOverPathLimit bytes,
// and holds no NUL or line break; anything else is refused whole, so a
// malformed or oversized message opens nothing.
#include <cstddef>
#include <string>

namespace mrv {

inline constexpr size_t kHandOverPathLimit = 4096;
// The reply: one byte.
inline constexpr char kHandOverAccepted = 'A';
inline constexpr char kHandOverRefused = 'R';

// False (nothing to send) for a path the running instance would refuse.
bool EncodeHandOver(const std::string& path, std::string& message);

enum class HandOverParse {
    Incomplete, // more bytes may make it whole; the receiver stops waiting at kHandOverMessageLimit
    Accepted,   // `path` is set
    Refused,
};

inline constexpr size_t kHandOverMessageLimit = kHandOverPathLimit + 32;

// What the bytes received so far say.
HandOverParse ParseHandOver(const std::string& received, std::string& path);

} // namespace mrv
