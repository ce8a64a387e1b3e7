/*
 * Keeps a short list of paths in numbered keys of one settings section. Add and Remove start from
 * List, change that copy and pass it to Write, so no list is held between calls.
 */
#include "app/RecentFiles.h"

#include <algorithm>

namespace mrv {

namespace {

const char* const kSection = "RecentFiles";

std::string Key(size_t index) {
    // Keys count from 1: index 0 gives "File1".
    return "File" + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> RecentFiles::List() const {
    std::vector<std::string> paths;
    for (size_t i = 0; i < kRecentFileLimit; ++i) {
        const std::string path = profile_.ReadString(kSection, Key(i), "");
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty())
        return;
    std::vector<std::string> paths = List();
    // Erased before the insert, so a listed path moves up: adding c to a, b, c gives c, a, b.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    // Checked first, because resize on a shorter list would pad it with empty paths.
    if (paths.size() > kRecentFileLimit)
        paths.resize(kRecentFileLimit);
    Write(paths);
}

void RecentFiles::Remove(const std::string& path) {
    std::vector<std::string> paths = List();
    if (std::erase(paths, path) > 0)
        Write(paths);
}

void RecentFiles::Write(const std::vector<std::string>& paths) {
    // Rewritten whole, so no key keeps a path that moved or went.
    profile_.RemoveSection(kSection);
    for (size_t i = 0; i < paths.size(); ++i)
        profile_.WriteString(kSection, Key(i), paths[i]);
}

} // namespace mrv
