/*
 * Writes a figure in one of three formats, to an open device or to a file. PNG takes a finished
 * image from one callback, while SVG and PDF replay the drawing through the other, so only the
 * callback the format needs is called.
 */
#include "gui/FigureFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace mrv {
namespace {

// A saved figure's plot pixel is a screen pixel: 96 to the inch.
constexpr double kFigurePixelsPerInch = 96.0;
// PDF pages are drawn at this resolution, fine enough for any text edge.
constexpr int kPdfResolution = 1200;

// The scale lets the callback draw in plot pixels whatever the device's resolution. A failure in
// begin or end is reported as false.
bool PaintOnDevice(QPaintDevice& device, double scale,
                   const std::function<void(QPainter&)>& paint) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.scale(scale, scale);
    paint(painter);
    return painter.end();
}

} // namespace

bool WriteFigureTo(QIODevice& device, FigureFormat format, QSize size,
                   const std::function<QImage()>& image,
                   const std::function<void(QPainter&)>& paint) {
    if (!IsFigureSizeAllowed(size.width(), size.height())) {
        return false;
    }
    switch (format) {
    case FigureFormat::Png:
        return image().save(&device, "PNG");
    case FigureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(static_cast<int>(kFigurePixelsPerInch));
        return PaintOnDevice(svg, 1.0, paint);
    }
    case FigureFormat::Pdf: {
        QPdfWriter pdf(&device);
        pdf.setResolution(kPdfResolution);
        // 800 plot pixels become 600 points, or 10000 dots at 1200 per inch, which matches the
        // painter's scale of 12.5. ExactMatch keeps Qt from snapping to a similar standard page
        // size.
        const double pointsPerPixel = 72.0 / kFigurePixelsPerInch;
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(size.width() * pointsPerPixel, size.height() * pointsPerPixel),
                      QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        return PaintOnDevice(pdf, kPdfResolution / kFigurePixelsPerInch, paint);
    }
    }
    return false;
}

bool WriteFigureFile(const QString& path, FigureFormat format, QSize size,
                     const std::function<QImage()>& image,
                     const std::function<void(QPainter&)>& paint) {
    // Checked before opening, so a refused size never starts a file.
    if (!IsFigureSizeAllowed(size.width(), size.height())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!WriteFigureTo(file, format, size, image, paint)) {
        // QSaveFile writes to a temporary file and replaces the target only in commit(), which
        // also fails if an earlier write did.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace mrv
