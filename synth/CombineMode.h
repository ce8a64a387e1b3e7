#pragma once
#include <cstdint>

namespace mrv {

// How a generated span is merged into the waveform. Stored as a 32-bit value;
// values outside 0...3 are possible (they come from callers and files) and
// leave the waveform unchanged.
enum class CombineMode : int32_t {
    Replace = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
};

} // namespace mrv
