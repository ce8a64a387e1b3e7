#pragma once
#include "draw/Canvas.h"
#include "draw/SpanEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mrv {

// Arrow heads of a sketch line.
enum class ArrowStyle : int32_t {
    None = 0,
    UpAtStart = 1,
    DownAtEnd = 2,
    LeftAtStart = 3,
    RightAtEnd = 4,
    UpAndDown = 5,    // 1 and 2
    LeftAndRight = 6, // 3 and 4
};

struct SketchPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const SketchPoint&, const SketchPoint&) = default;
};

struct SketchLine {
    SketchPoint from; // pixels
    SketchPoint to;   // pixels, one beyond the last pixel drawn
    ArrowStyle style = ArrowStyle::None;
    Color color = kBlack;
};

struct SketchLabel {
    SketchPoint at; // pixels: the anchor of a bottom-aligned text
    std::string text;
    TextAlign align = TextAlign::Left;
    Color textColor = kBlack;
    // nullopt: the canvas's face colour.
    std::optional<Color> background;
};

// The small fixed drawing of a shape in a dialog, laid out in logical
// coordinates 0..1000 over its area.
class SketchCanvas {
public:
    static constexpr std::size_t kMaxLines = 50;
    static constexpr std::size_t kMaxLabels = 20;
    static constexpr int32_t kLogicalSize = 1000;

    // Clears lines, labels and curve.
    void SetArea(const Rect& area);
    const Rect& Area() const { return area_; }

    // A logical point as a pixel, clamped into the area.
    SketchPoint Map(int32_t x, int32_t y) const;

    // Return false when the list is full and the item was dropped.
    bool AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ArrowStyle style, Color color);
    // A sketch's lines, each as AddLine takes it; false when any was dropped.
    struct Line {
        int32_t x1, y1, x2, y2;
        ArrowStyle style;
        Color color;
    };
    bool AddLines(std::span<const Line> lines);
    bool AddLabel(int32_t x, int32_t y, std::string text, TextAlign align, Color textColor = kBlack,
                  std::optional<Color> background = std::nullopt);

    // The example curve: its samples reduced over the logical rectangle
    // (x1, y1)-(x2, y2), one pixel narrower on the left and on the right.
    void SetExampleCurve(const double* samples, uint32_t n, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2);

    // Lines in the order added, then labels, then the example curve.
    void Draw(Canvas& canvas) const;

    const std::vector<SketchLine>& Lines() const { return lines_; }
    const std::vector<SketchLabel>& Labels() const { return labels_; }
    const SpanEnvelope& Curve() const { return curve_; }

private:
    Rect area_{};
    std::vector<SketchLine> lines_;
    std::vector<SketchLabel> labels_;
    SpanEnvelope curve_;
};

} // namespace mrv
