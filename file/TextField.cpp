/*
 * Writes text into fixed-width fields padded with spaces and reads it back stripped, so blanks at
 * either end of a text do not survive the round trip.
 */
#include "file/TextField.h"

#include <algorithm>
#include <cstring>

namespace mrv {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

void PutTextField(uint8_t* out, size_t width, const std::string& text) {
    const size_t n = std::min(width, text.size());
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', width - n);
}

std::string GetTextField(const uint8_t* in, size_t width) {
    const auto* begin = reinterpret_cast<const char*>(in);
    const char* end = std::find(begin, begin + width, '\0');
    while (begin != end && IsBlank(*begin)) {
        ++begin;
    }
    // A field of blanks only has begin at end by now and gives an empty string.
    while (end != begin && IsBlank(end[-1])) {
        --end;
    }
    return std::string(begin, end);
}

} // namespace mrv
