/*
 * Tests the complete operations on a unit: start, stop, digital output, download and status. Each
 * one takes a serial number, opens the unit, exchanges six-byte frames and closes it again, so
 * nothing but the simulated unit's own state carries over between calls. A register write is D2
 * 00, the register, the value low byte first, and 2D. Downloads follow a fixed order: the
 * data-valid register goes to 0 first and to 1 last, which is why a download that breaks off
 * leaves no waveform set. Most tests prove this from the simulator's call log, others by asking
 * for the status afterwards.
 */
#include "device/DeviceOperations.h"

#include <algorithm>

#include "core/TimeValue.h"
#include "tests/device/SimFixture.h"

#include <cmath>
#include <cstdio>

namespace mrv::test {
namespace {

class DeviceOperationsTest : public SimFixture {
protected:
    static constexpr const char* kSerial = "MV720001";

    void StartUnit(const std::string& extra = "") { Start(Unit(kSerial, extra)); }

    // Replaces the unit's faults, keeping its state: the same unit, repaired.
    void Reconfigure(const std::string& extra) {
        // The configuration is written as a whole, so the log line has to be given again or the
        // calls would no longer be recorded.
        WriteConfig("log = sim.log\n" + Unit(kSerial, extra));
    }

    // The frames and blocks written, without the open and close around them.
    std::vector<std::string> Writes() const { return LogOf("FT_Write "); }

    // A complete operation of its own: it opens the unit, reads status and settings, closes it and
    // adds those calls to the log. Tests that look at the log afterwards either clear it first or
    // read it before calling this.
    DeviceStatus Status() {
        DeviceStatus status;
        bool read = false;
        OutputSettings settings;
        EXPECT_EQ(ReadDeviceStatus(kSerial, status, read, settings), LINK_OK);
        return status;
    }

    LinkResult Download(const OutputSettings& settings, uint32_t count, uint32_t ticks) {
        return DownloadWaveform(kSerial, settings, samples_.data(), count, ticks, codes_);
    }

