/*
 * Keeps the visible window, zoom, cursor and time mark, and turns each navigation step into
 * redraws of the surface. A method changes its members first, then hands the surface a State()
 * snapshot. Cursor moves and new marks inside the window get a partial redraw; a target outside it
 * changes the window and takes a full one. The columns drawn last are remembered after drawing,
 * because the next cursor move must tell the surface where the old cursor stands.
 */
#include "view/ViewNavigator.h"

#include <algorithm>

namespace mrv {

bool ViewNavigator::HasWaveform() const {
    const PlotData data = surface_.Data();
    return data.samples != nullptr && data.sampleCount > 0;
}

uint32_t ViewNavigator::SampleCount() const {
    return surface_.Data().sampleCount;
}

int32_t ViewNavigator::ColumnOf(uint32_t index) const {
    return IndexToX(surface_.Layout().plotArea, Window(), index);
}

// Visibility is decided on the pixel column, so it depends on the layout and zoom in force at the
// time of the call.
bool ViewNavigator::IsVisibleIndex(uint32_t index) const {
    return IsVisibleX(surface_.Layout().plotArea, Window(), SampleCount(), ColumnOf(index));
}

bool ViewNavigator::CursorInWindow() const {
    return ColumnOf(cursor_) <= surface_.Layout().plotArea.right + 1;
}

bool ViewNavigator::TimeMarkVisible() const {
    return markSet_ && IsVisibleIndex(mark_);
}

PlotState ViewNavigator::State() const {
    PlotState s;
    s.window = Window();
    s.cursor = cursor_;
    s.timeMarkSet = markSet_;
    s.timeMark = mark_;
    return s;
}

void ViewNavigator::RememberDrawnColumns() {
    cursorColumn_ = ColumnOf(cursor_);
    if (markSet_) {
        markColumn_ = ColumnOf(mark_);
    }
}

void ViewNavigator::FullRedraw() {
    surface_.SetVoltageAxis(volts_);
    surface_.RebuildView(State());
    RememberDrawnColumns();
}

void ViewNavigator::Redraw() {
    FullRedraw();
}

// Pulls the window back from the end of the waveform: with 1000 samples and 400 visible, a start
// of 800 becomes 600. A window wider than the waveform starts at 0.
void ViewNavigator::KeepWindowInside() {
    const uint32_t n = SampleCount();
    const uint32_t count = zoom_.VisibleCount();
    if (uint64_t{first_} + count > n) {
        first_ = count <= n ? n - count : 0;
    }
}

void ViewNavigator::Recentre() {
    const uint32_t half = zoom_.VisibleCount() / 2;
    // The test comes before the unsigned subtraction, which would wrap for a cursor near the
    // start: cursor 50 with half 200 gives 0.
    first_ = cursor_ < half ? 0 : cursor_ - half;
    KeepWindowInside();
}

void ViewNavigator::RecentreOnCursor() {
    Recentre();
    FullRedraw();
}

void ViewNavigator::MoveCursor(uint32_t index) {
    const uint32_t n = SampleCount();
    previousCursor_ = cursor_;
    cursor_ = std::min(index, n);
    history_.SetOnEntry(false);
    if (IsVisibleIndex(cursor_)) {
        // State() already holds the new cursor while cursorColumn_ is still the old column, so the
        // columns may be updated only after this call.
        surface_.RedrawCursorMove(State(), cursorColumn_);
        RememberDrawnColumns();
    } else {
        RecentreOnCursor();
    }
}

void ViewNavigator::SetTimeMark(uint32_t index) {
    // The commands delete a set mark first; a direct call must not leave the
    // old one drawn either.
    DeleteTimeMark();
    mark_ = std::min(index, SampleCount());
    markSet_ = true;
    if (IsVisibleIndex(mark_)) {
        surface_.DrawTimeMarkAndCursor(State());
        RememberDrawnColumns();
    } else {
        // A mark outside the window shows the whole waveform.
        zoom_.level = 0;
        first_ = 0;
        FullRedraw();
    }
}

void ViewNavigator::DeleteTimeMark() {
    if (!markSet_) {
        return;
    }
    // Cleared before the erase, which expects a state without the mark; mark_ keeps its index, so
    // the column can still be computed.
    markSet_ = false;
    surface_.EraseTimeMark(State(), ColumnOf(mark_));
}

void ViewNavigator::ResetView() {
    // The mouse's read-out measured from a cursor of the waveform before.
    surface_.ClearMouseReadout();
    // The layout comes first, because the zoom table below is built from its column count.
    surface_.RecomputeLayout();
    history_.Reset();
    dragging_ = false;
    volts_ = {};
    markSet_ = false;
    mark_ = 0;
    zoom_ = BuildZoomTable(SampleCount(), surface_.Layout().columns);
    first_ = 0;
    cursor_ = 0;
    previousCursor_ = 0;
    FullRedraw();
}

// Records the edited span and puts the cursor at its end b. Both ends are limited to the current
// sample count before they reach the history.
void ViewNavigator::ApplyEditSpan(uint32_t a, uint32_t b) {
    const uint32_t n = SampleCount();
    b = std::min(b, n);
    a = std::min(a, n);
    history_.RecordEdit(a, b);
    previousCursor_ = cursor_;
    cursor_ = b;
    if (!IsVisibleIndex(cursor_)) {
        // Show the edit from its start, widening until its end is in view.
        first_ = a;
        while (!IsVisibleIndex(cursor_) && zoom_.level > 0) {
            --zoom_.level;
        }
        // Level 0 shows the whole waveform, so the window must start at 0 rather than at the edit.
        if (zoom_.level == 0) {
            first_ = 0;
        }
        KeepWindowInside();
    }
    FullRedraw();
}

void ViewNavigator::RefreshAfterUndo() {
    previousCursor_ = cursor_;
    // The index from the history may lie past the end of the waveform as it now stands, hence the
    // limit.
    cursor_ = std::min(history_.Undo(), SampleCount());
    if (!IsVisibleIndex(cursor_)) {
        Recentre();
    }
    FullRedraw();
}

// Writes the columns as last drawn instead of computing them anew; without a set mark, its index
// and column are whatever was left from before.
void ViewNavigator::ExportViewState(ViewState& s) const {
    s = ViewState{};
    s.cursorIndex = cursor_;
    s.firstVisible = first_;
    s.cursorColumn = cursorColumn_;
    s.timeMarkSet = markSet_ ? 1 : 0;
    s.timeMarkIndex = mark_;
    s.timeMarkColumn = markColumn_;
    history_.Export(s);
    s.zoomEnabled = zoom_.enabled ? 1 : 0;
    s.reserved = 0;
    for (uint32_t i = 0; i < kZoomLevels; ++i) {
        s.zoomTable[i] = zoom_.counts[i];
    }
    s.zoomStandard = zoom_.standardLevel;
    s.zoomMax = zoom_.maxLevel;
    s.zoomLevel = zoom_.level;
}

// Carries the zoom over to a new layout by visible sample count, not by level number, since a
// table built for another width holds other counts. A default standard level takes the new table's
// default; a chosen one is matched by its count. zoom_ must be replaced before KeepWindowInside,
// which reads the visible count from it.
void ViewNavigator::AdoptLayout(uint32_t visibleCount, uint32_t standardCount,
                                bool standardWasDefault) {
    surface_.RecomputeLayout();
    ZoomTable rebuilt = BuildZoomTable(SampleCount(), surface_.Layout().columns);
    rebuilt.level = rebuilt.LevelNearest(visibleCount);
    if (!standardWasDefault) {
        rebuilt.standardLevel = rebuilt.LevelNearest(standardCount);
    }
    zoom_ = rebuilt;
    KeepWindowInside();
}

void ViewNavigator::Relayout() {
    // Must be asked before AdoptLayout replaces layout and zoom. A cursor that was already out of
    // view does not pull the window to itself.
    const bool cursorWasVisible = HasWaveform() && IsVisibleIndex(cursor_);
    AdoptLayout(zoom_.VisibleCount(), zoom_.counts[zoom_.standardLevel],
                !zoom_.enabled || zoom_.standardLevel == zoom_.DefaultStandardLevel());
    if (cursorWasVisible && !IsVisibleIndex(cursor_)) {
        Recentre();
    }
    FullRedraw();
}

void ViewNavigator::ImportViewState(const ViewState& s) {
    const uint32_t n = SampleCount();
    if (!IsUsableZoomTable(s, n)) {
        // A table that cannot belong to this waveform would show nothing;
        // the view starts over as for a file without a saved state.
        ResetView();
        return;
    }
    // Clamps values, never packed fields: std::min would bind references to
    // unaligned members.
    auto atMost = [](uint32_t value, uint32_t limit) { return value < limit ? value : limit; };
    const uint32_t maxLevel = s.zoomMax;
    const uint32_t level = atMost(s.zoomLevel, maxLevel);
    // Half the maximum level counts as the default standard: with zoomMax 8, a saved 4 follows the
    // rebuilt table's default, while a saved 6 keeps its sample span.
    const uint32_t standard = atMost(s.zoomStandard, maxLevel);
    history_.Import(s);
    cursor_ = atMost(s.cursorIndex, n);
    previousCursor_ = cursor_;
    // Holds only until the full redraw at the end recomputes it; the mark's column is recomputed
    // there only when a mark is set.
    cursorColumn_ = s.cursorColumn;
    markSet_ = s.timeMarkSet != 0;
    mark_ = atMost(s.timeMarkIndex, n);
    markColumn_ = s.timeMarkColumn;
    // Taken as saved; AdoptLayout moves it back if the window would run past the end.
    first_ = s.firstVisible;
    dragging_ = false;
    volts_ = {};
    surface_.ClearMouseReadout();
    // The file may have been saved at another window size: its table is
    // rebuilt for this plot, keeping the span in view.
    AdoptLayout(s.zoomTable[level], s.zoomTable[standard],
                maxLevel == 0 || standard == maxLevel / 2);
    FullRedraw();
}

} // namespace mrv
