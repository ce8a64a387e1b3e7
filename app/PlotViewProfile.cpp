/*
 * Stores one view switch as the text "1" or "0", using the same section and key in both
 * directions.
 */
#include "app/PlotViewProfile.h"

namespace mrv {

namespace {

constexpr char kSection[] = "View";
constexpr char kOverviewKey[] = "Overview";

} // namespace

bool ReadOverviewShown(const Profile& profile) {
    // Any text other than exactly "1" reads as off.
    return profile.ReadString(kSection, kOverviewKey, "0") == "1";
}

bool WriteOverviewShown(Profile& profile, bool shown) {
    return profile.WriteString(kSection, kOverviewKey, shown ? "1" : "0");
}

} // namespace mrv
