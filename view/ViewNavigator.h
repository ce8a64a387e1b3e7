#pragma once
#include <cstdint>

#include "core/ViewState.h"
#include "view/EditHistory.h"
#include "view/PlotSurface.h"
#include "view/TimeEntryPort.h"
#include "view/ViewCommandIds.h"
#include "view/ZoomTable.h"

namespace mrv {

// Where a point of the view lies, for the context menus and double clicks.
enum class ViewHit {
    None,
    Plot,           // the plot area: the "波形(&W)" menu
    CursorMarker,   // the cursor's marker rectangle: "Cursor"
    TimeMarkMarker, // the time mark's marker, set and visible: "TimeMark"
    TimeAxis,       // the label strip or the tick band: "Zoom"
};

// Keys the plot handles itself.
enum class ViewKey {
    Left,     // cursor one column back (one sample when zoomed in beyond that)
    Right,    // cursor one column on
    Home,     // cursor to the first sample
    End,      // cursor to the end of the waveform
    PageUp,   // one screen back
    PageDown, // one screen on
    ZoomIn,   // as "拡大"
    ZoomOut,  // as "縮小"
};

// The drag timer's period while the left button drags the cursor.
inline constexpr int32_t kDragTimerMilliseconds = 10;

// The navigation state of the plot and everything that changes it: zoom
// level and window, cursor, time mark, the edit-position history, the view's
// commands with their enabling conditions, and the mouse. Every change ends
// in a full or partial redraw on the surface.
class ViewNavigator {
public:
    explicit ViewNavigator(PlotSurface& surface) : surface_(surface) {}

    // The main window's runner of the time entry dialog; without one the
    // "指定位置" commands do nothing.
    void SetTimeEntryPort(TimeEntryPort* port) { timeEntry_ = port; }

    // After a new timebase, a new or opened document without a saved state,
    // or an undo that restored a timebase.
    void ResetView();
    // After an edit of samples a .. b through a dialog.
    void ApplyEditSpan(uint32_t a, uint32_t b);
    // After an undo that kept the timebase.
    void RefreshAfterUndo();
    void ExportViewState(ViewState& state) const;
    void ImportViewState(const ViewState& state);
    // Full redraw of the present state.
    void Redraw();
    // After the surface's client size changed: lays the plot out again and
    // rebuilds the zoom table for its new width, keeping the cursor, the time
    // mark and the first visible sample, and the visible span as near as the
    // new table allows (the standard level likewise, or the new default if it
    // was at the default). A cursor in view before stays in view. History and
    // document are untouched.
    void Relayout();

    // The view's own condition of a command of kViewCommandIds (false without
    // a waveform). Not const: the history check marks the cursor as standing
    // on the latest edit position when it does.
    bool IsCommandEnabled(int32_t id);
    static bool IsViewCommand(int32_t id);
    // Runs the command when it is enabled.
    void RunCommand(int32_t id);

    void MoveCursor(uint32_t index);
    void SetTimeMark(uint32_t index);
    void DeleteTimeMark();
    void RecentreOnCursor();

    // Mouse, in view pixels. LeftButtonDown returns true when a drag starts:
    // the caller then runs DragTimerTick every kDragTimerMilliseconds until
    // LeftButtonUp.
    bool LeftButtonDown(int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y, bool leftButtonHeld);
    void LeftButtonUp();
    void DragTimerTick();
    void DoubleClick(int32_t x, int32_t y);
    // Which area a right click at (x, y) opens the menu of.
    ViewHit ContextMenuHit(int32_t x, int32_t y) const;

