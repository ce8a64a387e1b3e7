#pragma once
#include "draw/Canvas.h"

namespace mrv {

// Colours shared by the shape dialogs' preview and the main plot.
inline constexpr Color kTraceColor{0, 0, 255};
inline constexpr Color kClipMarkerColor{255, 255, 0};
// A preview whose parameters have changed since it was computed.
inline constexpr Color kStaleTraceColor{200, 200, 255};
inline constexpr Color kStaleClipMarkerColor{255, 255, 200};
inline constexpr Color kSketchGuideColor{160, 160, 160};

} // namespace mrv
