#include "file/TextDataParser.h"
#include "file/TextDataReader.h"

#include <algorithm>
#include <cfloat>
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

// Clinger's fast path: a number of at most 19 digits whose integer value m is exact in a
// double (m <= 2^53) and whose power of ten p is exact too (|p| <= 22) converts with one
// correctly rounded multiplication or division, m × 10^p, which is exactly what strtod gives.
// Reads the number that starts [begin, end) and returns where it stops, or nullptr when it is
// none of these; anything else, invalid tokens included, is left to the general path.
const char* ConvertShortPrefix(const char* p, const char* end, double& value) {
#if FLT_EVAL_METHOD == 0
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr uint64_t kExact = uint64_t{1} << 53;
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    uint64_t m = 0; // wraps harmlessly past 19 digits, which are refused below
    int digits = 0;
    while (p != end && digit(*p) < 10) {
        m = m * 10 + digit(*p++);
        ++digits;
    }
    int fraction = 0;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && digit(*p) < 10) {
            m = m * 10 + digit(*p++);
            ++fraction;
        }
    }
    digits += fraction;
    if (digits == 0 || digits > 19 || m > kExact) {
        return nullptr;
    }
    int exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        const char* first = p;
        while (p != end && digit(*p) < 10 && p - first < 4) {
            exponent = exponent * 10 + static_cast<int>(digit(*p++));
        }
        if (p == first) {
            return nullptr;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    const int scale = exponent - fraction;
    if (scale < -22 || scale > 22) {
        return nullptr;
    }
    const double v = scale < 0 ? static_cast<double>(m) / kPow10[-scale]
                               : static_cast<double>(m) * kPow10[scale];
    value = negative ? -v : v;
    return p;
#else
    // Without strict double evaluation the single rounding is not guaranteed.
    (void)p;
    (void)end;
    (void)value;
    return nullptr;
#endif
}

namespace {

bool ConvertShort(const char* begin, const char* end, double& value) {
    double v = 0.0;
    if (ConvertShortPrefix(begin, end, v) != end) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

bool ConvertAnyToken(char* begin, char* end, double& value) {
    // The short form takes number characters only, so it needs no scan of its own.
    if (ConvertShort(begin, end, value)) {
        return true;
    }
    for (const char* p = begin; p != end; ++p) {
        if ((ClassOf(*p) & kNumber) == 0) {
            return false;
        }
    }
    return ConvertNumberToken(begin, end, value);
}

namespace {

// ConvertNumberToken for a token the short form did not take.
bool ConvertLong(char* begin, char* end, double& value) {
    for (char* p = begin; p != end; ++p) {
        if (*p == 'D' || *p == 'd') {
            *p = static_cast<char>(*p + ('E' - 'D'));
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

} // namespace

bool ConvertNumberToken(char* begin, char* end, double& value) {
    return ConvertShort(begin, end, value) || ConvertLong(begin, end, value);
}

char* ConvertFirstToken(char* begin, char* end, double& value) {
    if (const char* stop = ConvertShortPrefix(begin, end, value);
        stop != nullptr && (stop == end || (ClassOf(*stop) & kNumber) == 0)) {
        return begin + (stop - begin);
    }
    char* stop = begin;
    while (stop != end && (ClassOf(*stop) & kNumber) != 0) {
        ++stop;
    }
    if (std::any_of(begin, stop, [](char c) { return c == 'D' || c == 'd'; })) {
        return nullptr;
    }
    return ConvertLong(begin, stop, value) ? stop : nullptr;
}

} // namespace textdata

bool ConvertTextToken(const char* begin, const char* end, double& value) {
    for (const char* p = begin; p != end; ++p) {
        if ((textdata::ClassOf(*p) & textdata::kNumber) == 0) {
            return false;
        }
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
    return textdata::ConvertNumberToken(copy, copy + length, value);
}

} // namespace mrv
