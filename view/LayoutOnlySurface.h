#pragma once
#include <cstdint>

#include "view/PlotLayout.h"
#include "view/PlotSurface.h"

namespace mrv {

// A plot laid out for a client of width x height with nothing to draw on, so that the view's
// navigation (cursor, zoom, edit history) runs as on screen where no window is. The waveform
// comes from the derived class.
class LayoutOnlySurface : public PlotSurface {
public:
    LayoutOnlySurface(int32_t width, int32_t height) : layout_(ComputePlotLayout(width, height)) {}

    const PlotLayout& Layout() const override { return layout_; }
    void RecomputeLayout() override {}
    void RebuildView(const PlotState& /*state*/) override {}
    void RedrawCursorMove(const PlotState& /*state*/, int32_t /*oldCursorX*/) override {}
    void DrawTimeMarkAndCursor(const PlotState& /*state*/) override {}
    void EraseTimeMark(const PlotState& /*state*/, int32_t /*markX*/) override {}
    void WriteMouseReadout(const PlotState& /*state*/, int32_t /*mouseX*/) override {}
    void ClearMouseReadout() override {}

private:
    PlotLayout layout_;
};

} // namespace mrv
