#pragma once
#include <string>

namespace mrv {

struct SettingsPathInputs {
    std::string overridePath; // --settings; wins when given
    bool overrideGiven = false;
    std::string programDirectory; // the folder of the program file
    bool programDirectoryWritable = false;
    std::string configDirectory; // the user's configuration folder for MRV
};

// Where "MRV.INI" lives: beside the program when that folder can be written,
// otherwise under the user's configuration folder; --settings overrides both.
std::string ChooseSettingsPath(const SettingsPathInputs& inputs);

// Whether a new file can be created in the folder. Tried for real, because
// permission bits say nothing about read-only mounts or privileged users.
bool IsDirectoryWritable(const std::string& directory);

} // namespace mrv
