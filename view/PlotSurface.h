#pragma once
#include <cstdint>

#include "draw/VoltageScale.h"
#include "view/PlotLayout.h"
#include "view/PlotState.h"

namespace mrv {

// What navigation draws on: the waveform it shows, the layout of the client,
// and the full and partial redraws of the plot renderer. CSGEView implements
// it over its back buffer; tests over a raster canvas.
class PlotSurface {
public:
    virtual ~PlotSurface() = default;

    // The document's waveform; empty (no samples) when there is none.
    virtual PlotData Data() const = 0;
    virtual const PlotLayout& Layout() const = 0;
    // Lays the rectangles out again from the stored client size.
    virtual void RecomputeLayout() = 0;

    virtual void RebuildView(const PlotState& state) = 0;
    // The voltage axis the next full redraws draw (standard until zoomed).
    virtual void SetVoltageAxis(const VoltageSpan&) {}
    virtual void RedrawCursorMove(const PlotState& state, int32_t oldCursorX) = 0;
    virtual void DrawTimeMarkAndCursor(const PlotState& state) = 0;
    virtual void EraseTimeMark(const PlotState& state, int32_t markX) = 0;
    // Read-out 1007 for the mouse at column mouseX.
    virtual void WriteMouseReadout(const PlotState& state, int32_t mouseX) = 0;
    // Empties read-out 1007 until the mouse moves over the plot again.
    virtual void ClearMouseReadout() = 0;
};

} // namespace mrv
