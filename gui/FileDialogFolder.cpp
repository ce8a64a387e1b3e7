/*
 * Starts file dialogs in the folder of the last chosen file, kept through a borrowed profile;
 * without one, requests pass unchanged and nothing is remembered.
 */
#include "gui/FileDialogFolder.h"

#include "app/LastFolder.h"

namespace mrv {

namespace {

Profile* folderProfile = nullptr;

} // namespace

void SetFileDialogProfile(Profile* profile) {
    folderProfile = profile;
}

QString FileDialogStart(const QString& requested) {
    // A slash means the request names its own folder. Otherwise "a.dat" with "/data" remembered
    // gives "/data/a.dat".
    if (folderProfile == nullptr || requested.contains(QLatin1Char('/')))
        return requested;
    const QString folder = QString::fromStdString(LastFolder(*folderProfile));
    if (folder.isEmpty())
        return requested;
    if (requested.isEmpty())
        return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + requested
                                             : folder + QLatin1Char('/') + requested;
}

void RememberFileDialogChoice(const QString& chosen) {
    if (folderProfile != nullptr && !chosen.isEmpty())
        RememberFolderOf(*folderProfile, chosen.toStdString());
}

} // namespace mrv
