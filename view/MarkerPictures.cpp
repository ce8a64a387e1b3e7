/*
 * Builds the two marker pictures pixel by pixel on first use and hands out references to
 * function-local statics, so each is made once and the references stay good for later draws.
 */
#include "view/MarkerPictures.h"

#include "view/PlotLayout.h"

namespace mrv {

namespace {

Picture MakeMarker(Color fill) {
    constexpr int32_t n = kMarkerPictureSize;
    Picture p{n, n, std::vector<Color>(n * n, fill)};
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const bool edgeX = x == 0 || x == n - 1;
            const bool edgeY = y == 0 || y == n - 1;
            // Corners come first because they would also pass the edge test below.
            if (edgeX && edgeY) {
                p.pixels[y * n + x] = kMarkerCornerColor;
            } else if (edgeX || edgeY) {
                p.pixels[y * n + x] = kBlack;
            }
        }
    }
    return p;
}

} // namespace

const Picture& CursorMarkerPicture() {
    static const Picture picture = MakeMarker(kCursorColor);
    return picture;
}

const Picture& TimeMarkMarkerPicture() {
    static const Picture picture = MakeMarker(kTimeMarkColor);
    return picture;
}

} // namespace mrv
