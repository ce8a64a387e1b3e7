#include "device/DeviceOperations.h"
#include "output/OutputCheck.h"

#include "tests/device/SimFixture.h"

#include <cmath>
#include <cstdio>

namespace mrv::test {
namespace {

class OutputCheckDownloadTest : public SimFixture {};

// The bytes of codes as the unit receives them, little-endian, as the
// simulator logs a short write.
std::string CodeBytes(const std::vector<uint16_t>& codes) {
    std::string text;
    for (uint16_t code : codes) {
        char pair[8];
        std::snprintf(pair, sizeof pair, "%s%02X %02X", text.empty() ? "" : " ", code & 0xFF,
                      code >> 8);
        text += pair;
    }
    return text;
}

TEST_F(OutputCheckDownloadTest, CheckedCodesAreTheBytesTheUnitReceives) {
    // A unit whose line is neither nominal nor centred, so that a check on
    // the nominal line would give other codes.
    Start(Unit("MV720001", "line_a = -9.5 30 9.8 4070\n"));
    const std::vector<double> samples = {0.0, 9.7, -9.49, 12.0, -12.0, std::nan(""), 1.2345, 3.0};
    CalibrationLine line;
    ASSERT_EQ(ReadOutputCalibration("MV720001", line), LINK_OK);
    OutputCheckResult check;
    CheckOutput({samples, 1, {}, line, CalibrationSource::Unit}, check);

    ClearLog();
    std::vector<uint16_t> sent(kMaxSamples);
    ASSERT_EQ(DownloadWaveform("MV720001", OutputSettings{}, samples.data(),
                               static_cast<uint32_t>(samples.size()), 1, sent),
              LINK_OK);
    const std::string expected = "FT_Write " + CodeBytes(check.codes) + " -> 0 16";
    bool found = false;
    for (const std::string& write : LogOf("FT_Write ")) {
        found = found || write == expected;
    }
    EXPECT_TRUE(found) << expected;
    OutputCheckResult nominal;
    CheckOutput({samples, 1, {}, kNominalCalibrationLine, CalibrationSource::Nominal}, nominal);
    EXPECT_NE(nominal.codes, check.codes);
}

} // namespace
} // namespace mrv::test
