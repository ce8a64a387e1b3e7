#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mrv {

// Fixed-width text fields of the waveform file: space-padded, no terminator.

// Writes text into width bytes at out, cut or padded with spaces.
void PutTextField(uint8_t* out, size_t width, const std::string& text);

// Takes width bytes at in, ends the text at a zero byte, then strips leading and trailing
// blanks (space, tab, line feed, vertical tab, form feed, carriage return).
std::string GetTextField(const uint8_t* in, size_t width);

} // namespace mrv
