#pragma once
#include "draw/Canvas.h"

namespace mrv {

inline constexpr Color kCursorColor{255, 0, 0};
inline constexpr Color kTimeMarkColor{0, 255, 0};
inline constexpr Color kMarkerCornerColor{128, 128, 128};

// The 11 x 11 marker pictures above the plot: a square of the marker's colour
// with a black border and its corner pixels cut off in mid-grey.
const Picture& CursorMarkerPicture();
const Picture& TimeMarkMarkerPicture();

} // namespace mrv
