/*
 * Draws a trace from its logical envelope or, on a scaled canvas, from a temporary one recomputed
 * over device pixels.
 */
#include "draw/DeviceTrace.h"

#include "draw/DeviceScale.h"

namespace mrv {

void DrawTraceAtDevice(Canvas& canvas, const SpanEnvelope& envelope, const double* samples,
                       uint32_t n, Color trace, const Color* marker) {
    // A NaN ratio or one below 1 becomes 1 here, so it takes the logical path.
    const DeviceScale scale{DeviceScale::Usable(canvas.DeviceRatio())};
    if (scale.IsIdentity() || samples == nullptr || envelope.IsEmpty()) {
        if (marker != nullptr) {
            envelope.Draw(canvas, trace, *marker);
        } else {
            envelope.DrawTrace(canvas, trace);
        }
        return;
    }
    SpanEnvelope device;
    // At a ratio of 1.5, logical columns 0 to 99 become device columns 0 to 149.
    device.Compute(samples, n, scale.Cells(envelope.Area()), envelope.Span());
    device.DrawDevice(canvas, trace, marker, device.Area().left, device.Area().right,
                      scale.LineWidth());
}

} // namespace mrv
