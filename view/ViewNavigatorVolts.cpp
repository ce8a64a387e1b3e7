/*
 * Runs the voltage axis commands and the voltage wheel. Each computes a new span with the
 * VoltageZoom functions and hands it to SetVolts, the one place here that stores volts_ and
 * redraws. Time window, cursor and mark are left alone.
 */
#include <algorithm>

#include "view/ViewNavigator.h"
#include "view/VoltageZoom.h"

namespace mrv {

bool ViewNavigator::IsVoltsCommandEnabled(int32_t id) const {
    using namespace viewcmd;
    switch (id) {
    case kVoltsZoomIn:
        // The small tolerance treats a width that rounding left just above the minimum as already
        // at it.
        return volts_.Width() > kMinVoltageSpan * (1.0 + 1e-9);
    case kVoltsZoomOut:
    case kVoltsStandard:
        return !volts_.IsStandard();
    case kVoltsFit:
        return true;
    default:
        return false;
    }
}

double ViewNavigator::PointerLevel() const {
    if (!pointerOverPlot_) {
        return volts_.Middle();
    }
    return VoltsAtRow(surface_.Layout().plotArea, volts_, pointerY_);
}

void ViewNavigator::RunVoltsCommand(int32_t id) {
    using namespace viewcmd;
    switch (id) {
    case kVoltsZoomIn:
        SetVolts(ZoomVoltageSpan(volts_, PointerLevel(), 1));
        break;
    case kVoltsZoomOut:
        SetVolts(ZoomVoltageSpan(volts_, PointerLevel(), -1));
        break;
    case kVoltsFit:
        FitVoltsToView();
        break;
    case kVoltsStandard:
        SetVolts({});
        break;
    default:
        break;
    }
}

void ViewNavigator::SetVolts(const VoltageSpan& span) {
    // Zooming at a limit yields the same span again, and this spares the redraw.
    if (span == volts_) {
        return;
    }
    volts_ = span;
    FullRedraw();
}

void ViewNavigator::WheelVoltageZoom(int32_t y, int32_t steps) {
    if (!HasWaveform() || steps == 0) {
        return;
    }
    SetVolts(ZoomVoltageSpan(volts_, VoltsAtRow(surface_.Layout().plotArea, volts_, y), steps));
}

void ViewNavigator::FitVoltsToView() {
    if (!HasWaveform()) {
        return;
    }
    const PlotData data = surface_.Data();
    const ViewWindow w = Window();
    const uint32_t first = std::min(w.first, data.sampleCount);
    // Limited to what remains after first, so no sample past the end is read: from 900 of 1000
    // samples, a count of 200 becomes 100.
    const uint32_t count = std::min(w.count, data.sampleCount - first);
    SetVolts(FitVoltageSpan(data.samples + first, count));
}

} // namespace mrv
