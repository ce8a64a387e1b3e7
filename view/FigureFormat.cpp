/*
 * Reads the format, size and pixel ratio of a saved figure from text and tests them against the
 * limits in the header. The parsers work in locals and write the outputs only once the whole text
 * has passed, so a caller's earlier values survive a failure. One table serves format names in
 * both directions, and the path lookup hands its extension on to the name lookup.
 */
#include "view/FigureFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace mrv {

namespace {

constexpr struct {
    FigureFormat format;
    const char* name;
} kFormats[] = {
    {FigureFormat::Png, "png"},
    {FigureFormat::Svg, "svg"},
    {FigureFormat::Pdf, "pdf"},
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A whole number of at most five digits (the largest allowed size has five).
bool ParseDimension(std::string_view text, int32_t& value) {
    // Five digits keep v at 99999 or less, so the int32_t arithmetic below cannot overflow.
    if (text.empty() || text.size() > 5) {
        return false;
    }
    int32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

} // namespace

bool FigureFormatFromName(std::string_view name, FigureFormat& format) {
    for (const auto& f : kFormats) {
        if (SameLetters(name, f.name)) {
            format = f.format;
            return true;
        }
    }
    return false;
}

bool FigureFormatFromPath(std::string_view path, FigureFormat& format) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: in "out.d/plot" the dot is at 3 and the
    // slash at 5, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return false;
    }
    return FigureFormatFromName(path.substr(dot + 1), format);
}

const char* FigureFormatName(FigureFormat format) {
    for (const auto& f : kFormats) {
        if (f.format == format) {
            return f.name;
        }
    }
    return "";
}

bool IsFigureSizeAllowed(int32_t width, int32_t height) {
    return width >= kFigureMinSize && width <= kFigureMaxSize && height >= kFigureMinSize &&
           height <= kFigureMaxSize;
}

bool ParseFigureSize(std::string_view text, int32_t& width, int32_t& height) {
    const size_t x = text.find('x');
    int32_t w = 0;
    int32_t h = 0;
    if (x == std::string_view::npos || !ParseDimension(text.substr(0, x), w) ||
        !ParseDimension(text.substr(x + 1), h) || !IsFigureSizeAllowed(w, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool ParseFigureRatio(std::string_view text, double& ratio) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The negated comparisons also turn down NaN, which from_chars can produce. Trailing text, as
    // in "1.5x", leaves stop short of end.
    if (text.empty() || error != std::errc() || stop != end || !(value >= kFigureMinRatio) ||
        !(value <= kFigureMaxRatio)) {
        return false;
    }
    ratio = value;
    return true;
}

bool IsFigureRatioAllowed(int32_t width, int32_t height, double ratio) {
    if (!(ratio >= kFigureMinRatio) || !(ratio <= kFigureMaxRatio)) {
        return false;
    }
    // Part of a pixel counts as a whole one: 8192 at ratio 2 gives 16384 and passes, 8193 gives
    // 16386 and fails.
    return std::ceil(width * ratio) <= kFigureMaxSize &&
           std::ceil(height * ratio) <= kFigureMaxSize;
}

} // namespace mrv
