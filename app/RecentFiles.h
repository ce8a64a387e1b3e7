#pragma once
// The last waveform files opened or saved, newest first, as "ファイル" lists
// them. They live in the settings file, section "RecentFiles", keys "File1"
// to "File4"; every change is written at once, so a second instance and the
// next start see it.
#include <cstddef>
#include <string>
#include <vector>

#include "core/Profile.h"

namespace mrv {

inline constexpr size_t kRecentFileLimit = 4;

class RecentFiles {
public:
    explicit RecentFiles(Profile& profile) : profile_(profile) {}

    // Newest first; empty entries and repeats in the file are skipped.
    std::vector<std::string> List() const;
    // Puts the path first, drops its older place and the oldest beyond the limit.
    void Add(const std::string& path);
    void Remove(const std::string& path);

private:
    void Write(const std::vector<std::string>& paths);
    Profile& profile_;
};

} // namespace mrv
