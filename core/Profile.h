#pragma once
#include <string>

namespace mrv {

// The settings file: named sections of text keys, in the INI manner. The
// shell keeps it in "MRV.INI"; engine tests use MemoryProfile.
class Profile {
public:
    virtual ~Profile() = default;

    // The stored text, or defaultValue when the key is missing.
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const = 0;
    // False when the value could not be stored.
    virtual bool WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
    // Removes a section with all its keys; a missing section is no error.
    virtual bool RemoveSection(const std::string& section) = 0;
};

} // namespace mrv
