#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/TimeValue.h"

namespace mrv {

// The remembered parameters of the eight editing dialogs. The waveform file
// stores this record byte for byte, so the blocks are packed with no gaps
// (64-bit fields are not aligned) and the layout is checked below. Copy
// fields out instead of binding references to them.
static_assert(std::endian::native == std::endian::little,
              "DialogSettings is stored verbatim and must be little-endian");

#pragma pack(push, 1)

struct SineSettings {
    TimeValue period;    // span length
    TimeValue cycle;     // t1
    TimeValue delay;     // t0
    TimeUnit periodUnit; // -1 until a unit is chosen
    TimeUnit cycleUnit;
    TimeUnit delayUnit;
    double startPhase; // degrees
    double amplitude;  // v1, volts
    double offset;     // v0, volts
    uint32_t repeatCount;
    int32_t mode; // 0 delay given, 1 start phase given
};

struct PulseSettings {
    TimeValue period;    // span length
    TimeValue startTime; // t0: where in the cycle the span starts
    TimeValue riseTime;  // t1: edge from v2 to v1
    TimeValue highTime;  // t2: held at v1
    TimeValue fallTime;  // t3: edge from v1 to v2
    TimeValue lowTime;   // t4: held at v2
    TimeUnit periodUnit;
    TimeUnit startTimeUnit;
    TimeUnit riseTimeUnit;
    TimeUnit highTimeUnit;
    TimeUnit fallTimeUnit;
    TimeUnit lowTimeUnit;
    double startLevel; // v0: start position as a voltage on the rising edge
    double highLevel;  // v1
    double lowLevel;   // v2
    uint32_t repeatCount;
    int32_t mode; // 0 start given as time, 1 as voltage
};

struct DcSettings {
    TimeValue period;
    TimeUnit periodUnit;
    double level; // v0, volts
};

struct RampSettings {
    TimeValue period;
    TimeUnit periodUnit;
    double initialValue; // v0, volts
    double finalValue;   // v1, volts
};

struct ExpSettings {
    TimeValue period;
    TimeValue timeConstant; // tau
    TimeUnit periodUnit;
    TimeUnit timeConstantUnit;
    double initialValue; // v0, volts
    double finalValue;   // v1, volts
};

struct NoiseSettings {
    TimeValue period;
    TimeUnit periodUnit;
    double sigma; // standard deviation, volts
};

struct ModifySettings {
    TimeValue period; // length of the modified span
    TimeUnit periodUnit;
    int32_t operation; // 0 amplify, 1 level shift, 2 DC removal, 3 upper, 4 lower limiter, -1 none
    double factor;     // amplification factor
    double shift;      // level shift, volts
    double upperLimit; // volts
    double lowerLimit; // volts
};

struct ExternalSettings {
    TimeValue externalInterval; // sampling interval of the external data
    TimeUnit externalIntervalUnit;
    double coefficient;    // amplitude coefficient
    double offset;         // volts
    int32_t interpolation; // 0 none, 1 linear
};

struct DialogSettings {
    SineSettings sine;
    PulseSettings pulse;
    DcSettings dc;
    RampSettings ramp;
    ExpSettings exp;
    NoiseSettings noise;
    ModifySettings modify;
    ExternalSettings external;
};

#pragma pack(pop)

static_assert(sizeof(SineSettings) == 68);
static_assert(sizeof(PulseSettings) == 104);
static_assert(sizeof(DcSettings) == 20);
static_assert(sizeof(RampSettings) == 28);
static_assert(sizeof(ExpSettings) == 40);
static_assert(sizeof(NoiseSettings) == 20);
static_assert(sizeof(ModifySettings) == 48);
static_assert(sizeof(ExternalSettings) == 32);
static_assert(sizeof(DialogSettings) == 360);

static_assert(offsetof(DialogSettings, sine) == 0x000);
static_assert(offsetof(DialogSettings, pulse) == 0x044);
static_assert(offsetof(DialogSettings, dc) == 0x0AC);
static_assert(offsetof(DialogSettings, ramp) == 0x0C0);
static_assert(offsetof(DialogSettings, exp) == 0x0DC);
static_assert(offsetof(DialogSettings, noise) == 0x104);
static_assert(offsetof(DialogSettings, modify) == 0x118);
static_assert(offsetof(DialogSettings, external) == 0x148);

// The values a new waveform (or a file of the predecessor model) starts with.
inline constexpr DialogSettings InitialDialogSettings() {
    DialogSettings d{};
    d.sine = SineSettings{0, 0, 0, kUnitNone, kUnitNone, kUnitNone, 0.0, 0.0, 0.0, 1, 0};
    d.pulse = PulseSettings{0,         0,         0,         0,         0,         0,
                            kUnitNone, kUnitNone, kUnitNone, kUnitNone, kUnitNone, kUnitNone,
                            0.0,       0.0,       0.0,       1,         0};
    d.dc = DcSettings{0, kUnitNone, 0.0};
    d.ramp = RampSettings{0, kUnitNone, 0.0, 0.0};
    d.exp = ExpSettings{0, 0, kUnitNone, kUnitNone, 0.0, 0.0};
    d.noise = NoiseSettings{0, kUnitNone, 0.0};
    d.modify = ModifySettings{0, kUnitNone, 0, 1.0, 0.0, 10.0, -5.0};
    d.external = ExternalSettings{0, kUnitNone, 1.0, 0.0, 0};
    return d;
}

} // namespace mrv
