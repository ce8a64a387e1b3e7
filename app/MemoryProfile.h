#pragma once
#include <map>
#include <string>

#include "core/Profile.h"

namespace mrv {

// A settings file held in memory, for tests and for running without a file.
class MemoryProfile : public Profile {
public:
    using Section = std::map<std::string, std::string>;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool RemoveSection(const std::string& section) override;

    bool HasKey(const std::string& section, const std::string& key) const;
    const std::map<std::string, Section>& Sections() const { return sections_; }
    // How many writes were made, so tests can tell "left alone" from
    // "rewritten with the same text".
    int WriteCount() const { return writeCount_; }

private:
    std::map<std::string, Section> sections_;
    int writeCount_ = 0;
};

} // namespace mrv
