/*
 * Tests the layer that talks to one converter through the D2XX calls: listing units, opening and
 * identifying one, moving bytes and reading the calibration area. A simulated library takes its
 * units and faults from a small configuration text and logs its calls, so the tests check both the
 * returned status and the exact calls made. Start has to come before the link functions are used.
 * OpenUnit adds an opened handle for the transfer and user area tests, with the log cleared so
 * that the set-up calls do not show.
 */
#include "device/DeviceLink.h"
#include "tests/device/SimFixture.h"

#include <cstring>

namespace mrv::test {
namespace {

using EnumerateTest = SimFixture;
using OpenTest = SimFixture;
using TransferTest = SimFixture;

std::vector<std::string> Serials(const SerialSlot* slots, uint32_t count) {
    std::vector<std::string> serials;
    for (uint32_t i = 0; i < count; ++i) {
        serials.emplace_back(slots[i].text);
    }
    return serials;
}

TEST_F(EnumerateTest, NoUnitsAttachedIsSuccessWithNone) {
    Start("");
    SerialSlot slots[kDeviceSelectionSlots];
    // The value 99 shows that the count is written even when there is nothing to list.
    uint32_t count = 99;
    EXPECT_EQ(EnumerateDevices(slots, count), LINK_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(EnumerateTest, ListsExactDescriptionOnlyInIndexOrder) {
    // The description must match as a whole and in case: "MORAV-72" merely begins like the right
    // text, and "morav-7" differs in case. B0000002 stays ahead of A0000001, so the result is not
    // sorted.
    Start(Unit("B0000002") + Unit("X0000009", "description = MORAV-72\n") +
          Unit("X0000008", "description = morav-7\n") +
          Unit("X0000006", "description = FT232R USB UART\n") + Unit("A0000001"));
    SerialSlot slots[kDeviceSelectionSlots];
    uint32_t count = 0;
    ASSERT_EQ(EnumerateDevices(slots, count), LINK_OK);
    EXPECT_EQ(Serials(slots, count), (std::vector<std::string>{"B0000002", "A0000001"}));
}

TEST_F(EnumerateTest, MoreUnitsThanSlotsFillsEverySlotAndStops) {
    Start(Unit("S1") + Unit("S2") + Unit("S3"));
    // Two slots for three units. The array's size tells EnumerateDevices how many serials it may
    // store.
    SerialSlot slots[2];
    uint32_t count = 0;
    ASSERT_EQ(EnumerateDevices(slots, count), LINK_OK);
    EXPECT_EQ(Serials(slots, count), (std::vector<std::string>{"S1", "S2"}));
    // The third unit is never asked for: listing stops at the last slot.
    EXPECT_TRUE(LogOf("FT_ListDevices description 2").empty());
}

TEST_F(EnumerateTest, SerialThatDoesNotFitASlotIsSkippedWithoutOverrun) {
    // A slot takes nine characters with the closing zero, so NINECHARS just fits and TENCHARS10 is
    // one too long. A serial that does not fit is left out rather than cut, since a cut one could
    // not be used to open the unit.
    Start(Unit("NINECHARS") + Unit("TENCHARS10") + Unit("A-VERY-LONG-SERIAL-NUMBER-1234") +
          Unit("OK2"));
    // Guard bytes around the slots show that nothing is written past them.
    struct {
        SerialSlot slots[3];
        char guard[16];
    } area;
    // The pattern covers the slots as well as the guard, so a slot that was never filled can be
    // told from one that was.
    std::memset(static_cast<void*>(&area), 0x5A, sizeof area);
    uint32_t count = 0;
    ASSERT_EQ(EnumerateDevices(area.slots, count), LINK_OK);
    EXPECT_EQ(Serials(area.slots, count), (std::vector<std::string>{"NINECHARS", "OK2"}));
    for (char c : area.guard) {
        EXPECT_EQ(c, 0x5A);
    }
    // Two serials were stored, so the third slot must still hold the pattern; a skipped serial
    // leaves no part of itself behind.
    EXPECT_EQ(static_cast<unsigned char>(area.slots[2].text[0]), 0x5A);
}

TEST_F(EnumerateTest, UnitsThatFailToAnswerAreSkippedAndTheirSlotReused) {
    Start(Unit("BADDESC", "fail = FT_ListDevices:description 4\n") +
          Unit("BADSER", "fail = FT_ListDevices:serial 4\n") + Unit("GOOD1") + Unit("GOOD2"));
    // There is room for exactly the two good units. If a failed unit kept its slot, GOOD2 would
    // not fit.
    SerialSlot slots[2];
    uint32_t count = 0;
    ASSERT_EQ(EnumerateDevices(slots, count), LINK_OK);
    EXPECT_EQ(Serials(slots, count), (std::vector<std::string>{"GOOD1", "GOOD2"}));
}

TEST_F(EnumerateTest, FailingDeviceCountIsReturned) {
    Start("list_status = 4\n" + Unit("S1"));
    SerialSlot slots[2];
    uint32_t count = 5;
    // The library's own status number comes back unchanged, and the count is cleared from 5 to 0.
    EXPECT_EQ(EnumerateDevices(slots, count), 4u);
    EXPECT_EQ(count, 0u);
}

TEST_F(OpenTest, SetUpCallsComeInOrderAndHandleWorks) {
    Start(Unit("A0000001"));
    DeviceHandle handle = nullptr;
    ASSERT_EQ(OpenDevice("A0000001", handle), LINK_OK);
    ASSERT_NE(handle, nullptr);
    // The EEPROM is read before the reset, purge and timeouts, so a wrong product is turned away
    // before its settings are touched.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "FT_OpenEx serial A0000001 -> 0 A0000001",
                         "FT_EE_Read version 5 -> 0",
                         "FT_ResetDevice -> 0",
                         "FT_Purge 3 -> 0",
                         "FT_SetTimeouts 1000 3000 -> 0",
                     }));
    EXPECT_EQ(CloseDevice(handle), LINK_OK);
    EXPECT_EQ(LogOf("FT_Close"), (std::vector<std::string>{"FT_Close -> 0"}));
}

TEST_F(OpenTest, WithoutSerialOpensTheFirstUnitByDescription) {
    // The first unit attached has a longer description, so opening by description must pass over
    // it and take FIRST.
    Start(Unit("X1", "description = MORAV-72\n") + Unit("FIRST") + Unit("SECOND"));
    DeviceHandle handle = nullptr;
    ASSERT_EQ(OpenDevice("", handle), LINK_OK);
    CloseDevice(handle);
    EXPECT_EQ(LogOf("FT_OpenEx"),
              (std::vector<std::string>{"FT_OpenEx description MORAV-7 -> 0 FIRST"}));
}

TEST_F(OpenTest, AbsentSerialReturnsTheLibraryStatusAndNoHandle) {
    Start(Unit("A0000001"));
    // Any non-null pointer would do as a starting value; it shows that a failed open sets the
    // handle to null.
    DeviceHandle handle = this;
    EXPECT_EQ(OpenDevice("B0000002", handle), 2u);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(LogOf("FT_EE_Read").empty());
}

TEST_F(OpenTest, DriverHoldingTheConverterFailsTheOpen) {
    Start(Unit("A0000001", "fail = FT_OpenEx 3\n"));
    DeviceHandle handle = this;
    EXPECT_EQ(OpenDevice("A0000001", handle), 3u);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(LogOf("FT_Close").empty()); // nothing was opened
}

// Every failing step after the open closes the handle and returns its status.
TEST_F(OpenTest, EveryFailingSetUpStepClosesTheHandle) {
    // The extra text adds a fault or a different product id to the unit. The last call is the one
    // logged just before the close, which proves that no later set-up step ran.
    struct Case {
        const char* extra;
        LinkResult expected;
        const char* lastCall;
    };
    const Case cases[] = {
        {"product_id = 0x6001\n", LINK_WRONG_PRODUCT, "FT_EE_Read version 5 -> 0"},
        {"product_id = 0x0018\n", LINK_WRONG_PRODUCT, "FT_EE_Read version 5 -> 0"},
        {"fail = FT_EE_Read 11\n", 11, "FT_EE_Read version 5 -> 11"},
        {"fail = FT_ResetDevice 4\n", 4, "FT_ResetDevice -> 4"},
        {"fail = FT_Purge 4\n", 4, "FT_Purge 3 -> 4"},
        {"fail = FT_SetTimeouts 18\n", 18, "FT_SetTimeouts 1000 3000 -> 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        // The library is released and the log emptied between rows, because the checks below count
        // log lines from the end.
        UnloadD2xxLibrary();
        ClearLog();
        Start(Unit("A0000001", c.extra));
        DeviceHandle handle = this;
        EXPECT_EQ(OpenDevice("A0000001", handle), c.expected);
        EXPECT_EQ(handle, nullptr);
        const auto log = Log();
        // Without two lines the index below would wrap around to a huge value, so the test stops
        // here instead.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], c.lastCall);
        EXPECT_EQ(log.back(), "FT_Close -> 0");
    }
}

TEST_F(OpenTest, DeviceInfoTextsAreCutToTheirFields) {
    // These texts are longer than their fields: "MORAV Instruments" keeps 5 characters, "MVX" 2,
    // "MORAV-7 spare" 7 and the serial number 9. Opening still uses the uncut serial.
    Start(Unit("SERIAL1234567", "manufacturer = MORAV Instruments\nmanufacturer_id = MVX\n"
                                "description = MORAV-7 spare\nmax_power = 150\n"));
    DeviceHandle handle = nullptr;
    ASSERT_EQ(OpenDevice("SERIAL1234567", handle), LINK_OK);
    DeviceInfo info;
    ASSERT_EQ(ReadDeviceInfo(handle, info), LINK_OK);
    CloseDevice(handle);
    EXPECT_EQ(info.vendorId, 0x0403);
    EXPECT_EQ(info.productId, 0x0019);
    EXPECT_EQ(info.manufacturer, "MORAV");
    EXPECT_EQ(info.manufacturerId, "MV");
    EXPECT_EQ(info.description, "MORAV-7");
    EXPECT_EQ(info.serialNumber, "SERIAL123");
    EXPECT_EQ(info.maxPower, 150);
}

// Holds a unit opened by the test itself, because a test may need to add a fault to the
// configuration first. The handle is closed during tear-down, also when an assertion ended the
// test early.
class OpenUnit : public SimFixture {
protected:
    void Open(const std::string& extra = "") {
        Start(Unit("A0000001", extra));
        ASSERT_EQ(OpenDevice("A0000001", handle_), LINK_OK);
        // Drops the open and set-up calls, so a test can compare the whole log with just its own
        // transfers.
        ClearLog();
    }
    void TearDown() override {
        if (handle_ != nullptr) {
            CloseDevice(handle_);
        }
        // The base class cleans up last, after the handle is closed.
        SimFixture::TearDown();
    }
    DeviceHandle handle_ = nullptr;
};

using TransferBytesTest = OpenUnit;

TEST_F(TransferBytesTest, NothingToTransferIsRefusedWithoutCallingTheLibrary) {
    Open();
    uint8_t byte = 0;
    EXPECT_EQ(TransferBytes(handle_, nullptr, 0, nullptr, 0), LINK_NOTHING_TO_TRANSFER);
    EXPECT_EQ(TransferBytes(handle_, &byte, 0, &byte, 0), LINK_NOTHING_TO_TRANSFER);
    // A length without a buffer counts as nothing to transfer, just like a buffer without a
    // length.
    EXPECT_EQ(TransferBytes(handle_, nullptr, 6, nullptr, 6), LINK_NOTHING_TO_TRANSFER);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TransferBytesTest, WriteThenReadExactly) {
    Open();
    // A request to read register 1. The reply repeats the first three bytes and the end byte and
    // puts the value between them, low byte first: 00 10 is 0x1000.
    const uint8_t status[6] = {0xB4, 0x00, 0x01, 0x00, 0x00, 0x4B};
    uint8_t reply[6] = {};
    EXPECT_EQ(TransferBytes(handle_, status, 6, reply, 6), LINK_OK);
    EXPECT_EQ(reply[0], 0xB4);
    EXPECT_EQ(reply[5], 0x4B);
    EXPECT_EQ(Log(), (std::vector<std::string>{"FT_Write B4 00 01 00 00 4B -> 0 6",
                                               "FT_Read 6 -> 0 6 B4 00 01 00 10 4B"}));
}

TEST_F(TransferBytesTest, ReplyThatNeverComesIsAMismatch) {
    Open("no_reply_after = 0\n");
    const uint8_t start[6] = {0xD2, 0x00, 0x00, 0x01, 0x00, 0x2D};
    uint8_t reply[6] = {};
    // The write goes through, but fewer than the six bytes asked for arrive. That is reported as a
    // mismatch, not as a status of the library.
    EXPECT_EQ(TransferBytes(handle_, start, 6, reply, 6), LINK_IO_MISMATCH);
}

TEST_F(TransferBytesTest, ShortWriteIsAMismatchAndNoReplyIsAwaited) {
    // Writes of more than 5 bytes come back short, so a six-byte frame is enough to set this off.
    Open("short_write_over = 5\n");
    const uint8_t start[6] = {0xD2, 0x00, 0x00, 0x01, 0x00, 0x2D};
    uint8_t reply[6] = {};
    EXPECT_EQ(TransferBytes(handle_, start, 6, reply, 6), LINK_IO_MISMATCH);
    EXPECT_TRUE(LogOf("FT_Read").empty());
}

TEST_F(TransferBytesTest, LibraryStatusIsPassedUp) {
    Open("fail = FT_Read 4\n");
    const uint8_t start[6] = {0xD2, 0x00, 0x00, 0x01, 0x00, 0x2D};
    uint8_t reply[6] = {};
    EXPECT_EQ(TransferBytes(handle_, start, 6, reply, 6), 4u);
    // With no reply buffer the failing read is never reached, so the same faulty unit gives
    // success.
    EXPECT_EQ(TransferBytes(handle_, start, 6, nullptr, 0), LINK_OK); // write only: no read
}

using UserAreaTest = OpenUnit;

TEST_F(UserAreaTest, ReadsAll52Bytes) {
    Open();
    UserArea area{};
    ASSERT_EQ(ReadUserArea(handle_, area), LINK_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()), 10), "MORAV72CAL");
    EXPECT_EQ(Log(), (std::vector<std::string>{"FT_EE_UARead 52 -> 0 52"}));
}

TEST_F(UserAreaTest, ShortUserAreaIsInvalidCalibration) {
    // The record needs 52 bytes. A smaller area cannot hold one, so it is reported as bad
    // calibration and not as a transfer error.
    Open("user_area_size = 40\n");
    UserArea area{};
    EXPECT_EQ(ReadUserArea(handle_, area), LINK_CALIBRATION_INVALID);
}

TEST_F(UserAreaTest, ReadFailureStatusIsPassedUp) {
    Open("fail = FT_EE_UARead 11\n");
    // Unlike a short area, a failed read keeps the library's own status, so the two causes can be
    // told apart.
    UserArea area{};
    EXPECT_EQ(ReadUserArea(handle_, area), 11u);
}

} // namespace
} // namespace mrv::test
