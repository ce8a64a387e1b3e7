/*
 * Draws canvas calls through a QPainter as filled rectangles in plot pixels, leaving the scale to
 * the painter's transform. Shapes are cut to drawable_ in integer coordinates before they reach
 * the painter; text alone relies on a painter clip. Calls that produce many small rectangles
 * collect them in one path per colour and hand it to FillPath. The Device... calls take finer
 * coordinates and divide them by ratio_, or fall back to the plain calls at a ratio of 1.
 */
#include "gui/PainterCanvas.h"

#include "draw/DeviceScale.h"
#include "draw/LinePixels.h"
#include "gui/PlotFont.h"

#include <QPainterPath>

#include <map>
#include <tuple>

namespace mrv {

namespace {

QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

// Rect includes its right and bottom edges, so {3, 3, 3, 3} becomes a 1 by 1 rectangle at (3, 3).
QRectF ToQRect(const Rect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// Pixels filled one rectangle each would leave hairline seams between them
// in PDF and SVG viewers that smooth edges; one path per colour does not.
void FillPath(QPainter& painter, QPainterPath& path, Color color) {
    if (!path.isEmpty()) {
        // With the default odd-even rule, areas covered by two rectangles of the path would come
        // out as holes.
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path, ToQColor(color));
    }
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter, int32_t width, int32_t height, Color face)
    : painter_(painter), width_(width), height_(height),
      face_(face), drawable_{0, 0, width - 1, height - 1}, font_(PlotFont()) {
    // Fills must end exactly on pixel edges, and without a pen no outline widens them; Text sets a
    // pen only between save and restore.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(Qt::NoPen);
}

PainterCanvas::PainterCanvas(QPainter& painter, int32_t width, int32_t height, Color face,
                             double deviceRatio)
    : PainterCanvas(painter, width, height, face) {
    ratio_ = DeviceScale::Usable(deviceRatio);
}

// Works like VerticalRuns on a finer grid. At a ratio of 4, device column 8 with rows 4 to 11
// becomes a rectangle at (2, 1), 0.25 plot pixels wide and 2 high.
void PainterCanvas::DeviceVerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom,
                                       int32_t count, Color color) {
    if (ratio_ == 1.0) {
        VerticalRuns(x, top, bottom, count, color);
        return;
    }
    // Device pixels are 1 / ratio plot pixels; the clip is the plot's.
    const DeviceScale scale{ratio_};
    const Rect clip = scale.Cells(drawable_);
    QPainterPath path;
    for (int32_t i = 0; i < count; ++i) {
        const Rect r = Rect{x + i, top[i], x + i, bottom[i]}.Intersected(clip);
        if (!r.IsEmpty()) {
            path.addRect(
                QRectF(r.left / ratio_, r.top / ratio_, r.Width() / ratio_, r.Height() / ratio_));
        }
    }
    FillPath(painter_, path, color);
}

void PainterCanvas::DeviceFillRect(const Rect& rect, Color color) {
    if (ratio_ == 1.0) {
        FillRect(rect, color);
        return;
    }
    const Rect r = rect.Intersected(DeviceScale{ratio_}.Cells(drawable_));
    if (!r.IsEmpty()) {
        painter_.fillRect(
            QRectF(r.left / ratio_, r.top / ratio_, r.Width() / ratio_, r.Height() / ratio_),
            ToQColor(color));
    }
}

void PainterCanvas::FillRect(const Rect& rect, Color color) {
    const Rect r = rect.Intersected(drawable_);
    if (!r.IsEmpty()) {
        painter_.fillRect(ToQRect(r), ToQColor(color));
    }
}

void PainterCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
    // A line leaves out its end point, so one that ends where it starts has no pixels.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    if (x1 == x2 || y1 == y2) {
        FillRect(StraightLineRun(x1, y1, x2, y2), color);
        return;
    }
    QPainterPath path;
    // Slanted lines take their pixels from the stepping QtCanvas uses too, so they match the
    // screen; each pixel is tested against the clip by itself.
    ForEachLinePixel(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
        if (drawable_.Contains(x, y)) {
            path.addRect(x, y, 1, 1);
        }
    });
    FillPath(painter_, path, color);
}

void PainterCanvas::SetPixel(int32_t x, int32_t y, Color color) {
    FillRect({x, y, x, y}, color);
}

void PainterCanvas::VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom,
                                 int32_t count, Color color) {
    // All columns share one path, so adjacent runs merge without seams. A column that the clip
    // leaves empty adds nothing.
    QPainterPath path;
    for (int32_t i = 0; i < count; ++i) {
        const Rect r = Rect{x + i, top[i], x + i, bottom[i]}.Intersected(drawable_);
        if (!r.IsEmpty()) {
            path.addRect(ToQRect(r));
        }
    }
    FillPath(painter_, path, color);
}

void PainterCanvas::Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font_);
    const int width = metrics.horizontalAdvance(s);
    const PlotTextPlace place = PlacePlotText(metrics, width, x, y, style);
    // The background goes through FillRect, which clips it already, and must come before the
    // glyphs it lies under.
    if (style.background) {
        FillRect({place.left, place.top, place.left + width - 1, place.top + kFontCellHeight - 1},
                 *style.background);
    }
    // The clip, font and pen set for the text must not leak out: a pen left behind would
    // contradict the NoPen set in the constructor.
    painter_.save();
    painter_.setClipRect(ToQRect(drawable_));
    painter_.setFont(font_);
    painter_.setPen(ToQColor(style.color));
    painter_.drawText(QPoint(place.left, place.baseline), s);
    painter_.restore();
}

void PainterCanvas::Blit(int32_t x, int32_t y, const Picture& picture) {
    // The product is formed in size_t because two large int32_t sides could overflow; a picture
    // with too few pixels is not drawn at all.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() <
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        return;
    }
    // Pixels are grouped by colour so that each colour is filled as one path. The order of the
    // colours doesn't matter, since no two pixels of a picture overlap.
    std::map<std::tuple<uint8_t, uint8_t, uint8_t>, QPainterPath> byColour;
    for (int32_t row = 0; row < picture.height; ++row) {
        for (int32_t col = 0; col < picture.width; ++col) {
            // 64-bit sums keep a picture placed near the int32_t limit from wrapping round into
            // the visible area.
            const int64_t px = int64_t{x} + col;
            const int64_t py = int64_t{y} + row;
            if (px < drawable_.left || px > drawable_.right || py < drawable_.top ||
                py > drawable_.bottom) {
                continue;
            }
            const Color c = picture.pixels[static_cast<size_t>(row) * picture.width + col];
            byColour[{c.r, c.g, c.b}].addRect(static_cast<qreal>(px), static_cast<qreal>(py), 1, 1);
        }
    }
    for (auto& [rgb, path] : byColour) {
        FillPath(painter_, path, Color{std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb)});
    }
}

// Each call replaces the previous clip instead of narrowing it, and no value restores the whole
// surface. The painter itself is not touched; the drawing calls apply drawable_.
void PainterCanvas::SetClip(const std::optional<Rect>& clip) {
    const Rect bounds{0, 0, width_ - 1, height_ - 1};
    drawable_ = clip ? clip->Intersected(bounds) : bounds;
}

} // namespace mrv
