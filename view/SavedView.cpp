#include "view/SavedView.h"

#include "view/LayoutOnlySurface.h"
#include "view/ViewNavigator.h"

namespace mrv {
namespace {

// The saved waveform on a plot of the window's size.
class DataSurface : public LayoutOnlySurface {
public:
    DataSurface(const PlotData& data, int32_t width, int32_t height)
        : LayoutOnlySurface(width, height), data_(data) {}
    PlotData Data() const override { return data_; }

private:
    PlotData data_;
};

} // namespace

PlotState SavedPlotState(const PlotData& data, const ViewState& saved, int32_t width,
                         int32_t height) {
    DataSurface surface(data, width, height);
    ViewNavigator navigator(surface);
    navigator.ImportViewState(saved);
    return navigator.State();
}

} // namespace mrv
