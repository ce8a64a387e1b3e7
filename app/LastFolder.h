#pragma once
// The folder the file dialogs (open, save, import, figure) start in: the one
// the last file chosen in any of them lies in, kept in the settings file
// (section "Folders", key "Last").
#include <string>

#include "core/Profile.h"

namespace mrv {

// Empty when none is kept or the kept one is no folder any more (the dialog
// then starts where it would anyway).
std::string LastFolder(const Profile& profile);

// Keeps the folder of a chosen file; a name without a folder changes nothing.
void RememberFolderOf(Profile& profile, const std::string& filePath);

} // namespace mrv