    std::vector<double> samples_ = std::vector<double>(kMaxSamples, 0.0);
    // 0xBEEF lies above the top code 4095, so an entry that was never converted can be recognised.
    std::vector<uint16_t> codes_ = std::vector<uint16_t>(kMaxSamples, 0xBEEF);
};

// Builds the log line expected for a block of samples. The simulator logs a large block as a
// 32-bit FNV-1a hash instead of its bytes, so the same hash is worked out here over the codes, low
// byte first. Sizes are in bytes, two for each code.
std::string BlockLine(const uint16_t* codes, uint32_t count) {
    uint32_t hash = 2166136261u;
    for (uint32_t i = 0; i < count; ++i) {
        for (uint8_t byte : {static_cast<uint8_t>(codes[i]), static_cast<uint8_t>(codes[i] >> 8)}) {
            // FNV-1a takes the exclusive or first and multiplies second; the product is meant to
            // wrap at 32 bits.
            hash = (hash ^ byte) * 16777619u;
        }
    }
    char text[80];
    std::snprintf(text, sizeof text, "FT_Write block %u fnv1a 0x%08X -> 0 %u", count * 2, hash,
                  count * 2);
    return text;
}

TEST_F(DeviceOperationsTest, StartStopAndDoutFramesAreOneExchangeEach) {
    StartUnit();
    // Register 0 takes 1 to start and 2 to stop; register 0A takes the level of the digital
    // output.
    EXPECT_EQ(StartOutput(kSerial), LINK_OK);
    EXPECT_EQ(StopOutput(kSerial), LINK_OK);
    EXPECT_EQ(WriteDout(kSerial, true), LINK_OK);
    EXPECT_EQ(WriteDout(kSerial, false), LINK_OK);
    EXPECT_EQ(Writes(), (std::vector<std::string>{
                            "FT_Write D2 00 00 01 00 2D -> 0 6",
                            "FT_Write D2 00 00 02 00 2D -> 0 6",
                            "FT_Write D2 00 0A 01 00 2D -> 0 6",
                            "FT_Write D2 00 0A 00 00 2D -> 0 6",
                        }));
    // Four operations give four opens and four closes: no handle is kept from one call to the
    // next.
    EXPECT_EQ(LogOf("FT_OpenEx").size(), 4u);
    EXPECT_EQ(LogOf("FT_Close").size(), 4u);
}

TEST_F(DeviceOperationsTest, FullDownloadSendsTheFramesInOrder) {
    StartUnit();
    for (uint32_t i = 0; i < kMaxSamples; ++i) {
        // A sine of 10 V that uses the full output range, so that the blocks differ and a swapped
        // or repeated one would change a hash.
        samples_[i] = 10.0 * std::sin(i * 0.001);
    }
    const OutputSettings settings{0, 0, 0, 1};
    ASSERT_EQ(Download(settings, kMaxSamples, 1), LINK_OK);
    std::vector<std::string> calls;
    for (const auto& line : Log()) {
        // Cuts off the result after the arrow, so the list compares just the order and arguments
        // of the calls.
        calls.push_back(line.substr(0, line.find(" -> ")));
    }
    // The block goes out in equal writes, one after the other.
    const uint32_t chunkSamples = kDownloadChunkBytes / 2;
    std::vector<std::string> expected = {
        "FT_OpenEx serial MV720001",
        "FT_EE_Read version 5",
        "FT_ResetDevice",
        "FT_Purge 3",
        "FT_SetTimeouts 1000 3000",
        "FT_Write D2 00 09 00 00 2D", // data valid 0
        "FT_Read 6",
        "FT_Write D2 00 06 00 00 2D", // repeat 1
        "FT_Read 6",
        "FT_Write D2 00 07 00 00 2D", // computer start, continuous, rising
        "FT_Read 6",
        "FT_EE_UARead 52",
        "FT_Write D2 00 03 03 00 2D", // count high: 262143 >> 16
        "FT_Read 6",
        "FT_Write D2 00 02 FF FF 2D", // count low
        "FT_Read 6",
        "FT_Write D2 00 05 00 00 2D", // clock high: 100 ns
        "FT_Read 6",
        "FT_Write D2 00 04 00 00 2D", // clock low
        "FT_Read 6",
        "FT_Write D2 00 08 00 08 2D", // zero code 2048
        "FT_Read 6",
        "FT_Write D2 00 00 10 00 2D", // begin download
        "FT_Read 6",
    };
    std::vector<std::string> blocks;
    // The expected blocks come from the codes that the download left in codes_, so this loop has
    // to follow the download. No read is expected between blocks; the unit is asked once, after
    // the last one.
    for (uint32_t first = 0; first < kMaxSamples; first += chunkSamples) {
        blocks.push_back(BlockLine(codes_.data() + first, chunkSamples));
        expected.push_back(blocks.back().substr(0, blocks.back().find(" -> ")));
    }
    for (const char* call : {
             "FT_Write B4 00 01 00 00 4B", // the unit's acknowledgement
             "FT_Read 6",
             "FT_Write D2 00 09 01 00 2D", // data valid 1
             "FT_Read 6",
             "FT_Close",
         }) {
        expected.push_back(call);
    }
    EXPECT_EQ(calls, expected);
    const auto writes = Writes();
    // Nine register writes come before the first block. The full lines are compared here, so the
    // result and the byte count of each block are checked too, which the shortened list above
    // leaves out.
    EXPECT_EQ(std::vector<std::string>(writes.begin() + 9, writes.begin() + 9 + blocks.size()),
              blocks);
    // 0 V must give 2048, the same code that was sent to register 08 as the zero code.
    EXPECT_EQ(codes_[0], 2048);
    EXPECT_EQ(codes_[1571], 4095); // 10 sin(1.571) rounds to the top code
    const DeviceStatus status = Status();
    EXPECT_TRUE(status.waveformSet);
    EXPECT_FALSE(status.running);
}

TEST_F(DeviceOperationsTest, SettingsAndTimebaseReachTheirRegisters) {
    StartUnit();
    // Values outside the range are held at its ends, giving codes 0 and 4095, and NaN becomes the
    // zero code 2048 instead of an arbitrary number.
    samples_[0] = -12.0;
    samples_[1] = std::nan("");
    samples_[2] = 12.0;
    ASSERT_EQ(Download(OutputSettings{1, 1, 1, 256}, 3, 4194304), LINK_OK);
    const auto writes = Writes();
    // Nine register writes, one block, the acknowledgement request and the closing data-valid
    // write make twelve.
    ASSERT_EQ(writes.size(), 12u);
    EXPECT_EQ(writes[1], "FT_Write D2 00 06 FF 00 2D -> 0 6"); // repeat 256
    EXPECT_EQ(writes[2], "FT_Write D2 00 07 06 02 2D -> 0 6"); // mode 0x0206
    EXPECT_EQ(writes[3], "FT_Write D2 00 03 00 00 2D -> 0 6");
    // The count registers hold the number of samples less one: 3 samples are sent as 2.
    EXPECT_EQ(writes[4], "FT_Write D2 00 02 02 00 2D -> 0 6");
    // The clock registers also hold the value less one. 4194304 ticks become 4194303, or 0x3FFFFF,
    // split into 003F and FFFF.
    EXPECT_EQ(writes[5], "FT_Write D2 00 05 3F 00 2D -> 0 6"); // 4194303 >> 16
    EXPECT_EQ(writes[6], "FT_Write D2 00 04 FF FF 2D -> 0 6");
    EXPECT_EQ(writes[9], "FT_Write 00 00 00 08 FF 0F -> 0 6"); // codes 0, 2048, 4095

    OutputSettings back;
    // Drops the download's calls, so the two register reads are all that remains to compare.
    ClearLog();
    ASSERT_EQ(ReadOutputSettings(kSerial, back), LINK_OK);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"FT_Write B4 00 06 00 00 4B -> 0 6",
                                                  "FT_Write B4 00 07 00 00 4B -> 0 6"}));
    EXPECT_TRUE(SameOutputSettings(back, OutputSettings{1, 1, 1, 256}));
}

