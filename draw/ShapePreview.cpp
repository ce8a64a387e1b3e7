/*
 * Paints the preview of a shape dialog in layers, each over the one before: the frame, the sketch
 * if there is one, then the computed span. It keeps no state between calls and takes everything
 * from its arguments.
 */
#include "draw/ShapePreview.h"

#include "draw/DeviceTrace.h"
#include "draw/Palette.h"
#include "draw/SketchCanvas.h"
#include "draw/SpanEnvelope.h"
#include "draw/VoltageScale.h"

namespace mrv {

void PaintPreviewFrame(Canvas& canvas, const Rect& outer) {
    const Rect inner = PreviewInnerRect(outer);
    // The fill has to come first, since it would cover the labels and the grid.
    canvas.FillRect(inner, kWhite);
    DrawVoltageLabels(canvas, inner);
    canvas.FrameRect(outer, kBlack);
    DrawVoltageGrid(canvas, inner, inner.left, inner.right);
}

void PaintPreviewSpan(Canvas& canvas, const SpanEnvelope& span, bool current, const double* samples,
                      uint32_t sampleCount) {
    if (current) {
        DrawTraceAtDevice(canvas, span, samples, sampleCount, kTraceColor, &kClipMarkerColor);
    } else {
        DrawTraceAtDevice(canvas, span, samples, sampleCount, kStaleTraceColor,
                          &kStaleClipMarkerColor);
    }
}

void PaintShapePreview(Canvas& canvas, const ShapePreviewState& state) {
    PaintPreviewFrame(canvas, state.outer);
    if (state.sketch != nullptr) {
        state.sketch->Draw(canvas);
    }
    // previewCurrent does not decide whether the span is drawn, only in which colours.
    if (state.previewShown && state.span != nullptr) {
        PaintPreviewSpan(canvas, *state.span, state.previewCurrent, state.samples,
                         state.sampleCount);
    }
}

} // namespace mrv
