/*
 * Holds the settings records to fixed byte layouts and fixed initial contents. Field positions are
 * checked against a table of offsets, so a moved field is reported by name, and fresh records are
 * checked as raw memory, so a changed default is reported by byte position. The expected side is
 * written out by hand and takes nothing from the structs, which means a deliberate change to a
 * record has to be made here too. The tests share no state.
 */
#include "core/DialogSettings.h"
#include "core/OutputSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace mrv {
namespace {

// Offsets of every field from the start of the record, as the file footer
// stores it.
TEST(DialogSettings, EveryFieldSitsAtItsFileOffset) {
    struct Case {
        const char* name;
        size_t actual;
        size_t expected;
    };
// Adds the block's offset in the record to the field's offset in the block, and decltype finds the
// block's type from the member. For pulse.lowTime that is 0x044 + 0x028 = 0x06C.
#define AT(block, field)                                                                           \
    offsetof(DialogSettings, block) + offsetof(decltype(DialogSettings::block), field)
    // These offsets leave no room for padding: sine.delayUnit takes 4 bytes at 0x020 and the
    // 8-byte startPhase follows at once at 0x024, which is not a multiple of 8. Aligning it to 8
    // bytes would move it and every later field.
    const Case cases[] = {
        {"sine.period", AT(sine, period), 0x000},
        {"sine.cycle", AT(sine, cycle), 0x008},
        {"sine.delay", AT(sine, delay), 0x010},
        {"sine.periodUnit", AT(sine, periodUnit), 0x018},
        {"sine.cycleUnit", AT(sine, cycleUnit), 0x01C},
        {"sine.delayUnit", AT(sine, delayUnit), 0x020},
        {"sine.startPhase", AT(sine, startPhase), 0x024},
        {"sine.amplitude", AT(sine, amplitude), 0x02C},
        {"sine.offset", AT(sine, offset), 0x034},
        {"sine.repeatCount", AT(sine, repeatCount), 0x03C},
        {"sine.mode", AT(sine, mode), 0x040},
        {"pulse.period", AT(pulse, period), 0x044},
        {"pulse.lowTime", AT(pulse, lowTime), 0x06C},
        {"pulse.periodUnit", AT(pulse, periodUnit), 0x074},
        {"pulse.lowTimeUnit", AT(pulse, lowTimeUnit), 0x088},
        {"pulse.startLevel", AT(pulse, startLevel), 0x08C},
        {"pulse.highLevel", AT(pulse, highLevel), 0x094},
        {"pulse.lowLevel", AT(pulse, lowLevel), 0x09C},
        {"pulse.repeatCount", AT(pulse, repeatCount), 0x0A4},
        {"pulse.mode", AT(pulse, mode), 0x0A8},
        {"dc.period", AT(dc, period), 0x0AC},
        {"dc.periodUnit", AT(dc, periodUnit), 0x0B4},
        {"dc.level", AT(dc, level), 0x0B8},
        {"ramp.period", AT(ramp, period), 0x0C0},
        {"ramp.periodUnit", AT(ramp, periodUnit), 0x0C8},
        {"ramp.initialValue", AT(ramp, initialValue), 0x0CC},
        {"ramp.finalValue", AT(ramp, finalValue), 0x0D4},
        {"exp.period", AT(exp, period), 0x0DC},
        {"exp.timeConstant", AT(exp, timeConstant), 0x0E4},
        {"exp.periodUnit", AT(exp, periodUnit), 0x0EC},
        {"exp.timeConstantUnit", AT(exp, timeConstantUnit), 0x0F0},
        {"exp.initialValue", AT(exp, initialValue), 0x0F4},
        {"exp.finalValue", AT(exp, finalValue), 0x0FC},
        {"noise.period", AT(noise, period), 0x104},
        {"noise.periodUnit", AT(noise, periodUnit), 0x10C},
        {"noise.sigma", AT(noise, sigma), 0x110},
        {"modify.period", AT(modify, period), 0x118},
        {"modify.periodUnit", AT(modify, periodUnit), 0x120},
        {"modify.operation", AT(modify, operation), 0x124},
        {"modify.factor", AT(modify, factor), 0x128},
        {"modify.shift", AT(modify, shift), 0x130},
        {"modify.upperLimit", AT(modify, upperLimit), 0x138},
        {"modify.lowerLimit", AT(modify, lowerLimit), 0x140},
        {"external.externalInterval", AT(external, externalInterval), 0x148},
        {"external.externalIntervalUnit", AT(external, externalIntervalUnit), 0x150},
        {"external.coefficient", AT(external, coefficient), 0x154},
        {"external.offset", AT(external, offset), 0x15C},
        {"external.interpolation", AT(external, interpolation), 0x164},
    };
#undef AT
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Builds the expected initial record independently of the structs, one
// little-endian field at a time.
class Bytes {
public:
    Bytes& Time(int64_t v) { return Put(&v, 8); }
    Bytes& Word(int32_t v) { return Put(&v, 4); }
    Bytes& Real(double v) { return Put(&v, 8); }
    const std::vector<uint8_t>& data() const { return data_; }

private:
    // Appends the value's bytes as they lie in memory, so their order is the host's, just as in
    // the record they are compared with.
    Bytes& Put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        data_.insert(data_.end(), b, b + n);
        return *this;
    }
    std::vector<uint8_t> data_;
};

TEST(DialogSettings, InitialValuesByteForByte) {
    Bytes b;
    // Sine: three times, three units, three reals and two words make 24 + 12 + 24 + 8 = 68 bytes,
    // or 0x44, where the pulse block begins.
    b.Time(0).Time(0).Time(0).Word(-1).Word(-1).Word(-1).Real(0).Real(0).Real(0).Word(1).Word(0);
    // The running totals catch a value left out of the hand-written sequence near the block where
    // it happened, before it can shift every later byte.
    ASSERT_EQ(b.data().size(), 68u);
    b.Time(0).Time(0).Time(0).Time(0).Time(0).Time(0);
    b.Word(-1).Word(-1).Word(-1).Word(-1).Word(-1).Word(-1);
    b.Real(0).Real(0).Real(0).Word(1).Word(0);
    // Pulse adds 48 + 24 + 24 + 8 = 104 bytes, and 68 + 104 = 172 is 0x0AC, the offset of
    // dc.period.
    ASSERT_EQ(b.data().size(), 172u);
    b.Time(0).Word(-1).Real(0);                                           // DC
    b.Time(0).Word(-1).Real(0).Real(0);                                   // ramp
    b.Time(0).Time(0).Word(-1).Word(-1).Real(0).Real(0);                  // exponential
    b.Time(0).Word(-1).Real(0);                                           // noise
    // The four reals stand for factor, shift, upperLimit and lowerLimit in that order, and their
    // different values make a swap visible.
    b.Time(0).Word(-1).Word(0).Real(1.0).Real(0.0).Real(10.0).Real(-5.0); // modify
    ASSERT_EQ(b.data().size(), 328u);
    b.Time(0).Word(-1).Real(1.0).Real(0.0).Word(0); // external
    ASSERT_EQ(b.data().size(), 360u);

    const DialogSettings initial = InitialDialogSettings();
    std::vector<uint8_t> actual(sizeof initial);
    std::memcpy(actual.data(), &initial, sizeof initial);
    // Comparing bytes also tells 0.0 from -0.0, which are equal as doubles.
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], b.data()[i]) << "byte 0x" << std::hex << i;
}

TEST(OutputSettings, PackedInFiveBytesWithInitialValue) {
    const OutputSettings s = InitialOutputSettings();
    uint8_t bytes[5];
    std::memcpy(bytes, &s, sizeof bytes);
    // The single 1 stands at index 3, where repeatCount begins.
    const uint8_t expected[5] = {0, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, 5), 0);
    EXPECT_EQ(offsetof(OutputSettings, repeatCount), 3u);
}

} // namespace
} // namespace mrv
