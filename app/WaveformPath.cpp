/*
 * Examines paths purely as text, without touching the file system.
 */
#include "app/WaveformPath.h"

#include <cctype>

namespace mrv {

std::string FileNameOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "a/b.mrv" gives "b.mrv"; a path ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasWaveformExtension(const std::string& path) {
    if (path.size() < 3)
        return false;
    std::string tail = path.substr(path.size() - 3);
    // tolower is undefined for negative values, which bytes of non-ASCII names can be, hence the
    // unsigned cast.
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "mrq" || tail == "mrv";
}

} // namespace mrv
