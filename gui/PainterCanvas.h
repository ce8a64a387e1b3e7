#pragma once
#include "draw/Canvas.h"

#include <QFont>
#include <QPainter>

#include <optional>

namespace mrv {

// Canvas on any painter (a printer's page, an SVG or PDF writer) in plot
// pixels: the painter's transform decides how big one is on the target.
// Every pixel run is filled as a rectangle rather than stroked, so lines are
// one plot pixel wide at any scale and meet the fills exactly as on the
// screen; text is drawn in PlotFont() at the 12-pixel cell, scaled with the
// rest. The painter must stay active while the canvas draws.
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPainter& painter, int32_t width, int32_t height, Color face);
    // With the target's pixels per plot pixel, so that what is computed at
    // the target's resolution (the trace) is: the Device... calls take
    // coordinates in those pixels (see DeviceScale).
    PainterCanvas(QPainter& painter, int32_t width, int32_t height, Color face, double deviceRatio);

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
    double DeviceRatio() const override { return ratio_; }
    void DeviceVerticalRuns(int32_t x, const int32_t* top, const int32_t* bottom, int32_t count,
                            Color color) override;
    void DeviceFillRect(const Rect& rect, Color color) override;

private:
    QPainter& painter_;
    int32_t width_;
    int32_t height_;
    Color face_;
    Rect drawable_; // the surface intersected with the clip
    QFont font_;
    double ratio_ = 1.0;
};

} // namespace mrv
