#pragma once
#include "core/Profile.h"

namespace mrv {

// The plot's own view settings in the settings file.

// Whether the overview strip is shown; off when never stored or unreadable.
bool ReadOverviewShown(const Profile& profile);
// False when the value could not be stored.
bool WriteOverviewShown(Profile& profile, bool shown);

} // namespace mrv
