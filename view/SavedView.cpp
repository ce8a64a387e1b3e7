#include "view/SavedView.h"

#include "view/PlotLayout.h"
#include "view/PlotSurface.h"
#include "view/ViewNavigator.h"

namespace mrv {
namespace {

// A plot with nothing to draw on, so that the navigator lays the saved view out as on screen.
class LayoutOnlySurface : public PlotSurface {
public:
    LayoutOnlySurface(const PlotData& data, int32_t width, int32_t height)
        : data_(data), layout_(ComputePlotLayout(width, height)) {}

    PlotData Data() const override { return data_; }
    const PlotLayout& Layout() const override { return layout_; }
    void RecomputeLayout() override {}
    void RebuildView(const PlotState& /*state*/) override {}
    void RedrawCursorMove(const PlotState& /*state*/, int32_t /*oldCursorX*/) override {}
    void DrawTimeMarkAndCursor(const PlotState& /*state*/) override {}
    void EraseTimeMark(const PlotState& /*state*/, int32_t /*markX*/) override {}
    void WriteMouseReadout(const PlotState& /*state*/, int32_t /*mouseX*/) override {}
    void ClearMouseReadout() override {}

private:
    PlotData data_;
    PlotLayout layout_;
};

} // namespace

PlotState SavedPlotState(const PlotData& data, const ViewState& saved, int32_t width,
                         int32_t height) {
    LayoutOnlySurface surface(data, width, height);
    ViewNavigator navigator(surface);
    navigator.ImportViewState(saved);
    return navigator.State();
}

} // namespace mrv
