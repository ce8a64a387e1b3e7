/*
 * Checks that the view state record of a waveform file survives decoding and encoding byte for
 * byte, and that its flags shrink to one byte in memory and grow back to 32 bits when stored.
 * RandomRecord builds its input from a seed, so a failing seed can be run again. The second test
 * overwrites chosen words of such a record and follows them through DecodeViewState and
 * EncodeViewState.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "file/HeaderCodec.h"
#include "file/ViewStateCodec.h"
#include "file/WaveformFileLayout.h"

namespace mrv {
namespace {

using namespace wavefile::view;

constexpr size_t kFlagOffsets[] = {kMarkSet,         kHistoryEmpty, kBackPossible,
                                   kForwardPossible, kOnEntry,      kZoomEnabled};

// A stored record with random integers and random 0/1 flags, as this program writes them.
std::array<uint8_t, wavefile::kViewStateSize> RandomRecord(uint32_t seed) {
    std::mt19937 rng(seed);
    std::array<uint8_t, wavefile::kViewStateSize> r{};
    for (size_t at = 0; at < r.size(); at += 4) {
        StoreU32(r.data() + at, static_cast<uint32_t>(rng()));
    }
    // Flags hold just 0 or 1 here, because decoding turns another nonzero value into 1 and the
    // bytes would then differ.
    for (const size_t at : kFlagOffsets) {
        StoreU32(r.data() + at, rng() & 1u);
    }
    StoreU32(r.data() + kReservedFlag, 0);
    return r;
}

TEST(ViewStateCodecTest, StoredBytesComeBackUnchanged) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const auto record = RandomRecord(seed);
        std::array<uint8_t, wavefile::kViewStateSize> again{};
        EncodeViewState(DecodeViewState(record.data()), again.data());
        ASSERT_EQ(again, record) << "seed " << seed;
    }
}

TEST(ViewStateCodecTest, FlagsNarrowToOneByteAndWidenAgain) {
    auto record = RandomRecord(7);
    StoreU32(record.data() + kMarkSet, 0x100); // only a high bit set
    StoreU32(record.data() + kOnEntry, 0);
    StoreU32(record.data() + kCursorColumn, static_cast<uint32_t>(-5));
    const ViewState s = DecodeViewState(record.data());
    // The low byte of 0x100 is 0, so a plain cast to one byte would lose the flag.
    EXPECT_EQ(s.timeMarkSet, 1);
    EXPECT_EQ(s.onEntry, 0);
    const int32_t column = s.cursorColumn;
    EXPECT_EQ(column, -5);
    std::array<uint8_t, wavefile::kViewStateSize> out{};
    EncodeViewState(s, out.data());
    EXPECT_EQ(LoadU32(out.data() + kMarkSet), 1u);
    const uint32_t history5 = s.history[5];
    EXPECT_EQ(LoadU32(out.data() + kHistory + 20), history5);
}

} // namespace
} // namespace mrv
