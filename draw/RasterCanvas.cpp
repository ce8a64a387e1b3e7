/*
 * Draws into an in-memory array of colours, one per pixel, row after row, so that the result can
 * be counted or exported. Drawing is cut to drawable_, the surface narrowed by the current clip,
 * before the array is indexed, because Index checks nothing itself. Text is recorded in a list
 * instead, whatever the clip, and leaves the pixels unchanged. Counting and export also ignore the
 * clip and read the stored surface.
 */
#include "draw/RasterCanvas.h"

#include "draw/LinePixels.h"

#include <algorithm>

namespace mrv {

// Negative sizes become 0, which leaves the buffer empty. The initialisers depend on the
// declaration order of the members: the sizes first, then bounds_, then drawable_.
RasterCanvas::RasterCanvas(int32_t width, int32_t height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)), bounds_{0, 0, width_ - 1, height_ - 1}, drawable_(bounds_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

bool RasterCanvas::Visible(int32_t x, int32_t y) const {
    return drawable_.Contains(x, y);
}

void RasterCanvas::FillRect(const Rect& rect, Color color) {
    const Rect r = rect.Intersected(drawable_);
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(r.left, y)),
                    r.IsEmpty() ? 0 : r.Width(), color);
    }
}

void RasterCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
    if (x1 == x2 || y1 == y2) {
        FillRect(StraightLineRun(x1, y1, x2, y2), color);
        return;
    }
    // The clip is tested pixel by pixel, so the walk covers the whole line, including any stretch
    // outside the surface.
    ForEachLinePixel(x1, y1, x2, y2, [&](int32_t x, int32_t y) { SetPixel(x, y, color); });
}

void RasterCanvas::VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                                Color color) {
    // Entry i of both arrays belongs to column x + i. With x = -3 and no clip the loop starts at
    // column 0 and reads entry 3. A column whose top row lies below its bottom row draws nothing.
    const int32_t from = std::max(x, drawable_.left);
    const int32_t to = std::min(x + count - 1, drawable_.right);
    for (int32_t column = from; column <= to; ++column) {
        const int32_t i = column - x;
        const int32_t y1 = std::max(top[i], drawable_.top);
        const int32_t y2 = std::min(bottom[i], drawable_.bottom);
        for (int32_t y = y1; y <= y2; ++y) {
            pixels_[Index(column, y)] = color;
        }
    }
}

void RasterCanvas::SetPixel(int32_t x, int32_t y, Color color) {
    if (Visible(x, y)) {
        pixels_[Index(x, y)] = color;
    }
}

void RasterCanvas::Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) {
    texts_.push_back(TextCall{x, y, std::string(text), style});
}

void RasterCanvas::Blit(int32_t x, int32_t y, const Picture& picture) {
    // A picture with fewer pixels than its size calls for is dropped whole, as the copy below
    // would read past its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() <
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return;
    }
    // 64-bit: a picture placed near the coordinate limit must not wrap.
    const int64_t left = std::max<int64_t>(x, drawable_.left);
    const int64_t top = std::max<int64_t>(y, drawable_.top);
    const int64_t right = std::min<int64_t>(int64_t{x} + picture.width - 1, drawable_.right);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + picture.height - 1, drawable_.bottom);
    for (int64_t row = top; row <= bottom; ++row) {
        for (int64_t col = left; col <= right; ++col) {
            // Source positions count from the unclipped corner: with x = -2, surface column 0
            // takes the picture's column 2.
            pixels_[Index(static_cast<int32_t>(col), static_cast<int32_t>(row))] =
                picture.pixels[static_cast<std::size_t>(row - y) *
                                   static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(col - x)];
        }
    }
}

void RasterCanvas::SetClip(const std::optional<Rect>& clip) {
    // A new clip replaces the previous one instead of narrowing it further. Intersecting with
    // bounds_ keeps drawing inside the buffer.
    drawable_ = clip ? clip->Intersected(bounds_) : bounds_;
}

std::size_t RasterCanvas::CountPixels(Color color, const Rect& within) const {
    const Rect r = within.Intersected(bounds_);
    std::size_t count = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        for (int32_t x = r.left; x <= r.right; ++x) {
            count += pixels_[Index(x, y)] == color ? 1 : 0;
        }
    }
    return count;
}

std::size_t RasterCanvas::CountPixels(Color color) const {
    return static_cast<std::size_t>(std::count(pixels_.begin(), pixels_.end(), color));
}

std::string RasterCanvas::ToPpm() const {
    // 255 is the maximum channel value; three raw bytes per pixel follow the header, so the string
    // may contain zero bytes.
    std::string out = "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
    out.reserve(out.size() + pixels_.size() * 3);
    for (const Color& c : pixels_) {
        out.push_back(static_cast<char>(c.r));
        out.push_back(static_cast<char>(c.g));
        out.push_back(static_cast<char>(c.b));
    }
    return out;
}

} // namespace mrv
