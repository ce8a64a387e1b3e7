#include "device/Calibration.h"
#include "device/DeviceOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace mrv::test {
namespace {

void PutU16(UserArea& a, size_t at, uint16_t v) {
    a[at] = static_cast<uint8_t>(v);
    a[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutDouble(UserArea& a, size_t at, double v) {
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
    for (size_t i = 0; i < 50; i += 2) {
        sum = static_cast<uint16_t>(sum + (a[i] | a[i + 1] << 8));
    }
    PutU16(a, 50, sum);
    return a;
}

const CalibrationLine kFullScale{4095.0 / 20.0, 2047.5}; // (-10 V, 0) to (+10 V, 4095)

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
    CalibrationLine a, b;
    EXPECT_EQ(ParseCalibration(Record(5.0, 0, 5.0, 4095), a, b), LINK_CALIBRATION_INVALID);
    EXPECT_EQ(ParseCalibration(Record(std::nan(""), 0, 10.0, 4095), a, b),
              LINK_CALIBRATION_INVALID);
    // Line B is not used, so a degenerate line B is tolerated.
    EXPECT_EQ(ParseCalibration(Record(-10.0, 0, 10.0, 4095, 1.0, 0, 1.0, 10), a, b), LINK_OK);
}

TEST(VoltsToCode, FullScaleLineRoundsHalvesUpAndClamps) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double volts;
        uint16_t code;
    } cases[] = {
        {0.0, 2048},         {10.0, 4095},  {-10.0, 0},  {12.0, 4095}, {-12.0, 0}, {inf, 4095},
        {-inf, 0},           {1e300, 4095}, {-1e300, 0}, {5.0, 3071}, // 3071.25 + 0.5 -> 3071
        {-5.0, 1024},                                                 // 1023.75 + 0.5 -> 1024
        {10.0 - 1e-9, 4095},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoltsToCode(c.volts, kFullScale), c.code) << c.volts;
    }
    EXPECT_EQ(ZeroCode(kFullScale), 2048);
}

TEST(VoltsToCode, HalfCodesGoUp) {
    const CalibrationLine identity{1.0, 0.0};
    EXPECT_EQ(VoltsToCode(1.5, identity), 2);
    EXPECT_EQ(VoltsToCode(1.49, identity), 1);
    EXPECT_EQ(VoltsToCode(-0.5, identity), 0);
    EXPECT_EQ(VoltsToCode(4095.4, identity), 4095);
    EXPECT_EQ(VoltsToCode(4096.0, identity), 4095); // never 4096
}

TEST(VoltsToCode, NaNSampleIsSentAsTheZeroCode) {
    EXPECT_EQ(VoltsToCode(std::nan(""), kFullScale), 2048);
    EXPECT_EQ(VoltsToCode(-std::nan(""), CalibrationLine{100.0, 1000.2}), 1000);
    // An infinite sample on a flat line gives no number either.
    EXPECT_EQ(VoltsToCode(std::numeric_limits<double>::infinity(), CalibrationLine{0.0, 7.0}), 0);
}

TEST(ZeroCode, IsTruncatedAndTakenTo16BitsWithoutClamping) {
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 2047.4}), 2047);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 70000.0}), 70000 - 65536);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, -3.0}), 65534); // -2.5 truncates to -2
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, std::nan("")}), 0);
    EXPECT_EQ(ZeroCode(CalibrationLine{1.0, 1e30}), 65535);
}

TEST(FindOutOfRangeSamples, CountsWhatWouldBeClampedAndNamesTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // -10 V is code 0 and +10 V code 4095; half a code is about 2.44 mV.
    const CalibrationLine fullScale{4095.0 / 20.0, 2047.5};
    const CalibrationLine inverted{-4095.0 / 20.0, 2047.5};
    struct Case {
        std::vector<double> samples;
        const CalibrationLine* line;
        uint32_t count;
        uint32_t firstIndex;
    };
    const Case cases[] = {
        {{0.0, 10.0, -10.0, 10.002, -10.002}, &fullScale, 0, 0},
        {{0.0, 10.003, 12.0, -13.7}, &fullScale, 3, 1},
        {{1.0, std::nan(""), inf, -inf}, &fullScale, 3, 1},
        {{0.0, 11.0, -11.0}, &inverted, 2, 1},
    };
    for (const Case& c : cases) {
        const OutOfRangeSamples found = FindOutOfRangeSamples(c.samples, *c.line);
        EXPECT_EQ(found.count, c.count) << c.samples[1];
        if (c.count > 0) {
            EXPECT_EQ(found.firstIndex, c.firstIndex) << c.samples[1];
        }
        EXPECT_DOUBLE_EQ(found.lowVolts, -10.0);
        EXPECT_DOUBLE_EQ(found.highVolts, 10.0);
    }
    // A flat line names no range and finds nothing.
    EXPECT_EQ(FindOutOfRangeSamples(std::vector<double>{20.0}, CalibrationLine{0.0, 5000.0}).count,
              0u);
}

TEST(ConvertSamples, FillsOnlyAsManyCodesAsSamples) {
    const double samples[] = {0.0, 10.0, -10.0, std::nan("")};
    uint16_t codes[6] = {9, 9, 9, 9, 9, 9};
    ConvertSamples(samples, kFullScale, codes);
    EXPECT_EQ((std::vector<uint16_t>(codes, codes + 6)),
              (std::vector<uint16_t>{2048, 4095, 0, 2048, 9, 9}));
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

    const OutputSettings back = DecodeSettings(0x00FF, 0x8206 | 0x0001);
    EXPECT_EQ(static_cast<int>(back.repeatCount), 256); // packed field: copied out
    EXPECT_EQ(back.triggerSource, 1);
    EXPECT_EQ(back.outputMode, 1);
    EXPECT_EQ(back.triggerEdge, 1);
    EXPECT_EQ(static_cast<int>(DecodeSettings(0xFFFF, 0).repeatCount), 0); // 16-bit wrap-around
}

} // namespace
} // namespace mrv::test
