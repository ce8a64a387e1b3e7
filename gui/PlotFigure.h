#pragma once
#include <QIODevice>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

#include "view/FigureFormat.h"
#include "view/PlotState.h"

class QDateTime;
class QPainter;
class QPrinter;

namespace mrv {

// A plot to print or to save as a picture: the samples, what of them the
// view shows (window, cursor, time mark) and, when wanted, the header line
// items (PlotHeaderItems) drawn above it. The plot below the header is drawn
// afresh for the target's size by the view's PlotRenderer.
struct PlotFigure {
    PlotData data;
    PlotState state;
    std::vector<std::string> header; // empty: no header
};

// The header items joined into lines no wider than width plot pixels (an
// item too wide for any line gets one of its own).
std::vector<std::string> FigureHeaderLines(const std::vector<std::string>& items, int width);
// Rows the header lines take above the plot; 0 for none.
int FigureHeaderHeight(size_t lineCount);

// The figure over size plot pixels from the painter's origin, at whatever
// scale the painter's transform gives one. Returns the panel frame in plot
// pixels of the whole figure.
QRectF PaintFigure(QPainter& painter, QSize size, const PlotFigure& figure);
// The figure as an image of size pixels, the plot drawn by the screen's own
// canvas.
QImage RenderFigureImage(QSize size, const PlotFigure& figure);
// Writes the figure as a PNG image, SVG drawing or one-page PDF of size plot
// pixels (for PDF, a page of that size at 96 pixels an inch). The file is
// replaced only once it is complete; false (and the file as it was) when it
// could not be written.
bool SaveFigure(const QString& path, FigureFormat format, QSize size, const PlotFigure& figure);
// The same picture written to device (a buffer, a file already open).
bool WriteFigure(QIODevice& device, FigureFormat format, QSize size, const PlotFigure& figure);

// One page on the printer: the figure over the printable area with one plot
// pixel kPagePlotPixelMm wide, so lines stay visible and the 12-pixel text
// cell is readable on paper. Returns false when the page cannot be painted;
// frame, when given, receives the panel frame in the printer's device pixels
// from the printable area's corner.
inline constexpr double kPagePlotPixelMm = 0.25;
bool PrintFigure(QPrinter& printer, const PlotFigure& figure, QRectF* frame = nullptr);

// The date and time a header shows: "2026-12-17 13:45".
QString FigureTimestamp(const QDateTime& time);

} // namespace mrv
