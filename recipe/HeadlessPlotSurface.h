#pragma once
#include "core/CSGEDoc.h"
#include "view/PlotSurface.h"

namespace mrv {

// The plot of a document with nothing to draw on, so that the view's navigation (cursor,
// zoom, edit history) follows a recipe's edits as it follows edits in the windows. Its
// client has the size a maximised main window offers on a common screen.
class HeadlessPlotSurface : public PlotSurface {
public:
    static constexpr int32_t kClientWidth = 1022;
    static constexpr int32_t kClientHeight = 600;

    explicit HeadlessPlotSurface(const CSGEDoc& doc)
        : doc_(doc), layout_(ComputePlotLayout(kClientWidth, kClientHeight)) {}

    PlotData Data() const override;
    const PlotLayout& Layout() const override { return layout_; }
    void RecomputeLayout() override {}
    void RebuildView(const PlotState& /*state*/) override {}
    void RedrawCursorMove(const PlotState& /*state*/, int32_t /*oldCursorX*/) override {}
    void DrawTimeMarkAndCursor(const PlotState& /*state*/) override {}
    void EraseTimeMark(const PlotState& /*state*/, int32_t /*markX*/) override {}
    void WriteMouseReadout(const PlotState& /*state*/, int32_t /*mouseX*/) override {}
    void ClearMouseReadout() override {}

private:
    const CSGEDoc& doc_;
    PlotLayout layout_;
};

} // namespace mrv
