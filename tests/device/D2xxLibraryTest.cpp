/*
 * Exercises finding, binding and releasing the D2XX shared library at run time. A test names a
 * library through SetD2xxLibraryPath or the environment, loads it, and then looks at the bound
 * entry points, the error text or the simulator's call log. The binding and the path are shared by
 * the whole process, so a load while something is bound changes nothing, and UnloadD2xxLibrary has
 * to come before a different library can take effect.
 */
#include "device/D2xxLibrary.h"
#include "device/DeviceLink.h"
#include "tests/device/SimFixture.h"

namespace mrv::test {
namespace {

using LibraryTest = SimFixture;

TEST_F(LibraryTest, MissingLibraryIsNotBoundAndSaysWhy) {
    SetD2xxLibraryPath(dir_ + "/no-such-libftd2xx.so");
    EXPECT_FALSE(LoadD2xxLibrary());
    EXPECT_FALSE(IsD2xxLibraryLoaded());
    EXPECT_NE(D2xxLoadError().find("no-such-libftd2xx.so"), std::string::npos);
    // The odd starting values show that failing calls clear their outputs: 7 must become 0, and
    // the non-null handle must become null.
    uint32_t count = 7;
    SerialSlot slots[2];
    EXPECT_NE(EnumerateDevices(slots, count), LINK_OK);
    EXPECT_EQ(count, 0u);
    DeviceHandle handle = this;
    EXPECT_NE(OpenDevice("", handle), LINK_OK);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(LibraryTest, LibraryLackingOnlyTheUnusedUserAreaWriteIsRefused) {
    SetD2xxLibraryPath(MRV_SIM_INCOMPLETE_LIBRARY);
    // One absent entry point refuses the whole library, and listDevices must not stay bound from
    // the attempt.
    EXPECT_FALSE(LoadD2xxLibrary());
    EXPECT_FALSE(IsD2xxLibraryLoaded());
    EXPECT_EQ(BoundD2xxLibrary().listDevices, nullptr);
    EXPECT_NE(D2xxLoadError().find("FT_EE_UAWrite"), std::string::npos);
}

TEST_F(LibraryTest, CompleteLibraryBindsAllEntryPointsOnceUntilUnloaded) {
    SetD2xxLibraryPath(MRV_SIM_LIBRARY);
    ASSERT_TRUE(LoadD2xxLibrary());
    const D2xxLibrary& lib = BoundD2xxLibrary();
    // The casts give function pointers of different types one common type, so a single loop can
    // check them.
    const void* entries[] = {reinterpret_cast<const void*>(lib.listDevices),
                             reinterpret_cast<const void*>(lib.openEx),
                             reinterpret_cast<const void*>(lib.close),
                             reinterpret_cast<const void*>(lib.resetDevice),
                             reinterpret_cast<const void*>(lib.purge),
                             reinterpret_cast<const void*>(lib.setTimeouts),
                             reinterpret_cast<const void*>(lib.write),
                             reinterpret_cast<const void*>(lib.read),
                             reinterpret_cast<const void*>(lib.readEE),
                             reinterpret_cast<const void*>(lib.eeRead),
                             reinterpret_cast<const void*>(lib.eeUASize),
                             reinterpret_cast<const void*>(lib.eeUAWrite),
                             reinterpret_cast<const void*>(lib.eeUARead)};
    for (const void* entry : entries) {
        EXPECT_NE(entry, nullptr);
    }
    EXPECT_NE(lib.setVidPid, nullptr);
    void* handle = lib.handle;
    // Already bound: a second load keeps the first binding, whatever the path.
    SetD2xxLibraryPath(dir_ + "/other.so");
    EXPECT_TRUE(LoadD2xxLibrary());
    EXPECT_EQ(BoundD2xxLibrary().handle, handle);
    UnloadD2xxLibrary();
    EXPECT_FALSE(IsD2xxLibraryLoaded());
    EXPECT_EQ(BoundD2xxLibrary().write, nullptr);
    UnloadD2xxLibrary(); // harmless when nothing is bound
}

TEST_F(LibraryTest, LibraryIsToldTheMorav72IdsWhenItCan) {
    Start("");
    // Unloading makes the next load bind anew, and clearing the log leaves just the calls that
    // load makes.
    UnloadD2xxLibrary();
    ClearLog();
    ASSERT_TRUE(LoadD2xxLibrary());
    EXPECT_EQ(Log(), (std::vector<std::string>{"FT_SetVIDPID 0x00000403 0x00000019 -> 0"}));
}

TEST_F(LibraryTest, PathComesFromOptionThenEnvironmentThenVendorName) {
    EXPECT_EQ(D2xxLibraryPath(), "libftd2xx.so");
    setenv(kD2xxLibraryEnvironment, MRV_SIM_LIBRARY, 1);
    EXPECT_EQ(D2xxLibraryPath(), MRV_SIM_LIBRARY);
    EXPECT_TRUE(LoadD2xxLibrary());
    UnloadD2xxLibrary();
    // The environment variable is still set here, so this shows the option winning over it.
    SetD2xxLibraryPath("/opt/vendor/libftd2xx.so.1.4");
    EXPECT_EQ(D2xxLibraryPath(), "/opt/vendor/libftd2xx.so.1.4");
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    unsetenv(kD2xxLibraryEnvironment);
}

} // namespace
} // namespace mrv::test
