#include "gui/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "app/LegacySettingsText.h"
#include "app/SettingsPath.h"

namespace mrv {

namespace {

QString Key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

// Lines the earlier program left in code page 932 (device names) would
// read as U+FFFD and be written back so; they are turned into UTF-8 first.
void RecodeLegacyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    std::string recoded;
    if (!RecodeLegacyLines(std::string_view(bytes.constData(), bytes.size()), recoded)) {
        return;
    }
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(recoded.data(), static_cast<qint64>(recoded.size()));
        out.commit();
    }
}

QSettings* OpenSettings(const QString& path) {
    RecodeLegacyFile(path);
    return new QSettings(path, QSettings::IniFormat);
}

} // namespace

SettingsFile::SettingsFile(const QString& path) : settings_(OpenSettings(path)) {}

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
