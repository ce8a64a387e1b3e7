#pragma once
#include <QString>

namespace mrv {

class Profile;

// Every file dialog of the program (open, save, import, figure) starts in the
// folder the last chosen file lies in, kept in the settings file. Set once at
// start-up; without a profile the dialogs start where Qt starts them.
void SetFileDialogProfile(Profile* profile);

// Where a dialog starts: `requested` as it is when it names a folder,
// otherwise that name (or nothing) in the last folder used.
QString FileDialogStart(const QString& requested);

// After the user chose a file.
void RememberFileDialogChoice(const QString& chosen);

} // namespace mrv
