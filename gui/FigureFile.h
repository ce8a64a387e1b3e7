#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

#include "view/FigureFormat.h"

class QIODevice;
class QPainter;

namespace mrv {

// Writes a picture of size plot pixels as PNG (the image the screen's canvas
// draws), SVG or one-page PDF (painted on the writer's painter, one plot
// pixel per 1/96 inch). The file is replaced only once it is complete; false,
// and the file as it was, when it could not be written.
bool WriteFigureFile(const QString& path, FigureFormat format, QSize size,
                     const std::function<QImage()>& image,
                     const std::function<void(QPainter&)>& paint);

// The same picture written to an open device; false when it could not be.
bool WriteFigureTo(QIODevice& device, FigureFormat format, QSize size,
                   const std::function<QImage()>& image,
                   const std::function<void(QPainter&)>& paint);

} // namespace mrv
