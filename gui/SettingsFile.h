#pragma once
#include <QSettings>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

#include "core/Profile.h"

namespace mrv {

// Turns a settings file's text into what QSettings should read; false when
// the text is fine as it is.
using SettingsTextRecoder = bool (*)(std::string_view text, std::string& out);

// "MRV.INI" through QSettings in INI format. Every write is flushed at once,
// so nothing is lost when the program ends abruptly.
class SettingsFile : public Profile {
public:
    // A recoder, when given, rewrites the file before it is read (text an
    // earlier program left in another encoding).
    explicit SettingsFile(const QString& path, SettingsTextRecoder recode = nullptr);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool RemoveSection(const std::string& section) override;

    QString Path() const { return settings_->fileName(); }

private:
    bool Flush();

    std::unique_ptr<QSettings> settings_;
};

} // namespace mrv
