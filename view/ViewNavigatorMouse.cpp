/*
 * Handles presses, moves, releases and double clicks, and tells which area a point lies in. A
 * press starts a drag of either the overview window or the cursor. A cursor drag is then fed from
 * two sides: MouseMove stores the pointer and follows it inside the plot, while DragTimerTick
 * works from the stored column and scrolls beyond an edge. Both go through DragInside, so the
 * cursor lands on the same sample either way.
 */
#include <algorithm>
#include <cstdlib>

#include "view/MarkerRects.h"
#include "view/ViewNavigator.h"

namespace mrv {

namespace {

// Samples the window moves per drag tick beyond an edge: about 25 columns'
// worth, rounded half up, at least 1 and at most the window.
uint32_t DragScrollStep(uint32_t visibleCount, const Rect& plotArea) {
    const int32_t span = std::max(plotArea.right - plotArea.left, 1);
    // 10000 visible samples on 1000 columns give 250 per tick; 10 visible samples give 0.75, cut
    // to 0 and then raised to 1.
    const double step = static_cast<double>(visibleCount) / span * 25.0 + 0.5;
    const auto whole = static_cast<uint32_t>(std::min(step, static_cast<double>(visibleCount)));
    return std::max<uint32_t>(whole, 1);
}

} // namespace

bool ViewNavigator::LeftButtonDown(int32_t x, int32_t y) {
    // The overview is asked first. A press it takes returns false, as its drag needs no timer.
    if (OverviewPress(x, y) || !HasWaveform() || !CursorInWindow()) {
        return false;
    }
    const int32_t cx = ColumnOf(cursor_);
    const bool onMarker = RectContains(CursorMarkerRectAt(surface_.Layout(), cx), x, y);
    // Off the marker, a press within two columns of the cursor line also grabs it; y plays no part
    // in that test.
    if (!onMarker && std::abs(x - cx) > 2) {
        return false;
    }
    dragging_ = true;
    dragX_ = x;
    dragY_ = y;
    history_.SetOnEntry(false);
    return true;
}

void ViewNavigator::MouseMove(int32_t x, int32_t y, bool leftButtonHeld) {
    // Recorded before the early returns below, so the voltage commands know the pointer's place
    // during drags too.
    pointerOverPlot_ = surface_.Layout().plotArea.Contains(x, y);
    pointerY_ = y;
    if (leftButtonHeld && overviewDragging_) {
        OverviewDragTo(x);
        return;
    }
    if (leftButtonHeld) {
        dragX_ = x;
        dragY_ = y;
        // Inside the plot the cursor follows at once rather than on the next
        // drag tick, up to a tick later; beyond an edge the ticks scroll.
        if (dragging_ && HasWaveform() && DragInside(x)) {
            WriteDragReadout(x);
        }
        return;
    }
    const Rect& plot = surface_.Layout().plotArea;
    if (HasWaveform() && x >= plot.left && x <= plot.right) {
        surface_.WriteMouseReadout(State(), x);
    }
    // A move without the button ends the cursor drag even if LeftButtonUp was not called.
    dragging_ = false;
}

void ViewNavigator::LeftButtonUp() {
    dragging_ = false;
    overviewDragging_ = false;
}

// Moves the window one step towards the pointer, then puts the cursor under it. With 1000 of 10000
// samples in view from 0 on 1000 columns, a pointer right of the plot moves the window to 25 and
// the cursor to 1025.
void ViewNavigator::ScrollWhileDragging(int32_t x) {
    const Rect& plot = surface_.Layout().plotArea;
    const uint32_t n = SampleCount();
    const uint32_t count = zoom_.VisibleCount();
    const uint32_t step = DragScrollStep(count, plot);
    if (x >= plot.right + 1) {
        first_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{first_} + step, n - count));
    } else if (x <= plot.left) {
        first_ = step < first_ ? first_ - step : 0;
    }
    previousCursor_ = cursor_;
    // Uses the window just moved, so first_ has to be updated before this.
    cursor_ = XToIndex(plot, Window(), x);
    FullRedraw();
}

bool ViewNavigator::DragInside(int32_t x) {
    const uint32_t i = XToIndex(surface_.Layout().plotArea, Window(), x);
    // Visibility decides, not the column alone: the outermost positions count as in view only at
    // the waveform's own ends.
    if (!IsVisibleIndex(i)) {
        return false;
    }
    // A pointer resting on the same sample causes no move, though the call still reports success.
    if (i != cursor_) {
        MoveCursor(i);
    }
    return true;
}

void ViewNavigator::WriteDragReadout(int32_t x) {
    const Rect& plot = surface_.Layout().plotArea;
    if (x >= plot.left && x <= plot.right) {
        surface_.WriteMouseReadout(State(), x);
    }
}

void ViewNavigator::DragTimerTick() {
    if (!dragging_ || !HasWaveform()) {
        return;
    }
    // Uses the last stored column, so a pointer held still beyond an edge keeps scrolling on each
    // tick.
    const int32_t x = dragX_;
    if (!DragInside(x)) {
        ScrollWhileDragging(x);
    }
    WriteDragReadout(x);
}

void ViewNavigator::DoubleClick(int32_t x, int32_t y) {
    if (!HasWaveform()) {
        return;
    }
    const PlotLayout& layout = surface_.Layout();
    if (RectContains(layout.plotArea, x, y)) {
        const uint32_t i = XToIndex(layout.plotArea, Window(), x);
        if (i != cursor_) {
            MoveCursor(i);
            surface_.WriteMouseReadout(State(), x);
        }
        // Done even when the cursor was already on that sample and did not move.
        history_.SetOnEntry(false);
    } else if (RectContains(layout.labelStrip, x, y) || RectContains(layout.tickBand, x, y)) {
        // The time axis toggles between the standard zoom and the whole waveform.
        if (zoom_.enabled && zoom_.level != zoom_.standardLevel) {
            ZoomToStandard();
        } else if (zoom_.enabled && zoom_.level != 0) {
            ZoomToWhole();
        }
    } else if (CursorInWindow() &&
               RectContains(CursorMarkerRectAt(layout, ColumnOf(cursor_)), x, y)) {
        if (!markSet_) {
            SetTimeMark(cursor_);
        }
    } else if (markSet_ && RectContains(TimeMarkMarkerRectAt(layout, ColumnOf(mark_)), x, y)) {
        // A hit on the marker's rectangle while the mark is out of view is swallowed without
        // effect.
        if (TimeMarkVisible()) {
            DeleteTimeMark();
        }
    }
}

// The first area holding the point wins: the plot, then the cursor's marker, the time mark's
// marker, and last the time axis.
ViewHit ViewNavigator::ContextMenuHit(int32_t x, int32_t y) const {
    if (!HasWaveform()) {
        return ViewHit::None;
    }
    const PlotLayout& layout = surface_.Layout();
    if (RectContains(layout.plotArea, x, y)) {
        return ViewHit::Plot;
    }
    if (CursorInWindow() && RectContains(CursorMarkerRectAt(layout, ColumnOf(cursor_)), x, y)) {
        return ViewHit::CursorMarker;
    }
    if (TimeMarkVisible() && RectContains(TimeMarkMarkerRectAt(layout, ColumnOf(mark_)), x, y)) {
        return ViewHit::TimeMarkMarker;
    }
    if (RectContains(layout.labelStrip, x, y) || RectContains(layout.tickBand, x, y)) {
        return ViewHit::TimeAxis;
    }
    return ViewHit::None;
}

} // namespace mrv
