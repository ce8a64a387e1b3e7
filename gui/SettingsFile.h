#pragma once
#include <QSettings>
#include <QString>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Profile.h"

namespace mrv {

// "MRV.INI" through QSettings in INI format. Every write is flushed at once,
// so nothing is lost when the program ends abruptly.
class SettingsFile : public Profile {
public:
    explicit SettingsFile(const QString& path);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool RemoveSection(const std::string& section) override;

    QString Path() const { return settings_->fileName(); }

    // The settings file for this run: --settings, else beside the program
    // when that folder is writable, else the user's configuration folder.
    static QString ResolvePath(const CommandLineOptions& options);

private:
    bool Flush();

    std::unique_ptr<QSettings> settings_;
};

} // namespace mrv
