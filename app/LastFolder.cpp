/*
 * Keeps the last used folder in the profile and gives it back only while it still is a directory.
 */
#include "app/LastFolder.h"

#include <filesystem>

namespace mrv {

namespace {

const char* const kSection = "Folders";
const char* const kKey = "Last";

} // namespace

std::string LastFolder(const Profile& profile) {
    const std::string folder = profile.ReadString(kSection, kKey, "");
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

void RememberFolderOf(Profile& profile, const std::string& filePath) {
    const size_t slash = filePath.rfind('/');
    if (slash == std::string::npos)
        return;
    // For "/a.mrv" the part before the slash is empty, which would read back as no folder kept.
    profile.WriteString(kSection, kKey, slash == 0 ? std::string("/") : filePath.substr(0, slash));
}

} // namespace mrv
