#include "gui/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "app/SettingsPath.h"

namespace mrv {

namespace {

QString Key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

SettingsFile::SettingsFile(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

std::string SettingsFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    const QVariant value = settings_->value(Key(section, key));
    if (!value.isValid())
        return defaultValue;
    // An unquoted value with commas reads as a list; the user meant the text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

bool SettingsFile::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    settings_->setValue(Key(section, key), QString::fromStdString(value));
    return Flush();
}

bool SettingsFile::RemoveSection(const std::string& section) {
    settings_->remove(QString::fromStdString(section));
    return Flush();
}

bool SettingsFile::Flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString SettingsFile::ResolvePath(const CommandLineOptions& options) {
    SettingsPathInputs inputs;
    inputs.overrideGiven = options.settingsPathGiven;
    inputs.overridePath = options.settingsPath;
    if (!inputs.overrideGiven) {
        inputs.programDirectory = QCoreApplication::applicationDirPath().toStdString();
        inputs.programDirectoryWritable = IsDirectoryWritable(inputs.programDirectory);
        if (!inputs.programDirectoryWritable) {
            const QString config =
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/MRV");
            QDir().mkpath(config);
            inputs.configDirectory = config.toStdString();
        }
    }
    return QString::fromStdString(ChooseSettingsPath(inputs));
}

} // namespace mrv