TEST_F(DeviceOperationsTest, ArgumentsOutOfRangeAreRefusedBeforeOpening) {
    StartUnit();
    const OutputSettings settings;
    EXPECT_EQ(Download(settings, 0, 1), LINK_INVALID_ARGUMENT);
    // One past either end of the range for the count, and below for the ticks, so a limit that is
    // off by one would show.
    EXPECT_EQ(Download(settings, kMaxSamples + 1, 1), LINK_INVALID_ARGUMENT);
    EXPECT_EQ(Download(settings, 10, 0), LINK_INVALID_ARGUMENT);
    EXPECT_EQ(Download(settings, 10, kMaxSamplingTicks + 1), LINK_INVALID_ARGUMENT);
    // Room for nine codes is too little for ten samples; taking the call would write past the
    // span.
    EXPECT_EQ(DownloadWaveform(kSerial, settings, samples_.data(), 10, 1,
                               std::span<uint16_t>(codes_.data(), 9)),
              LINK_INVALID_ARGUMENT);
    EXPECT_EQ(DownloadWaveform(kSerial, settings, nullptr, 10, 1, codes_), LINK_INVALID_ARGUMENT);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DeviceOperationsTest, WrongEndByteInAReplyFailsAndClosesTheUnit) {
    // The first two replies are good and the third has its last byte changed, so the failure falls
    // on the mode register.
    StartUnit("corrupt_reply = 5 0x2C after 2\n");
    EXPECT_EQ(Download(OutputSettings{}, 10, 1), LINK_IO_MISMATCH);
    EXPECT_EQ(LogOf("FT_Read").back(), "FT_Read 6 -> 0 6 D2 00 07 00 00 2C");
    EXPECT_EQ(Writes().size(), 3u); // nothing after the failing frame
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
}

TEST_F(DeviceOperationsTest, ReplyBytesTwoToFourAreNotCompared) {
    // Three faults at once change the register and value bytes of the replies. The unit still
    // counts as answering, as the end byte is intact.
    StartUnit("corrupt_reply = 2 0xEE\ncorrupt_reply = 3 0x55\ncorrupt_reply = 4 0xAA\n");
    EXPECT_EQ(StartOutput(kSerial), LINK_OK);
    EXPECT_EQ(LogOf("FT_Read").back(), "FT_Read 6 -> 0 6 D2 00 EE 55 AA 2D");
    // A download also reads the status register as its acknowledgement, and it passes with those
    // bytes changed.
    EXPECT_EQ(Download(OutputSettings{}, 10, 1), LINK_OK);
}

TEST_F(DeviceOperationsTest, BadChecksumStopsBeforeAnySampleOrTimebaseRegister) {
    StartUnit("bad_checksum = 1\n");
    EXPECT_EQ(Download(OutputSettings{}, 10, 1), LINK_CALIBRATION_INVALID);
    // The calibration is read after these three frames. By then the data-valid register is 0 and
    // the new settings are in the unit, so a failure here also costs the waveform that was there
    // before.
    EXPECT_EQ(Writes(), (std::vector<std::string>{
                            "FT_Write D2 00 09 00 00 2D -> 0 6",
                            "FT_Write D2 00 06 00 00 2D -> 0 6",
                            "FT_Write D2 00 07 00 00 2D -> 0 6",
                        }));
    EXPECT_EQ(codes_[0], 0xBEEF); // no sample converted
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
}

