#pragma once
#include <QIODevice>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

#include "draw/VoltageScale.h"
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
    VoltageSpan volts;               // the voltage axis, as the view shows it
};

// The header items joined into lines no wider than width plot pixels (an
// item too wide for any line gets one of its own).
std::vector<std::string> FigureHeaderLines(const std::vector<std::string>& items, int width);
// Rows the header lines take above the plot; 0 for none.
int FigureHeaderHeight(size_t lineCount);

// The figure over size plot pixels from the painter's origin, at whatever
// scale the painter's transform gives one. Returns the panel frame in plot
// pixels of the whole figure.
// The trace is computed for deviceRatio target pixels a plot pixel.
QRectF PaintFigure(QPainter& painter, QSize size, const PlotFigure& figure,
                   double deviceRatio = 1.0);
// The figure as an image of size pixels, the plot drawn by the screen's own
// canvas. At another pixel ratio the image has that many pixels per plot
// pixel and carries the ratio: text, lines and trace drawn at its resolution.
QImage RenderFigureImage(QSize size, const PlotFigure& figure, double pixelRatio = 1.0);
// Writes the figure as a PNG image, SVG drawing or one-page PDF of size plot
// pixels (for PDF, a page of that size at 96 pixels an inch). The file is
// replaced only once it is complete; false (and the file as it was) when it
// could not be written. The pixel ratio applies to PNG (see
// RenderFigureImage); SVG and PDF are drawn in plot pixels at any scale.
bool SaveFigure(const QString& path, FigureFormat format, QSize size, const PlotFigure& figure,
                double pixelRatio = 1.0);
// The same picture written to device (a buffer, a file already open).
bool WriteFigure(QIODevice& device, FigureFormat format, QSize size, const PlotFigure& figure,
                 double pixelRatio = 1.0);

// One page on the printer: the figure over the printable area with one plot
// pixel kPagePlotPixelMm wide, so lines stay visible and the 12-pixel text
// cell is readable on paper; the trace is computed for the printer's own
// dots. Returns false when the page cannot be painted;
// frame, when given, receives the panel frame in the printer's device pixels
// from the printable area's corner.
inline constexpr double kPagePlotPixelMm = 0.25;
bool PrintFigure(QPrinter& printer, const PlotFigure& figure, QRectF* frame = nullptr);

// The date and time a header shows: "2026-12-17 13:45".
QString FigureTimestamp(const QDateTime& time);

} // namespace mrv
