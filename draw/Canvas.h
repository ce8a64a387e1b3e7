#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrv {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kGridGray{200, 200, 200};
// Stand-in for the platform's dialog face colour where no window system
// supplies one (tests, off-screen rendering).
inline constexpr Color kDefaultFaceColor{240, 240, 240};

// Every edge is inside the rectangle: a rectangle of one pixel has
// left == right and top == bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;

    constexpr int32_t Width() const { return right - left + 1; }
    constexpr int32_t Height() const { return bottom - top + 1; }
    constexpr bool IsEmpty() const { return right < left || bottom < top; }
    constexpr bool Contains(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    // Shrinks by n on every side (grows when n < 0).
    constexpr Rect Inset(int32_t n) const { return {left + n, top + n, right - n, bottom - n}; }
    // The pixels in both rectangles (empty when they do not meet).
    constexpr Rect Intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAlign { Left, Center, Right };
// Where the y of a Text call lies on the text's cell.
enum class TextVAlign { Bottom, Top };

// All text is drawn in the one plot font: 12 pixel cell, normal weight.
inline constexpr int32_t kFontCellHeight = 12;

struct TextStyle {
    TextAlign align = TextAlign::Left;
    TextVAlign vAlign = TextVAlign::Bottom;
    Color color = kBlack;
    // Filled behind the text's cell when set; transparent otherwise.
    std::optional<Color> background;
};

// A small picture (the plot's marker pictures), rows from the top.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color> pixels; // width * height, row-major
};

// The surface the engine paints on. Coordinates are pixels from the top-left
// corner; anything outside the surface or the clip rectangle is not drawn.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // Fills every pixel with left <= x <= right and top <= y <= bottom.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // A 1-pixel line from (x1, y1) up to but not including (x2, y2).
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) = 0;
    virtual void SetPixel(int32_t x, int32_t y, Color color) = 0;
    // UTF-8 text whose cell is anchored at (x, y) by the style's alignment.
    virtual void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) = 0;
    // Copies the picture with its top-left corner at (x, y).
    virtual void Blit(int32_t x, int32_t y, const Picture& picture) = 0;
    // Restricts all drawing to the rectangle; nullopt lifts the restriction.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;

    // Vertical runs in one colour: column x + i from row top[i] down to row
    // bottom[i] inclusive, for i < count (nothing where top[i] > bottom[i]),
    // clipped like Line. The same pixels as one Line per column; surfaces
    // that can reach their pixels do it without a call per column.
    virtual void VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                              Color color) {
        for (int32_t i = 0; i < count; ++i) {
            if (top[i] <= bottom[i]) {
                Line(x + i, top[i], x + i, bottom[i] + 1, color);
            }
        }
    }

    // Device pixels per logical pixel (see DeviceScale): 1 on every surface
    // whose pixels are the coordinates.
    virtual double DeviceRatio() const { return 1.0; }
    // VerticalRuns and FillRect in the surface's own pixels, for what is
    // computed at its resolution (the trace); the same calls at a ratio of 1.
    virtual void DeviceVerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom,
                                    int32_t count, Color color) {
        VerticalRuns(x, top, bottom, count, color);
    }
    virtual void DeviceFillRect(const Rect& rect, Color color) { FillRect(rect, color); }

    // The colour of dialog and panel backgrounds on this surface.
    virtual Color FaceColor() const { return kDefaultFaceColor; }

    // Fills outer except where it meets hole, in at most four rectangles:
    // for a background that something else covers, without writing the
    // covered pixels twice.
    void FillRectAround(const Rect& outer, const Rect& hole, Color color) {
        const Rect h = outer.Intersected(hole);
        if (h.IsEmpty()) {
            FillRect(outer, color);
            return;
        }
        FillRect({outer.left, outer.top, outer.right, h.top - 1}, color);
        FillRect({outer.left, h.bottom + 1, outer.right, outer.bottom}, color);
        FillRect({outer.left, h.top, h.left - 1, h.bottom}, color);
        FillRect({h.right + 1, h.top, outer.right, h.bottom}, color);
    }

    // The outline of a rectangle, its edges included.
    void FrameRect(const Rect& rect, Color color) {
        Line(rect.left, rect.top, rect.right + 1, rect.top, color);
        Line(rect.left, rect.bottom, rect.right + 1, rect.bottom, color);
        Line(rect.left, rect.top, rect.left, rect.bottom + 1, color);
        Line(rect.right, rect.top, rect.right, rect.bottom + 1, color);
    }
};

} // namespace mrv
