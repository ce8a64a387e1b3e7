/*
 * Turns settings text into UTF-8 line by line. Lines that are already valid UTF-8 are copied as
 * they are, the others are converted from code page 932, so a text mixing both encodings comes out
 * whole. The result tells whether a line needed converting.
 */
#include "app/LegacySettingsText.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace mrv {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range depends on the lead: E0 80 is refused as overlong because 80 is
        // below A0, and ED A0 as a surrogate because A0 is above 9F.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string FromCp932(std::string_view line) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter the line passes through unchanged rather than being lost.
        return std::string(line);
    }
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(line.data());
    size_t inLeft = line.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // iconv moves in and inLeft past what it converted, so a full buffer (E2BIG) just means
        // another round with the buffer emptied.
        const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            // Not code page 932 either (or cut short): mark it and go on.
            out += kReplacement;
            // iconv stops at the offending byte; stepping over it keeps the loop from running
            // forever.
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

bool RecodeLegacyLines(std::string_view text, std::string& out) {
    out.clear();
    bool changed = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The line keeps its line break, so joining the pieces restores the layout; a last line
        // without one ends at the text's end.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (IsValidUtf8(line)) {
            out += line;
        } else {
            out += FromCp932(line);
            changed = true;
        }
        start = end;
    }
    return changed;
}

} // namespace mrv