TEST_F(DeviceOperationsTest, ShortUserAreaStopsTheDownloadToo) {
    // Two bytes short of 52, which is exactly the checksum at the end of the record.
    StartUnit("user_area_size = 50\n");
    EXPECT_EQ(Download(OutputSettings{}, 10, 1), LINK_CALIBRATION_INVALID);
    EXPECT_EQ(Writes().size(), 3u);
}

TEST_F(DeviceOperationsTest, ProgressRisesToTheEndAndCanStopTheDownload) {
    StartUnit();
    std::vector<uint32_t> seen;
    // Returning true lets the download go on; returning false ends it with LINK_CANCELLED.
    const DownloadProgress record = [&seen](uint32_t percent) {
        seen.push_back(percent);
        return true;
    };
    ASSERT_EQ(DownloadWaveform(kSerial, OutputSettings{}, samples_.data(), kMaxSamples, 1, codes_,
                               record),
              LINK_OK);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0u);
    EXPECT_EQ(seen.back(), 100u);
    // The full download must have left a waveform, or the check at the end of this test would
    // prove nothing.
    ASSERT_TRUE(Status().waveformSet);

    // Giving up after the first piece of the block: nothing more is written and
    // the unit holds no waveform.
    ClearLog();
    // Asked before each frame after the first (two settings, six ahead of the block) and
    // before each piece of the block.
    int asked = 0;
    // Calls 1 and 2 come before the settings, 3 to 8 before the six frames ahead of the block, and
    // 9 before its first piece. Call 10 returns false, so exactly one piece goes out.
    const DownloadProgress stop = [&asked](uint32_t) { return ++asked <= 9; };
    EXPECT_EQ(
        DownloadWaveform(kSerial, OutputSettings{}, samples_.data(), kMaxSamples, 1, codes_, stop),
        LINK_CANCELLED);
    EXPECT_EQ(LogOf("FT_Write block").size(), 1u);
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
    EXPECT_FALSE(Status().waveformSet);
}

TEST_F(DeviceOperationsTest, InterruptedDownloadLeavesNoWaveformSet) {
    StartUnit();
    ASSERT_EQ(Download(OutputSettings{}, 100, 1), LINK_OK);
    ASSERT_TRUE(Status().waveformSet);
    // The block write comes back one byte short.
    Reconfigure("short_write_over = 6\n");
    EXPECT_EQ(Download(OutputSettings{}, 100, 1), LINK_IO_MISMATCH);
    // The repaired unit keeps its state, so the status shows what the broken-off download left in
    // it.
    Reconfigure("");
    EXPECT_FALSE(Status().waveformSet);
}

TEST_F(DeviceOperationsTest, UnitUnpluggedMidDownloadIsGoneAfterwards) {
    StartUnit("unplug_after = 5\n");
    EXPECT_EQ(Download(OutputSettings{}, 100, 1), 4u); // the library's I/O error
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
    DeviceStatus status;
    // Starts as true, so the check below proves that a failed open resets it.
    bool read = true;
    OutputSettings settings;
    EXPECT_EQ(ReadDeviceStatus(kSerial, status, read, settings), 2u); // not found
    EXPECT_FALSE(read);
}

TEST_F(DeviceOperationsTest, StatusReportsRunningDinDoutAndFirmware) {
    StartUnit("firmware = 3\ndin = 1\n");
    EXPECT_FALSE(Status().waveformSet);
    // The order matters: a waveform has to be in the unit before the output is started, or there
    // would be nothing to run.
    ASSERT_EQ(Download(OutputSettings{}, 10, 1), LINK_OK);
    ASSERT_EQ(StartOutput(kSerial), LINK_OK);
    ASSERT_EQ(WriteDout(kSerial, true), LINK_OK);
    ClearLog();
    DeviceStatus status = Status();
    // The status register is read first, ahead of the two settings registers.
    EXPECT_EQ(Writes().front(), "FT_Write B4 00 01 00 00 4B -> 0 6");
    EXPECT_TRUE(status.running);
    EXPECT_TRUE(status.waveformSet);
    EXPECT_TRUE(status.din);
    EXPECT_TRUE(status.dout);
    EXPECT_EQ(status.firmwareVersion, 3);
    ASSERT_EQ(StopOutput(kSerial), LINK_OK);
    EXPECT_FALSE(Status().running);
}

