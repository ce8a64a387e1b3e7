/*
 * Stores lines, labels and one curve as pixel positions and paints them on a canvas. Points arrive
 * in logical units and are mapped as they are added, against the area set at that moment. SetArea
 * therefore has to come first, and it drops the stored items because their pixels belong to the
 * old area. Draw changes nothing stored, so it can be repeated on several canvases.
 */
#include "draw/SketchCanvas.h"

#include "draw/Palette.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mrv {

namespace {

using Offsets = std::array<std::pair<int32_t, int32_t>, 8>;

// Eight pixels per head, relative to its tip. Heads at the end sit one pixel
// further out because the stored end point lies one beyond the drawn line.
constexpr Offsets kLeftHead{{{2, -1}, {2, 1}, {3, -1}, {3, 1}, {4, -2}, {4, 2}, {5, -2}, {5, 2}}};
// A line to the right whose last pixel is 100 is stored with end 101, so the nearest head pixels,
// at -3, fall on 98.
constexpr Offsets kRightHead{
    {{-3, -1}, {-3, 1}, {-4, -1}, {-4, 1}, {-5, -2}, {-5, 2}, {-6, -2}, {-6, 2}}};
constexpr Offsets kUpHead{{{-1, 2}, {1, 2}, {-1, 3}, {1, 3}, {-2, 4}, {2, 4}, {-2, 5}, {2, 5}}};
constexpr Offsets kDownHead{
    {{-1, -3}, {1, -3}, {-1, -4}, {1, -4}, {-2, -5}, {2, -5}, {-2, -6}, {2, -6}}};

void DrawHead(Canvas& canvas, SketchPoint tip, const Offsets& offsets, Color color) {
    for (const auto& [dx, dy] : offsets) {
        canvas.SetPixel(tip.x + dx, tip.y + dy, color);
    }
}

int32_t MapAxis(int32_t low, int32_t high, int32_t logical) {
    const double scale = static_cast<double>(high - low) / SketchCanvas::kLogicalSize;
    // The added 0.5 makes the truncating cast round to the nearest pixel: over 10..210, logical
    // 333 gives 66.6 + 0.5, cut to 67, hence pixel 77.
    const double offset = scale * logical + 0.5;
    // Logical values are small integers, so this stays far inside int32.
    const int32_t pixel = low + static_cast<int32_t>(offset);
    // std::clamp needs ordered bounds, and low may exceed high if the area is inverted.
    return std::clamp(pixel, std::min(low, high), std::max(low, high));
}

// An axis without movement stays put, so a horizontal line remains horizontal: (10, 50) to (90,
// 50) ends at (91, 50).
int32_t StepAway(int32_t from, int32_t to) {
    if (to > from) {
        return to + 1;
    }
    if (to < from) {
        return to - 1;
    }
    return to;
}

} // namespace

void SketchCanvas::SetArea(const Rect& area) {
    area_ = area;
    lines_.clear();
    labels_.clear();
    curve_.Clear();
}

SketchPoint SketchCanvas::Map(int32_t x, int32_t y) const {
    // Limiting the input before scaling keeps the integer cast in MapAxis in range for far-off
    // values; the result is clamped to the area in either case.
    return {MapAxis(area_.left, area_.right, std::clamp(x, -kLogicalSize, 2 * kLogicalSize)),
            MapAxis(area_.top, area_.bottom, std::clamp(y, -kLogicalSize, 2 * kLogicalSize))};
}

bool SketchCanvas::AddLines(std::span<const Line> lines) {
    bool all = true;
    for (const Line& line : lines) {
        // AddLine is the left operand so that it runs for each line, even after all has become
        // false.
        all = AddLine(line.x1, line.y1, line.x2, line.y2, line.style, line.color) && all;
    }
    return all;
}

bool SketchCanvas::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ArrowStyle style,
                           Color color) {
    if (lines_.size() >= kMaxLines) {
        return false;
    }
    const SketchPoint from = Map(x1, y1);
    SketchPoint to = Map(x2, y2);
    // Line() leaves out its end point; one step further draws the mapped end.
    to = {StepAway(from.x, to.x), StepAway(from.y, to.y)};
    lines_.push_back(SketchLine{from, to, style, color});
    return true;
}

bool SketchCanvas::AddLabel(int32_t x, int32_t y, std::string text, TextAlign align,
                            Color textColor, std::optional<Color> background) {
    if (labels_.size() >= kMaxLabels) {
        return false;
    }
    SketchPoint at = Map(x, y);
    // Bottom-aligned text half a cell lower is centred on the point.
    at.y += kFontCellHeight / 2;
    labels_.push_back(SketchLabel{at, std::move(text), align, textColor, background});
    return true;
}

void SketchCanvas::SetExampleCurve(const double* samples, uint32_t n, int32_t x1, int32_t y1,
                                   int32_t x2, int32_t y2) {
    const SketchPoint a = Map(x1, y1);
    const SketchPoint b = Map(x2, y2);
    // Mapped edges 100 and 200 give columns 101 to 199. Edges less than two pixels apart leave an
    // empty rectangle and so an empty curve.
    const Rect rect{a.x + 1, a.y, b.x - 1, b.y};
    curve_.Compute(samples, n, rect);
}

void SketchCanvas::Draw(Canvas& canvas) const {
    for (const SketchLine& line : lines_) {
        canvas.Line(line.from.x, line.from.y, line.to.x, line.to.y, line.color);
        const auto style = line.style;
        // Heads follow the stored direction: up and left ones sit at the start, down and right
        // ones at the end. They point outward only if the line was added from top to bottom or
        // from left to right.
        if (style == ArrowStyle::UpAtStart || style == ArrowStyle::UpAndDown) {
            DrawHead(canvas, line.from, kUpHead, line.color);
        }
        if (style == ArrowStyle::DownAtEnd || style == ArrowStyle::UpAndDown) {
            DrawHead(canvas, line.to, kDownHead, line.color);
        }
        if (style == ArrowStyle::LeftAtStart || style == ArrowStyle::LeftAndRight) {
            DrawHead(canvas, line.from, kLeftHead, line.color);
        }
        if (style == ArrowStyle::RightAtEnd || style == ArrowStyle::LeftAndRight) {
            DrawHead(canvas, line.to, kRightHead, line.color);
        }
    }
    for (const SketchLabel& label : labels_) {
        // The face colour is looked up at drawing time, so one sketch suits canvases with
        // different face colours.
        const TextStyle style{label.align, TextVAlign::Bottom, label.textColor,
                              label.background.value_or(canvas.FaceColor())};
        canvas.Text(label.at.x, label.at.y, label.text, style);
    }
    curve_.Draw(canvas, kTraceColor, kClipMarkerColor);
}

} // namespace mrv
