#include "gui/QtCanvas.h"

#include "draw/LinePixels.h"
#include "gui/PlotFont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cstring>
#include <vector>

namespace mrv {

namespace {

QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

QRgb Word(Color c) {
    return qRgb(c.r, c.g, c.b);
}

// std::fill_n stores one word at a time at -O2; a 16-byte block a store
// fills a full-size plot several times faster.
void FillWords(QRgb* p, int32_t count, QRgb word) {
    const QRgb block[4] = {word, word, word, word};
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(p + i, block, sizeof block);
        std::memcpy(p + i + 4, block, sizeof block);
    }
    for (; i < count; ++i) {
        p[i] = word;
    }
}

uchar* DirectBits(QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image.bits(); // detaches a shared image before painting starts
    default:
        return nullptr;
    }
}

DeviceScale ScaleOf(const QImage& image) {
    return DeviceScale{DeviceScale::Usable(image.devicePixelRatio())};
}

// Logical size of an image: its pixels at a ratio of 1.
int32_t LogicalSize(const QImage& image, int32_t devicePixels) {
    const DeviceScale scale = ScaleOf(image);
    return scale.IsIdentity() ? devicePixels : scale.LogicalSize(devicePixels);
}

// The advance of text in font. Measuring shapes the text, which costs as
// much as drawing it, and the plot measures the same few labels on every
// redraw; the advance depends on nothing else, so it is kept.
int TextWidth(const QFont& font, const QString& text) {
    thread_local QFont widthsFont;
    thread_local QHash<QString, int> widths;
    if (!(font == widthsFont) || widths.size() >= 1024) {
        widths.clear();
        widthsFont = font;
    }
    const auto found = widths.constFind(text);
    if (found != widths.constEnd()) {
        return *found;
    }
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

// Tiles of VerticalRuns: columns whose pixels share a 64-byte cache line,
// and rows few enough that their lines stay cached from one column to the
// next even when the image's stride puts them all in the same few sets.
constexpr int32_t kTileColumns = 16;
constexpr int32_t kTileRows = 32;

} // namespace

Color SystemFaceColor() {
    const QColor c = QGuiApplication::palette().color(QPalette::Window);
    return Color{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                 static_cast<uint8_t>(c.blue())};
}

QImage NewBackBuffer(int width, int height, Color fill) {
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    return image;
}

QImage NewBackBuffer(int width, int height, Color fill, double ratio) {
    const DeviceScale scale{DeviceScale::Usable(ratio)};
    if (scale.IsIdentity()) {
        return NewBackBuffer(width, height, fill);
    }
    QImage image = NewBackBuffer(scale.Size(qMax(width, 1)), scale.Size(qMax(height, 1)), fill);
    image.setDevicePixelRatio(scale.ratio);
    return image;
}

QtCanvas::QtCanvas(QImage& image) : QtCanvas(image, SystemFaceColor()) {}

QtCanvas::QtCanvas(QImage& image, Color face)
    : width_(LogicalSize(image, image.width())), height_(LogicalSize(image, image.height())),
      face_(face), bits_(DirectBits(image)), stride_(image.bytesPerLine()),
      scale_(bits_ != nullptr ? ScaleOf(image) : DeviceScale{}), drawable_{0, 0, width_ - 1,
                                                                           height_ - 1},
      deviceBounds_{0, 0, image.width() - 1, image.height() - 1}, deviceDrawable_(deviceBounds_),
      painter_(&image), font_(PlotFont()) {
    // Pixel-exact drawing: no smoothing of lines and fills.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(font_);
}

QtCanvas::~QtCanvas() {
    End();
}

void QtCanvas::End() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

void QtCanvas::UsePen(Color color) {
    // Envelope drawing sets the same pen for thousands of columns in a row.
    if (penColor_ == color) {
        return;
    }
    penColor_ = color;
    QPen pen(ToQColor(color));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

void QtCanvas::FillRect(const Rect& rect, Color color) {
    if (!painter_.isActive() || rect.IsEmpty()) {
        return;
    }
    if (bits_ != nullptr) {
        Fill(scale_.IsIdentity() ? rect : ClippedCells(rect), Word(color));
        return;
    }
    // Clipped first: the width of a rectangle reaching past the coordinate
    // range does not fit in an int.
    const Rect r = rect.Intersected(drawable_);
    if (!r.IsEmpty()) {
        painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
    }
}

Rect QtCanvas::ClippedCells(const Rect& rect) const {
    return scale_.Cells(rect.Intersected(drawable_));
}

void QtCanvas::Fill(const Rect& rect, QRgb word) {
    const Rect r = rect.Intersected(deviceDrawable_);
    if (r.IsEmpty()) {
        return;
    }
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        FillWords(Row(y) + r.left, r.Width(), word);
    }
}

void QtCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
    if (!painter_.isActive() || (x1 == x2 && y1 == y2)) {
        return;
    }
    if (bits_ != nullptr && !scale_.IsIdentity()) {
        ScaledLine(x1, y1, x2, y2, Word(color));
        return;
    }
    if (bits_ != nullptr) {
        const QRgb word = Word(color);
        if (x1 == x2 || y1 == y2) {
            Fill(StraightLineRun(x1, y1, x2, y2), word);
            return;
        }
        ForEachLinePixel(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
            if (drawable_.Contains(x, y)) {
                Row(y)[x] = word;
            }
        });
        return;
    }
    UsePen(color);
    if (x1 == x2 || y1 == y2) {
        // Qt includes the end point of an aliased line; stop one short of it.
        const int32_t lastX = x2 - (x2 > x1) + (x2 < x1);
        const int32_t lastY = y2 - (y2 > y1) + (y2 < y1);
        painter_.drawLine(QPoint(x1, y1), QPoint(lastX, lastY));
        return;
    }
    // Slanted lines: Qt's stepping differs from ours at ties, so plot the
    // same pixels every canvas plots.
    std::vector<QPoint> points;
    ForEachLinePixel(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
        if (x >= -1 && y >= -1 && x <= width_ && y <= height_) {
            points.emplace_back(x, y);
        }
    });
    painter_.drawPoints(points.data(), static_cast<int>(points.size()));
}

void QtCanvas::ScaledLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb word) {
    if (x1 == x2 || y1 == y2) {
        const Rect run = StraightLineRun(x1, y1, x2, y2).Intersected(drawable_);
        Fill(scale_.LineCells(run, y1 == y2), word);
        return;
    }
    // Stepped at the device's resolution, so a slanted line is as fine as
    // the straight ones, with a pen of the same width.
    const int32_t w = scale_.LineWidth();
    const Rect& d = deviceDrawable_;
    ForEachLinePixel(scale_.Edge(x1), scale_.Edge(y1), scale_.Edge(x2), scale_.Edge(y2),
                     [&](int32_t x, int32_t y) {
                         if (x + w > d.left && x <= d.right && y + w > d.top && y <= d.bottom) {
                             Fill({x, y, x + w - 1, y + w - 1}, word);
                         }
                     });
}

void QtCanvas::VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                            Color color) {
    if (!painter_.isActive()) {
        return;
    }
    if (bits_ == nullptr) {
        Canvas::VerticalRuns(x, top, bottom, count, color);
        return;
    }
    if (!scale_.IsIdentity()) {
        // Each column as a line of its own: LineWidth() device columns.
        const QRgb word = Word(color);
        const int32_t from = std::max(x, drawable_.left);
        const int32_t to = static_cast<int32_t>(
            std::min(static_cast<int64_t>(x) + count - 1, static_cast<int64_t>(drawable_.right)));
        for (int32_t c = from; c <= to; ++c) {
            const Rect run = Rect{c, top[c - x], c, bottom[c - x]}.Intersected(drawable_);
            Fill(scale_.LineCells(run, false), word);
        }
        return;
    }
    DeviceVerticalRuns(x, top, bottom, count, color);
}

void QtCanvas::DeviceFillRect(const Rect& rect, Color color) {
    if (!painter_.isActive() || rect.IsEmpty()) {
        return;
    }
    if (bits_ == nullptr) {
        FillRect(rect, color); // the painter's own scale: the logical pixels
        return;
    }
    Fill(rect, Word(color));
}

void QtCanvas::DeviceVerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom,
                                  int32_t count, Color color) {
    if (!painter_.isActive()) {
        return;
    }
    if (bits_ == nullptr) {
        Canvas::VerticalRuns(x, top, bottom, count, color);
        return;
    }
    const Rect& d = deviceDrawable_; // every run below is in device pixels
    // Neighbouring columns share cache lines, but the rows of one column
    // (a whole image row apart) fall into a few cache sets, so a long run
    // pushes out the lines the next column needs. Tiles of columns that
    // share lines, a few rows at a time, keep them cached; walking a group
    // of columns row by row instead would cost the union of their runs.
    const QRgb word = Word(color);
    const int32_t from = std::max(x, d.left);
    const int32_t to = static_cast<int32_t>(
        std::min(static_cast<int64_t>(x) + count - 1, static_cast<int64_t>(d.right)));
    int32_t y1[kTileColumns];
    int32_t y2[kTileColumns];
    for (int32_t left = from; left <= to;) {
        const int32_t n = std::min(to, left | (kTileColumns - 1)) - left + 1;
        int32_t firstRow = d.bottom + 1;
        int32_t lastRow = d.top - 1;
        for (int32_t i = 0; i < n; ++i) {
            y1[i] = std::max(top[left - x + i], d.top);
            y2[i] = std::min(bottom[left - x + i], d.bottom);
            if (y1[i] <= y2[i]) {
                firstRow = std::min(firstRow, y1[i]);
                lastRow = std::max(lastRow, y2[i]);
            }
        }
        for (int32_t tileTop = firstRow; tileTop <= lastRow; tileTop += kTileRows) {
            const int32_t tileBottom = std::min(lastRow, tileTop + kTileRows - 1);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t bottomRow = std::min(y2[i], tileBottom);
                for (int32_t y = std::max(y1[i], tileTop); y <= bottomRow; ++y) {
                    Row(y)[left + i] = word;
                }
            }
        }
        left += n;
    }
}

