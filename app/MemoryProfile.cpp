/*
 * Answers the Profile calls from a map of sections, each a map of keys to values, so nothing is
 * written to disk. Reads go through find and leave the map as it is, while a write creates the
 * section and key it names.
 */
#include "app/MemoryProfile.h"

namespace mrv {

std::string MemoryProfile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const {
    auto s = sections_.find(section);
    if (s == sections_.end())
        return defaultValue;
    auto k = s->second.find(key);
    return k == s->second.end() ? defaultValue : k->second;
}

bool MemoryProfile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
    sections_[section][key] = value;
    // Storing the text a key already holds counts too; removing a section does not.
    ++writeCount_;
    return true;
}

bool MemoryProfile::RemoveSection(const std::string& section) {
    // Erasing an absent section does nothing and still reports success.
    sections_.erase(section);
    return true;
}

bool MemoryProfile::HasKey(const std::string& section, const std::string& key) const {
    auto s = sections_.find(section);
    return s != sections_.end() && s->second.count(key) != 0;
}

} // namespace mrv
