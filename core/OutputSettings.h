#pragma once
#include <cstdint>

namespace mrv {

inline constexpr uint8_t kTriggerSourceComputer = 0;
inline constexpr uint8_t kTriggerSourceExternal = 1;
inline constexpr uint8_t kOutputModeContinuous = 0;
inline constexpr uint8_t kOutputModeRepeat = 1;
inline constexpr uint8_t kTriggerEdgeRising = 0;
inline constexpr uint8_t kTriggerEdgeFalling = 1;
inline constexpr uint16_t kMinRepeatCount = 1;
inline constexpr uint16_t kMaxRepeatCount = 256;

// How the device plays the waveform. Packed so that the document holds it in
// the same 5 bytes the rest of the program exchanges; copy fields out rather
// than binding references to them (they are unaligned).
#pragma pack(push, 1)
struct OutputSettings {
    uint8_t triggerSource = kTriggerSourceComputer; // 0 computer, 1 external trigger
    uint8_t outputMode = kOutputModeContinuous;     // 0 continuous, 1 repeat
    uint8_t triggerEdge = kTriggerEdgeRising;       // 0 rising, 1 falling
    uint16_t repeatCount = kMinRepeatCount;         // 1 to 256
};
#pragma pack(pop)

static_assert(sizeof(OutputSettings) == 5);

inline constexpr OutputSettings InitialOutputSettings() {
    return OutputSettings{};
}

// A count the device defines: a file from elsewhere may hold 0 or 1000,
// which the repeat register would take as 65535 or 999 repeats.
inline constexpr uint16_t ClampRepeatCount(uint32_t count) {
    return count < kMinRepeatCount   ? kMinRepeatCount
           : count > kMaxRepeatCount ? kMaxRepeatCount
                                     : static_cast<uint16_t>(count);
}

inline constexpr bool SameOutputSettings(const OutputSettings& a, const OutputSettings& b) {
    return a.triggerSource == b.triggerSource && a.outputMode == b.outputMode &&
           a.triggerEdge == b.triggerEdge && a.repeatCount == b.repeatCount;
}

} // namespace mrv
