#pragma once
#include "draw/Canvas.h"
#include "draw/DeviceScale.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <optional>

namespace mrv {

// The platform's dialog face colour.
Color SystemFaceColor();
// A back buffer in the format QtCanvas paints best into.
QImage NewBackBuffer(int width, int height, Color fill);
// The same for width x height logical pixels at a device pixel ratio: the
// image holds DeviceScale::Size() pixels each way and carries the ratio.
QImage NewBackBuffer(int width, int height, Color fill, double ratio);

// Canvas over a QImage, pixel for pixel the same as RasterCanvas except for
// text, which QPainter draws in PlotFont(). Everything else is written
// straight into the pixels of 32-bit images (a call per primitive through
// QPainter cost more than the drawing) and drawn aliased with 1-pixel pens
// on other formats. Painting ends when the canvas is destroyed or End() is
// called.
//
// An image with a device pixel ratio is drawn at its own resolution in the
// logical coordinates the ratio gives (see DeviceScale): text rasterised by
// QPainter at that resolution, lines LineWidth() device pixels wide, and the
// Device... calls straight into its pixels.
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(QImage& image);
    QtCanvas(QImage& image, Color face);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void End();

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void FillRect(const Rect& rect, Color color) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) override;
    void SetPixel(int32_t x, int32_t y, Color color) override;
    void VerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                      Color color) override;
    void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) override;
    void Blit(int32_t x, int32_t y, const Picture& picture) override;
    void SetClip(const std::optional<Rect>& clip) override;
    Color FaceColor() const override { return face_; }
    double DeviceRatio() const override { return scale_.ratio; }
    void DeviceVerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                            Color color) override;
    void DeviceFillRect(const Rect& rect, Color color) override;

private:
    void UsePen(Color color);
    // Direct writes into bits_, clipped by drawable_.
    QRgb* Row(int32_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    // Fills device pixels, clipped by deviceDrawable_.
    void Fill(const Rect& rect, QRgb word);
    // A logical rectangle clipped to the logical drawable area, on the device.
    Rect ClippedCells(const Rect& rect) const;
    void ScaledLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb word);
    void ScaledBlit(int32_t x, int32_t y, const Picture& picture);

    int32_t width_;
    int32_t height_;
    Color face_;
    // The image's pixels when they are 32-bit words that an opaque colour
    // may simply overwrite (null otherwise). Taken before the painter
    // begins, so that both work on the same, unshared memory.
    uchar* bits_;
    qsizetype stride_;
    // The ratio the direct writes draw at; 1 when QPainter scales instead.
    DeviceScale scale_;
    Rect drawable_;       // the surface intersected with the clip, logical
    Rect deviceBounds_;   // the image's pixels
    Rect deviceDrawable_; // drawable_ in the image's pixels
    QPainter painter_;
    QFont font_;
    std::optional<Color> penColor_;
};

} // namespace mrv
