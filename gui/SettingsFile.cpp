/*
 * Stores string settings by section and key in an INI file through QSettings. Opening first lets
 * an optional recoder rewrite the file, then creates the QSettings that later calls share. Writes
 * and removals end in a flush whose status becomes their result.
 */
#include "gui/SettingsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QVariant>

namespace mrv {

namespace {

QString Key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

void RecodeFile(const QString& path, SettingsTextRecoder recode) {
    if (recode == nullptr) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Read whole and closed before the same path is replaced below.
    const QByteArray bytes = file.readAll();
    file.close();
    std::string recoded;
    if (!recode(std::string_view(bytes.constData(), bytes.size()), recoded)) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the original on commit, so a failed write
    // leaves the old text in place.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(recoded.data(), static_cast<qint64>(recoded.size()));
        out.commit();
    }
}

QSettings* OpenSettings(const QString& path, SettingsTextRecoder recode) {
    // Must come before QSettings is created, which would otherwise parse the text as it was before
    // recoding.
    RecodeFile(path, recode);
    return new QSettings(path, QSettings::IniFormat);
}

} // namespace

SettingsFile::SettingsFile(const QString& path, SettingsTextRecoder recode)
    : settings_(OpenSettings(path, recode)) {}

std::string SettingsFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    const QVariant value = settings_->value(Key(section, key));
    // Invalid means the key is absent; a key present with an empty value returns the empty text,
    // not the default.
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
    // The status is meaningful only after sync, which does the actual writing.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace mrv
