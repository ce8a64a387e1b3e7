#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace mrv {

// The files a plot can be saved as beside the waveform file itself.
enum class FigureFormat { Png, Svg, Pdf };

// Sizes of a saved figure, in plot pixels: below the minimum the layout has
// no room for a plot; above the maximum an image is too big to be useful.
inline constexpr int32_t kFigureMinSize = 200;
inline constexpr int32_t kFigureMaxSize = 16384;
// The size the save dialog proposes: a full-HD slide.
inline constexpr int32_t kFigureProposedWidth = 1920;
inline constexpr int32_t kFigureProposedHeight = 1080;

// "png", "svg" or "pdf", any letter case.
bool FigureFormatFromName(std::string_view name, FigureFormat& format);
// The format a path's extension names (".png", ".SVG", ...).
bool FigureFormatFromPath(std::string_view path, FigureFormat& format);
// "png", "svg", "pdf".
const char* FigureFormatName(FigureFormat format);

// "WxH" with both in kFigureMinSize .. kFigureMaxSize; false leaves the
// outputs as they were.
bool ParseFigureSize(std::string_view text, int32_t& width, int32_t& height);
// Whether a width and height lie in the allowed range.
bool IsFigureSizeAllowed(int32_t width, int32_t height);

// A PNG picture's device pixel ratio: its pixels per plot pixel, so that a
// picture at 2 is drawn at twice the resolution rather than enlarged.
inline constexpr double kFigureMinRatio = 1.0;
inline constexpr double kFigureMaxRatio = 4.0;
// A decimal number such as "2" or "1.5" in kFigureMinRatio .. kFigureMaxRatio;
// false leaves ratio as it was.
bool ParseFigureRatio(std::string_view text, double& ratio);
// Whether a picture of width x height plot pixels at ratio stays within
// kFigureMaxSize pixels each way.
bool IsFigureRatioAllowed(int32_t width, int32_t height, double ratio);

} // namespace mrv
