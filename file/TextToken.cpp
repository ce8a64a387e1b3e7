#include "file/TextDataParser.h"
#include "file/TextDataReader.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <new>
#include <string>

namespace mrv {

namespace textdata {

namespace {

// The C locale for the fallback: the program's own locale (set by the toolkit from the
// environment) may spell the decimal point differently.
locale_t CLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// text is NUL-terminated at end.
bool ConvertWithStrtod(const char* text, const char* end, double& value) {
    char* stop = nullptr;
    const locale_t c = CLocale();
    const double v = c != nullptr ? ::strtod_l(text, &stop, c) : std::strtod(text, &stop);
    if (stop != end || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

bool ConvertNumberToken(char* begin, char* end, bool hasD, double& value) {
    if (hasD) {
        for (char* p = begin; p != end; ++p) {
            if (*p == 'D' || *p == 'd') {
                *p = static_cast<char>(*p + ('E' - 'D'));
            }
        }
    }
    // from_chars takes no "+" sign, strtod takes one; a second sign is wrong for both.
    const char* digits = begin;
    if (digits != end && *digits == '+') {
        ++digits;
        if (digits != end && (*digits == '+' || *digits == '-')) {
            return false;
        }
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(digits, end, v);
    if (ec == std::errc()) {
        if (ptr != end || !std::isfinite(v)) {
            return false;
        }
        value = v;
        return true;
    }
    if (ec != std::errc::result_out_of_range) {
        return false;
    }
    // Out of range is overflow (invalid) or underflow, which strtod rounds to a subnormal or
    // zero (valid): let it decide, so the result is its result bit for bit.
    const char saved = *end;
    *end = '\0';
    const bool ok = ConvertWithStrtod(begin, end, value);
    *end = saved;
    return ok;
}

} // namespace textdata

bool ConvertTextToken(const char* begin, const char* end, double& value) {
    bool hasD = false;
    for (const char* p = begin; p != end; ++p) {
        const uint8_t c = textdata::ClassOf(*p);
        if ((c & textdata::kNumber) == 0) {
            return false;
        }
        hasD = hasD || (c & textdata::kExponentD) != 0;
    }
    // A private, writable copy with room for the terminator the fallback needs.
    char small[64];
    std::string large;
    const size_t length = static_cast<size_t>(end - begin);
    char* copy = small;
    if (length >= sizeof small) {
        try {
            large.assign(begin, end);
        } catch (const std::bad_alloc&) {
            return false;
        }
        copy = large.data();
    } else {
        std::copy(begin, end, small);
    }
    return textdata::ConvertNumberToken(copy, copy + length, hasD, value);
}

} // namespace mrv
