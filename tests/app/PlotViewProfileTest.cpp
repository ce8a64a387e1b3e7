#include "app/PlotViewProfile.h"

#include <gtest/gtest.h>

#include "app/MemoryProfile.h"

namespace mrv {
namespace {

TEST(PlotViewProfile, TheOverviewIsOffUntilStoredAndKeepsWhatWasStored) {
    MemoryProfile profile;
    EXPECT_FALSE(ReadOverviewShown(profile));
    ASSERT_TRUE(WriteOverviewShown(profile, true));
    EXPECT_EQ(profile.ReadString("View", "Overview", ""), "1");
    EXPECT_TRUE(ReadOverviewShown(profile));
    ASSERT_TRUE(WriteOverviewShown(profile, false));
    EXPECT_FALSE(ReadOverviewShown(profile));
    // A value edited by hand into something else reads as off.
    profile.WriteString("View", "Overview", "yes");
    EXPECT_FALSE(ReadOverviewShown(profile));
}

} // namespace
} // namespace mrv
