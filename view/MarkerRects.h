#pragma once
#include <cstdint>

#include "view/PlotLayout.h"

namespace mrv {

// The marker pictures' rectangles for a marker at column x, in their strips.
inline Rect CursorMarkerRectAt(const PlotLayout& layout, int32_t x) {
    const int32_t half = kMarkerPictureSize / 2;
    return {x - half, layout.cursorStrip.top, x + half, layout.cursorStrip.bottom};
}

inline Rect TimeMarkMarkerRectAt(const PlotLayout& layout, int32_t x) {
    const int32_t half = kMarkerPictureSize / 2;
    return {x - half, layout.timeMarkStrip.top, x + half, layout.timeMarkStrip.bottom};
}

inline bool RectContains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

} // namespace mrv
