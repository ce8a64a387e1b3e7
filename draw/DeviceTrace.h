#pragma once
#include "draw/Canvas.h"
#include "draw/SpanEnvelope.h"

#include <cstdint>

namespace mrv {

// Draws the samples an envelope was computed from at the canvas's own
// resolution: at a ratio of 1 the envelope itself (Draw, or DrawTrace when
// marker is null); at another, an envelope of the same samples over the
// device pixels of its area, so that the trace has a column per device
// column rather than enlarged logical ones. samples may be null: then the
// envelope is drawn as it is, enlarged.
void DrawTraceAtDevice(Canvas& canvas, const SpanEnvelope& envelope, const double* samples,
                       uint32_t n, Color trace, const Color* marker);

} // namespace mrv
