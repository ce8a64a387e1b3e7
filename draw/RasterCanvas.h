#pragma once
#include "draw/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mrv {

// A Text call as made; RasterCanvas records text instead of drawing glyphs.
struct TextCall {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    TextStyle style;
};

// An RGB pixel buffer with exact semantics, for tests and off-screen checks.
class RasterCanvas : public Canvas {
public:
    RasterCanvas(int32_t width, int32_t height, Color fill = kWhite);

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void FillRect(const Rect& rect, Color color) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) override;
    void SetPixel(int32_t x, int32_t y, Color color) override;
    void VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                      Color color) override;
    void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) override;
    void Blit(int32_t x, int32_t y, const Picture& picture) override;
    void SetClip(const std::optional<Rect>& clip) override;
    Color FaceColor() const override { return face_; }

    void SetFaceColor(Color face) { face_ = face; }
    // The colour at (x, y), which must lie on the surface.
    Color Pixel(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
    const std::vector<TextCall>& TextCalls() const { return texts_; }
    // How many pixels of the rectangle (clamped to the surface) have the colour.
    std::size_t CountPixels(Color color, const Rect& within) const;
    std::size_t CountPixels(Color color) const;
    // A binary PPM (P6) of the surface, for looking at a failing test.
    std::string ToPpm() const;

private:
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    bool Visible(int32_t x, int32_t y) const;

    int32_t width_;
    int32_t height_;
    Color face_ = kDefaultFaceColor;
    Rect bounds_;
    Rect drawable_; // bounds_ intersected with the clip
    std::vector<Color> pixels_;
    std::vector<TextCall> texts_;
};

} // namespace mrv
