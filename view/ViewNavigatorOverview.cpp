/*
 * Lets the pointer move the visible window from the overview strip. OverviewPress stores the
 * pointer's offset from first_, OverviewDragTo subtracts it on later moves, and both scroll
 * through ScrollWindowTo, which redraws only on a real change.
 */
#include <algorithm>

#include "view/OverviewStrip.h"
#include "view/ViewNavigator.h"

namespace mrv {

bool ViewNavigator::OverviewPress(int32_t x, int32_t y) {
    overviewDragging_ = false;
    const Rect area = OverviewTraceArea(surface_.Layout());
    if (!HasWaveform() || area.IsEmpty() || !surface_.Layout().overviewStrip.Contains(x, y)) {
        return false;
    }
    const uint32_t n = SampleCount();
    const int64_t index = OverviewIndexAt(area, n, x);
    const OverviewColumns mark = OverviewWindowColumns(area, n, Window());
    if (x < mark.left || x > mark.right) {
        ScrollWindowTo(index - zoom_.VisibleCount() / 2);
    }
    // Taken after any centring: a press at sample 5000 with 1000 in view sets first_ to 4500 and
    // the grab to 500, so dragging to 6000 gives 5500.
    overviewGrab_ = index - first_;
    overviewDragging_ = true;
    return true;
}

void ViewNavigator::OverviewDragTo(int32_t x) {
    if (!overviewDragging_ || !HasWaveform()) {
        return;
    }
    const Rect area = OverviewTraceArea(surface_.Layout());
    ScrollWindowTo(int64_t{OverviewIndexAt(area, SampleCount(), x)} - overviewGrab_);
}

void ViewNavigator::ScrollWindowTo(int64_t first) {
    const uint32_t n = SampleCount();
    const uint32_t count = zoom_.VisibleCount();
    const int64_t last = count <= n ? n - count : 0;
    // Signed 64-bit input lets a drag past the left end arrive as a negative number and stop at 0.
    const auto clamped = static_cast<uint32_t>(std::clamp<int64_t>(first, 0, last));
    if (clamped == first_) {
        return;
    }
    // As with the wheel, the cursor and the time mark keep their samples.
    first_ = clamped;
    FullRedraw();
}

} // namespace mrv