void QtCanvas::SetPixel(int32_t x, int32_t y, Color color) {
    if (!painter_.isActive()) {
        return;
    }
    if (bits_ != nullptr && !scale_.IsIdentity()) {
        if (drawable_.Contains(x, y)) {
            // The whole cell: a curve of single pixels (the illustrations')
            // stays as continuous as at a ratio of 1.
            Fill(scale_.Cells({x, y, x, y}), Word(color));
        }
        return;
    }
    if (bits_ != nullptr) {
        if (drawable_.Contains(x, y)) {
            Row(y)[x] = Word(color);
        }
        return;
    }
    UsePen(color);
    painter_.drawPoint(x, y);
}

void QtCanvas::Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) {
    if (!painter_.isActive()) {
        return;
    }
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int width = TextWidth(font_, s);
    const PlotTextPlace place = PlacePlotText(QFontMetrics(font_), width, x, y, style);
    if (style.background) {
        FillRect({place.left, place.top, place.left + width - 1, place.top + kFontCellHeight - 1},
                 *style.background);
    }
    painter_.setPen(ToQColor(style.color));
    penColor_.reset();
    painter_.drawText(QPoint(place.left, place.baseline), s);
}

void QtCanvas::Blit(int32_t x, int32_t y, const Picture& picture) {
    if (!painter_.isActive() || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() <
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        return;
    }
    if (bits_ != nullptr && !scale_.IsIdentity()) {
        ScaledBlit(x, y, picture);
        return;
    }
    if (bits_ != nullptr) {
        // 64-bit: the far corner of a picture near the coordinate limit.
        const int64_t left = std::max<int64_t>(x, drawable_.left);
        const int64_t top = std::max<int64_t>(y, drawable_.top);
        const int64_t right = std::min<int64_t>(int64_t{x} + picture.width - 1, drawable_.right);
        const int64_t bottom = std::min<int64_t>(int64_t{y} + picture.height - 1, drawable_.bottom);
        for (int64_t row = top; row <= bottom; ++row) {
            const Color* from = picture.pixels.data() + (row - y) * picture.width + (left - x);
            QRgb* to = Row(static_cast<int32_t>(row));
            for (int64_t col = left; col <= right; ++col, ++from) {
                to[col] = Word(*from);
            }
        }
        return;
    }
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int row = 0; row < picture.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < picture.width; ++col) {
            line[col] = Word(picture.pixels[static_cast<size_t>(row) * picture.width + col]);
        }
    }
    painter_.drawImage(QPoint(x, y), image);
}

void QtCanvas::ScaledBlit(int32_t x, int32_t y, const Picture& picture) {
    // Each picture pixel fills its logical pixel's cells: the markers keep
    // their shape and stay sharp.
    const int64_t left = std::max<int64_t>(x, drawable_.left);
    const int64_t top = std::max<int64_t>(y, drawable_.top);
    const int64_t right = std::min<int64_t>(int64_t{x} + picture.width - 1, drawable_.right);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + picture.height - 1, drawable_.bottom);
    for (int64_t row = top; row <= bottom; ++row) {
        for (int64_t col = left; col <= right; ++col) {
            const Color c =
                picture.pixels[static_cast<size_t>((row - y) * picture.width + (col - x))];
            const auto cx = static_cast<int32_t>(col);
            const auto cy = static_cast<int32_t>(row);
            Fill(scale_.Cells({cx, cy, cx, cy}), Word(c));
        }
    }
}

void QtCanvas::SetClip(const std::optional<Rect>& clip) {
    if (!painter_.isActive()) {
        return;
    }
    const Rect bounds{0, 0, width_ - 1, height_ - 1};
    drawable_ = clip ? clip->Intersected(bounds) : bounds;
    deviceDrawable_ =
        scale_.IsIdentity() ? drawable_ : scale_.Cells(drawable_).Intersected(deviceBounds_);
    if (!clip) {
        painter_.setClipping(false);
        return;
    }
    // An empty clip draws nothing, as on RasterCanvas. What lies on the
    // surface is all that matters, and its size always fits in an int.
    const Rect& c = deviceDrawable_;
    const QRect r = c.IsEmpty() ? QRect(-2, -2, 1, 1) : QRect(c.left, c.top, c.Width(), c.Height());
    if (scale_.IsIdentity()) {
        painter_.setClipRect(r);
        return;
    }
    // Text is clipped to the same device pixels as everything else, not to
    // the logical rectangle's rounded edges.
    // The painter maps through the image's ratio, so device pixels are
    // reached through its inverse.
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(QTransform::fromScale(1.0 / scale_.ratio, 1.0 / scale_.ratio));
    painter_.setClipRect(r);
    painter_.setWorldTransform(world);
}

} // namespace mrv
