/*
 * Checks how a 52-byte calibration record becomes two lines from volts to code, and how status,
 * repeat and mode words unpack into their fields. Record builds a record whose checksum matches,
 * so a test changes just the part it is about before ParseCalibration sees it. The offsets written
 * here and those the parser reads must agree, with 16-bit words stored low byte first.
 */
#include "device/Calibration.h"
#include "device/DeviceOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace mrv::test {
namespace {

void PutU16(UserArea& a, size_t at, uint16_t v) {
    a[at] = static_cast<uint8_t>(v);
    a[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutDouble(UserArea& a, size_t at, double v) {
    // Offsets such as 14 and 22 are not multiples of 8, so the bytes are copied rather than stored
    // through a double pointer.
    std::memcpy(a.data() + at, &v, 8);
}

// A record with line A through (va1, ca1), (va2, ca2), line B likewise.
UserArea Record(double va1, uint16_t ca1, double va2, uint16_t ca2, double vb1 = -5.0,
                uint16_t cb1 = 100, double vb2 = 5.0, uint16_t cb2 = 3900) {
    UserArea a{};
    std::memcpy(a.data(), "CAL-RECORD", 10);
    PutU16(a, 10, cb1);
    PutU16(a, 12, cb2);
    PutDouble(a, 14, vb1);
    PutDouble(a, 22, vb2);
    PutU16(a, 30, ca1);
    PutU16(a, 32, ca2);
    PutDouble(a, 34, va1);
    PutDouble(a, 42, va2);
    uint16_t sum = 0;
    // Adds the 25 words in bytes 0 to 49 modulo 65536. It has to run after the other fields are in
    // place; the sum itself goes into bytes 50 and 51.
    for (size_t i = 0; i < 50; i += 2) {
        sum = static_cast<uint16_t>(sum + (a[i] | a[i + 1] << 8));
    }
    PutU16(a, 50, sum);
    return a;
}

// Line A goes from code 0 at -10 V to 4095 at 10 V: 4095 / 20 = 204.75 per volt and 2047.5 at 0 V.
// Line B takes the defaults of Record: 3800 / 10 = 380 and 2000.
TEST(CalibrationRecord, DerivesBothLinesFromUnalignedDoubles) {
    CalibrationLine a, b;
    ASSERT_EQ(ParseCalibration(Record(-10.0, 0, 10.0, 4095), a, b), LINK_OK);
    EXPECT_DOUBLE_EQ(a.slope, 204.75);
    EXPECT_DOUBLE_EQ(a.intercept, 2047.5);
    EXPECT_DOUBLE_EQ(b.slope, 380.0);
    EXPECT_DOUBLE_EQ(b.intercept, 2000.0);
}

TEST(CalibrationRecord, ChecksumOffByOneIsInvalid) {
    for (int delta : {1, -1}) {
        UserArea area = Record(-10.0, 0, 10.0, 4095);
        const uint16_t sum = static_cast<uint16_t>(area[50] | area[51] << 8);
        PutU16(area, 50, static_cast<uint16_t>(sum + delta));
        CalibrationLine a{1, 2}, b{3, 4};
        EXPECT_EQ(ParseCalibration(area, a, b), LINK_CALIBRATION_INVALID);
        EXPECT_EQ(a.slope, 1); // outputs untouched
    }
}

TEST(CalibrationRecord, ChecksumWrapsAt16Bits) {
    // Codes near 65535 make the word sum overflow many times over.
    CalibrationLine a, b;
    EXPECT_EQ(ParseCalibration(Record(-10.0, 65535, 10.0, 65534, -1, 65535, 1, 65535), a, b),
              LINK_OK);
}

TEST(CalibrationRecord, LineAWithoutTwoDistinctVoltagesIsInvalid) {
    // Equal voltages would make the slope a division by zero. NaN compares unequal even to itself,
    // so a plain equality test would not catch it.
    CalibrationLine a, b;
    EXPECT_EQ(ParseCalibration(Record(5.0, 0, 5.0, 4095), a, b), LINK_CALIBRATION_INVALID);
    EXPECT_EQ(ParseCalibration(Record(std::nan(""), 0, 10.0, 4095), a, b),
              LINK_CALIBRATION_INVALID);
    // Line B is not used, so a degenerate line B is tolerated.
    EXPECT_EQ(ParseCalibration(Record(-10.0, 0, 10.0, 4095, 1.0, 0, 1.0, 10), a, b), LINK_OK);
}

TEST(StatusAndMode, DecodeTheDocumentedExamples) {
    const DeviceStatus s = DecodeStatus(0x3221); // bits 0, 5, 9 and version 3
    EXPECT_TRUE(s.running);
    EXPECT_TRUE(s.waveformSet);
    EXPECT_TRUE(s.dout);
    EXPECT_FALSE(s.din);
    EXPECT_EQ(s.firmwareVersion, 3);
    const DeviceStatus din = DecodeStatus(0xF100);
    EXPECT_TRUE(din.din);
    EXPECT_FALSE(din.running || din.waveformSet || din.dout);
    EXPECT_EQ(din.firmwareVersion, 15);

    EXPECT_EQ(EncodeModeBits(OutputSettings{1, 1, 1, 256}), 0x0206);
    EXPECT_EQ(EncodeModeBits(OutputSettings{0, 0, 0, 1}), 0);
    EXPECT_EQ(EncodeModeBits(OutputSettings{7, 0, 0, 1}), 0x0002); // any non-zero flag

    // The repeat register holds the count less one, so 0x00FF reads back as 256. Bits 15 and 0 of
    // the mode word are set as well and must leave the three decoded fields alone.
    const OutputSettings back = DecodeSettings(0x00FF, 0x8206 | 0x0001);
    EXPECT_EQ(static_cast<int>(back.repeatCount), 256); // packed field: copied out
    EXPECT_EQ(back.triggerSource, 1);
    EXPECT_EQ(back.outputMode, 1);
    EXPECT_EQ(back.triggerEdge, 1);
    EXPECT_EQ(static_cast<int>(DecodeSettings(0xFFFF, 0).repeatCount), 0); // 16-bit wrap-around
}

} // namespace
} // namespace mrv::test
