#pragma once
#include "draw/Canvas.h"

#include <cstdint>

namespace mrv {

class SketchCanvas;
class SpanEnvelope;

// What a shape dialog's preview shows. The outer rectangle is the preview
// control's frame; the span is drawn in the inner one (inset by 1).
struct ShapePreviewState {
    Rect outer{};
    const SketchCanvas* sketch = nullptr; // absent in the noise dialog
    const SpanEnvelope* span = nullptr;   // computed over outer.Inset(1)
    bool previewShown = false;
    bool previewCurrent = false;
    // What span was computed from, for drawing it at a canvas's resolution.
    const double* samples = nullptr;
    uint32_t sampleCount = 0;
};

inline Rect PreviewInnerRect(const Rect& outer) {
    return outer.Inset(1);
}

// Fill, voltage labels, frame and grid of the preview area.
void PaintPreviewFrame(Canvas& canvas, const Rect& outer);
// The span in blue and yellow while current, in light blue and light yellow
// when its parameters have changed since.
// With the samples it was computed from, drawn at the canvas's resolution.
void PaintPreviewSpan(Canvas& canvas, const SpanEnvelope& span, bool current,
                      const double* samples = nullptr, uint32_t sampleCount = 0);
// The whole paint of a shape dialog: frame, sketch, then the span if shown.
void PaintShapePreview(Canvas& canvas, const ShapePreviewState& state);

} // namespace mrv