TEST_F(DeviceOperationsTest, CountedRepeatEndsByItself) {
    StartUnit();
    // 2 repetitions of 10 samples at 100 ns: over long before the next call.
    ASSERT_EQ(Download(OutputSettings{0, 1, 0, 2}, 10, 1), LINK_OK);
    ASSERT_EQ(StartOutput(kSerial), LINK_OK);
    EXPECT_FALSE(Status().running);
    // Continuous output keeps running.
    ASSERT_EQ(Download(OutputSettings{0, 0, 0, 2}, 10, 1), LINK_OK);
    ASSERT_EQ(StartOutput(kSerial), LINK_OK);
    EXPECT_TRUE(Status().running);
}

TEST_F(DeviceOperationsTest, AnExternalTriggerEdgeStartsTheOutputItIsSetFor) {
    // The trigger input's level is a line of the unit's configuration; the
    // unit sees it change at its next status read.
    struct Case {
        // Each row names the edge that arrives and the one that is set. Source 1 is the external
        // trigger and 0 the computer; edge 0 is rising and 1 falling.
        const char* what;
        uint8_t source;
        uint8_t edge;
        bool to;     // the level the input goes to from the other one
        bool starts; // whether that starts the output
    };
    const Case cases[] = {
        {"rising edge, rising set", 1, 0, true, true},
        {"falling edge, rising set", 1, 0, false, false},
        {"falling edge, falling set", 1, 1, false, true},
        {"rising edge, falling set", 1, 1, true, false},
        {"rising edge, computer start", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The input starts at the level opposite to the one it goes to, so the later change is a
        // real edge.
        const std::string from = c.to ? "trigger = 0\n" : "trigger = 1\n";
        const std::string to = c.to ? "trigger = 1\n" : "trigger = 0\n";
        StartUnit(from);
        // Without this read the unit would have no earlier level to compare the next one with.
        Status(); // the unit sees the input at its starting level
        ASSERT_EQ(Download(OutputSettings{c.source, 0, c.edge, 1}, 10, 1), LINK_OK);
        EXPECT_FALSE(Status().running);
        Reconfigure(to);
        EXPECT_EQ(Status().running, c.starts);
        EXPECT_EQ(Status().running, c.starts); // the level held is no new edge, nor a stop
        if (c.starts) {
            // Stopped by the computer, it waits for the next edge.
            ASSERT_EQ(StopOutput(kSerial), LINK_OK);
            Reconfigure(from);
            // Going back to the first level is the opposite edge, which must not start the output.
            EXPECT_FALSE(Status().running);
            Reconfigure(to);
            EXPECT_TRUE(Status().running);
            ASSERT_EQ(StopOutput(kSerial), LINK_OK);
        }
        // A load keeps a library that is already bound, so releasing it here lets the next row
        // bind afresh.
        UnloadD2xxLibrary();
    }
}

TEST_F(DeviceOperationsTest, StatusIsKeptWhenOnlyTheSettingsReadFails) {
    // Two replies arrive, the status and the repeat count, and the third, the mode, does not. The
    // call reports the failure, yet the status it already has stays usable and is marked as read.
    StartUnit("din = 1\nno_reply_after = 2\n");
    DeviceStatus status;
    bool read = false;
    OutputSettings settings;
    EXPECT_EQ(ReadDeviceStatus(kSerial, status, read, settings), LINK_IO_MISMATCH);
    EXPECT_TRUE(read);
    EXPECT_TRUE(status.din);
    EXPECT_EQ(Log().back(), "FT_Close -> 0");
}

TEST_F(DeviceOperationsTest, FailedSettingsReadSkipsTheSecondRead) {
    StartUnit("no_reply_after = 0\n");
    OutputSettings settings;
    EXPECT_EQ(ReadOutputSettings(kSerial, settings), LINK_IO_MISMATCH);
    // One write means that the mode register is not asked for once the repeat count has failed.
    EXPECT_EQ(Writes().size(), 1u);
    DeviceStatus status;
    // Here the status itself gets no answer, so the flag must change from true to false.
    bool read = true;
    EXPECT_EQ(ReadDeviceStatus(kSerial, status, read, settings), LINK_IO_MISMATCH);
    EXPECT_FALSE(read);
}

TEST_F(DeviceOperationsTest, NoUnitMeansEveryOperationFailsToOpen) {
    Start("");
    OutputSettings settings;
    EXPECT_NE(StartOutput(""), LINK_OK);
    EXPECT_NE(ReadOutputSettings("", settings), LINK_OK);
    EXPECT_NE(DownloadWaveform("", settings, samples_.data(), 10, 1, codes_), LINK_OK);
    // Nothing was opened, so there must be no close either.
    EXPECT_TRUE(LogOf("FT_Close").empty());
}

} // namespace
} // namespace mrv::test