    // Wheel: steps levels deeper (positive) or wider (negative) with the
    // sample under column x kept under it, one level at a time under the
    // enabling rules of "拡大" and "縮小".
    void WheelZoom(int32_t x, int32_t steps);
    // Moves the window by tenths of the visible span, positive towards the
    // end; the cursor and the time mark keep their samples.
    void WheelScroll(int32_t tenths);
    void KeyPress(ViewKey key);
    // Zooms the voltage axis by steps (in when positive) about the level at
    // row y of the plot; the time axis, cursor and mark stay.
    void WheelVoltageZoom(int32_t y, int32_t steps);
    // The voltage axis from the lowest to the highest visible sample.
    void FitVoltsToView();
    // The voltage axis drawn: the standard +-11 V until zoomed.
    const VoltageSpan& Volts() const { return volts_; }

    // Queries.
    uint32_t LastEditIndex() const { return cursor_; }
    uint32_t CursorIndex() const { return cursor_; }
    bool TimeMarkSet() const { return markSet_; }
    uint32_t TimeMarkIndex() const { return mark_; }
    // The time mark is set and its column lies on the plot.
    bool TimeMarkVisible() const;
    bool Dragging() const { return dragging_; }
    // The left button holds the window of the overview strip.
    bool OverviewDragging() const { return overviewDragging_; }
    ViewWindow Window() const { return {first_, zoom_.VisibleCount()}; }
    PlotState State() const;
    const ZoomTable& Zoom() const { return zoom_; }
    const EditHistory& History() const { return history_; }

private:
    bool HasWaveform() const;
    uint32_t SampleCount() const;
    int32_t ColumnOf(uint32_t index) const;
    bool IsVisibleIndex(uint32_t index) const;
    // The cursor lies in the window, so it is drawn and can be grabbed.
    bool CursorInWindow() const;
    bool HistoryCheck();
    void Recentre();
    void KeepWindowInside();
    void FullRedraw();
    void RememberDrawnColumns();
    void SetZoomLevel(uint32_t level);
    void ZoomToStandard();
    void ZoomToWhole();
    void MoveCursorAndStandOnEntry(uint32_t index);
    bool AskPosition(TimeEntryPurpose purpose, uint32_t& index);
    void ScrollWhileDragging(int32_t x);
    // Moves the dragged cursor to the sample under column x when that is in
    // view; false when x lies beyond an edge of the plot.
    bool DragInside(int32_t x);
    // Read-out 1007 for a drag at column x on the plot.
    void WriteDragReadout(int32_t x);
    void AdoptLayout(uint32_t visibleCount, uint32_t standardCount, bool standardWasDefault);
    uint32_t ColumnStep() const;
    void PageBy(bool forward);
    bool IsVoltsCommandEnabled(int32_t id) const;
    void RunVoltsCommand(int32_t id);
    // The level the voltage commands zoom about: the pointer's while it is
    // over the plot, else the middle of the axis.
    double PointerLevel() const;
    void SetVolts(const VoltageSpan& span);
    // A press in the overview strip: outside the marked window it centres
    // the view there; either way the window follows the pointer until the
    // button is released. False when (x, y) is not on the strip's trace.
    bool OverviewPress(int32_t x, int32_t y);
    void OverviewDragTo(int32_t x);
    // Shows the window from first on (kept inside the waveform).
    void ScrollWindowTo(int64_t first);

    PlotSurface& surface_;
    TimeEntryPort* timeEntry_ = nullptr;

    ZoomTable zoom_;
    uint32_t first_ = 0;  // F
    uint32_t cursor_ = 0; // C
    uint32_t previousCursor_ = 0;
    int32_t cursorColumn_ = 0; // where the cursor was last drawn
    bool markSet_ = false;
    uint32_t mark_ = 0; // M
    int32_t markColumn_ = 0;
    EditHistory history_;

    bool dragging_ = false;
    int32_t dragX_ = 0;
    int32_t dragY_ = 0;

    bool overviewDragging_ = false;
    // The sample under the pointer, less the first visible, while the
    // overview's window is held.
    int64_t overviewGrab_ = 0;

    VoltageSpan volts_;
    // Where the mouse last moved, for the voltage commands.
    bool pointerOverPlot_ = false;
    int32_t pointerY_ = 0;
};

} // namespace mrv
