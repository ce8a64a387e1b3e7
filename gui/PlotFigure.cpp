/*
 * Lays out a plot with an optional header strip above it and sends the result to an image, a file,
 * a device or a printer. Each route first fits the header lines to the target, gives the plot the
 * height that remains, and draws both through a Canvas: QtCanvas for images, PainterCanvas for
 * painters. WriteFigure and SaveFigure pass on both an image callback and a painting callback,
 * while PrintFigure derives the figure's size from the page. Since header and plot are drawn
 * separately, the plot's coordinates start below the header and are shifted where the whole figure
 * is meant.
 */
#include "gui/PlotFigure.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <cstring>

#include "gui/FigureFile.h"
#include "gui/PainterCanvas.h"
#include "gui/PlotFont.h"
#include "gui/QtCanvas.h"
#include "view/PlotRenderer.h"

namespace mrv {

namespace {

// Header rows: a margin above and below the lines and between items.
constexpr int kHeaderMargin = 4;
constexpr int kHeaderLineHeight = kFontCellHeight + 4;
constexpr char kItemGap[] = "  ";
// A picture's plot pixel is a screen pixel: 96 to the inch.
constexpr double kFigurePixelsPerInch = 96.0;

// Figures do not follow the desktop's colour scheme: a dark theme's face
// colour under black labels would not survive on paper.
constexpr Color kFigureFaceColor = kDefaultFaceColor;

QRectF ToQRect(const Rect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// White strip with the header lines, black text.
void DrawHeader(Canvas& canvas, const std::vector<std::string>& lines) {
    canvas.FillRect({0, 0, canvas.Width() - 1, canvas.Height() - 1}, kWhite);
    TextStyle style;
    style.vAlign = TextVAlign::Top;
    for (size_t i = 0; i < lines.size(); ++i) {
        canvas.Text(kHeaderMargin, kHeaderMargin + static_cast<int>(i) * kHeaderLineHeight,
                    lines[i], style);
    }
}

// The header's lines for a figure of size, at most as many as leave the plot
// half of the height: on a small picture the last items give way.
std::vector<std::string> HeaderLinesFor(const PlotFigure& figure, QSize size) {
    std::vector<std::string> lines =
        FigureHeaderLines(figure.header, size.width() - 2 * kHeaderMargin);
    // With 12-pixel text a line takes 16 rows, so two lines need 40 and one needs 24. A picture 60
    // rows high allows 30, so the second line is dropped and the first stays.
    while (!lines.empty() && FigureHeaderHeight(lines.size()) > size.height() / 2) {
        lines.pop_back();
    }
    return lines;
}

// The layout comes from the canvas size, so the canvas must already exclude the header. The
// returned frame is relative to the plot's own corner.
Rect DrawPlot(Canvas& canvas, const PlotFigure& figure) {
    PlotRenderer renderer(ComputePlotLayout(canvas.Width(), canvas.Height()));
    renderer.SetVolts(figure.volts);
    renderer.RebuildView(canvas, figure.data, figure.state);
    return renderer.Layout().panelFrame;
}

// The header and the plot each on a buffer of the ratio, stacked pixel row
// on pixel row: a painter placing one under the other at a fractional
// device row would resample it.
QImage RenderScaledFigureImage(QSize size, const PlotFigure& figure, double ratio) {
    const std::vector<std::string> lines = HeaderLinesFor(figure, size);
    const int headerHeight = FigureHeaderHeight(lines.size());
    QImage plot =
        NewBackBuffer(size.width(), size.height() - headerHeight, kPlotBackgroundColor, ratio);
    {
        // The inner scope ends the canvas, and with it the painter on the buffer, before the rows
        // are read below.
        QtCanvas canvas(plot, kFigureFaceColor);
        DrawPlot(canvas, figure);
    }
    QImage header;
    if (headerHeight > 0) {
        header = NewBackBuffer(size.width(), headerHeight, kWhite, ratio);
        QtCanvas canvas(header, kFigureFaceColor);
        DrawHeader(canvas, lines);
    }
    // Rows can be copied as raw bytes because all three images are RGB32 and equally wide, both
    // buffers being made from the same width and ratio. Without a header its image is null with
    // height 0, and the first loop does nothing.
    QImage image(plot.width(), header.height() + plot.height(), QImage::Format_RGB32);
    for (int y = 0; y < header.height(); ++y) {
        std::memcpy(image.scanLine(y), header.constScanLine(y), image.bytesPerLine());
    }
    for (int y = 0; y < plot.height(); ++y) {
        std::memcpy(image.scanLine(header.height() + y), plot.constScanLine(y),
                    image.bytesPerLine());
    }
    // The ratio is read back from the buffer, not taken from the argument, because NewBackBuffer
    // may have replaced it with a usable one.
    image.setDevicePixelRatio(plot.devicePixelRatio());
    // Viewers that honour the resolution show it at its size in plot pixels.
    const int dotsPerMeter =
        static_cast<int>(std::lround(kFigurePixelsPerInch * plot.devicePixelRatio() / 0.0254));
    // At a ratio of 2 this is 96 * 2 / 0.0254, rounded to 7559 dots per metre.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

// Fills lines greedily in the given order and never splits an item. With items 40, 50 and 30 wide,
// a gap of 12 and a width of 110, the first two share a line (102) and the third starts another,
// as 144 would not fit.
std::vector<std::string> FigureHeaderLines(const std::vector<std::string>& items, int width) {
    const QFontMetrics metrics(PlotFont());
    const auto widthOf = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    std::vector<std::string> lines;
    for (const std::string& item : items) {
        // An empty item would otherwise add a second gap or a blank line.
        if (item.empty()) {
            continue;
        }
        if (!lines.empty() && widthOf(lines.back() + kItemGap + item) <= width) {
            lines.back() += kItemGap + item;
        } else {
            lines.push_back(item);
        }
    }
    return lines;
}

// Three lines take 2 * 4 + 3 * 16 = 56 rows.
int FigureHeaderHeight(size_t lineCount) {
    return lineCount == 0 ? 0 : 2 * kHeaderMargin + static_cast<int>(lineCount) * kHeaderLineHeight;
}

QRectF PaintFigure(QPainter& painter, QSize size, const PlotFigure& figure, double deviceRatio) {
    const std::vector<std::string> lines = HeaderLinesFor(figure, size);
    const int headerHeight = FigureHeaderHeight(lines.size());
    painter.save();
    if (headerHeight > 0) {
        // The header gets no device ratio: its fill and text are given in plot pixels, and the
        // ratio matters only to what the Device... calls draw.
        PainterCanvas header(painter, size.width(), headerHeight, kFigureFaceColor);
        DrawHeader(header, lines);
    }
    // The caller's scale is already in the transform, so this shift counts in plot pixels;
    // restore() undoes it.
    painter.translate(0, headerHeight);
    PainterCanvas plot(painter, size.width(), size.height() - headerHeight, kFigureFaceColor,
                       deviceRatio);
    const Rect frame = DrawPlot(plot, figure);
    painter.restore();
    // Moves the frame from the plot's coordinates back to those of the whole figure.
    return ToQRect(frame).translated(0, headerHeight);
}

QImage RenderFigureImage(QSize size, const PlotFigure& figure, double pixelRatio) {
    if (pixelRatio != 1.0) {
        return RenderScaledFigureImage(size, figure, pixelRatio);
    }
    const std::vector<std::string> lines = HeaderLinesFor(figure, size);
    const int headerHeight = FigureHeaderHeight(lines.size());
    QImage plot = NewBackBuffer(size.width(), size.height() - headerHeight, kPlotBackgroundColor);
    {
        QtCanvas canvas(plot, kFigureFaceColor);
        DrawPlot(canvas, figure);
    }
    if (headerHeight == 0) {
        return plot;
    }
    // The header canvas covers the full image and paints it white; the plot is then copied over
    // everything below the header.
    QImage image = NewBackBuffer(size.width(), size.height(), kWhite);
    {
        QtCanvas canvas(image, kFigureFaceColor);
        DrawHeader(canvas, lines);
    }
    // A second painter may open on the image only because the scope above has ended the canvas's
    // own.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, headerHeight), plot);
    return image;
}

bool WriteFigure(QIODevice& device, FigureFormat format, QSize size, const PlotFigure& figure,
                 double pixelRatio) {
    // Only the image callback uses the ratio, so it is checked for PNG alone, and before anything
    // is written to the device.
    if (format == FigureFormat::Png &&
        !IsFigureRatioAllowed(size.width(), size.height(), pixelRatio)) {
        return false;
    }
    return WriteFigureTo(
        device, format, size, [&] { return RenderFigureImage(size, figure, pixelRatio); },
        [&](QPainter& painter) { PaintFigure(painter, size, figure); });
}

bool SaveFigure(const QString& path, FigureFormat format, QSize size, const PlotFigure& figure,
                double pixelRatio) {
    // Refusing here leaves an existing file at path untouched.
    if (format == FigureFormat::Png &&
        !IsFigureRatioAllowed(size.width(), size.height(), pixelRatio)) {
        return false;
    }
    return WriteFigureFile(
        path, format, size, [&] { return RenderFigureImage(size, figure, pixelRatio); },
        [&](QPainter& painter) { PaintFigure(painter, size, figure); });
}

bool PrintFigure(QPrinter& printer, const PlotFigure& figure, QRectF* frame) {
    // Printer dots per plot pixel: at 600 dpi, 600 * 0.25 / 25.4 is about 5.91. A printable width
    // of 4800 dots then holds 812 whole plot pixels; rounding down keeps the figure inside the
    // page.
    const double scale = printer.resolution() * kPagePlotPixelMm / 25.4;
    const QSize size(static_cast<int>(std::floor(printer.width() / scale)),
                     static_cast<int>(std::floor(printer.height() / scale)));
    if (size.isEmpty()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter's origin is the printable area's top-left corner.
    painter.scale(scale, scale);
    // Passing scale as the device ratio as well lets the trace be computed per printer dot, while
    // the transform enlarges the rest.
    const QRectF panel = PaintFigure(painter, size, figure, scale);
    if (!painter.end()) {
        return false;
    }
    // Set only after the page has been finished, so on failure the caller's rectangle keeps its
    // old value.
    if (frame != nullptr) {
        *frame = QRectF(panel.topLeft() * scale, panel.size() * scale);
    }
    return true;
}

QString FigureTimestamp(const QDateTime& time) {
    // HH is the 24-hour clock, MM the month and mm the minutes; an invalid time gives an empty
    // string.
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace mrv
