/*
 * Picks the settings path from facts the caller has gathered, and tests a folder by creating and
 * deleting a file in it.
 */
#include "app/SettingsPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/StartupSettings.h"

namespace mrv {

namespace {

std::string Join(const std::string& directory, const std::string& name) {
    // Must come first, since back() on an empty string is undefined.
    if (directory.empty())
        return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

} // namespace

std::string ChooseSettingsPath(const SettingsPathInputs& inputs) {
    if (inputs.overrideGiven)
        return inputs.overridePath;
    if (inputs.programDirectoryWritable)
        return Join(inputs.programDirectory, kSettingsFileName);
    return Join(inputs.configDirectory, kSettingsFileName);
}

bool IsDirectoryWritable(const std::string& directory) {
    std::string pattern = Join(directory.empty() ? "." : directory, ".MRV-write-test-XXXXXX");
    // mkstemp replaces the X characters in place, so the pattern must be writable and afterwards
    // holds the name that unlink needs.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(pattern.c_str());
    return true;
}

} // namespace mrv
