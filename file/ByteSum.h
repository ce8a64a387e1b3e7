#pragma once
#include <cstddef>
#include <cstdint>

namespace mrv {

// Damage check of the waveform file's header and footer: the sum of the byte values, wrapping
// modulo 2^32.
uint32_t ByteSum(const uint8_t* data, size_t size);

} // namespace mrv
