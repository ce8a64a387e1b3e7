#pragma once
#include <cstdint>
#include <vector>

#include "draw/Canvas.h"
#include "draw/DeviceScale.h"
#include "draw/EnvelopeSummary.h"
#include "draw/SpanEnvelope.h"
#include "view/PlotLayout.h"
#include "view/PlotState.h"
#include "view/ReadoutSink.h"
#include "view/TimeGrid.h"

namespace mrv {

// Grey of the window outside the panel and of the marker strips.
inline constexpr Color kPlotBackgroundColor{127, 127, 127};
// Samples the unit clamps, when the plot shows what it emits.
inline constexpr Color kClampedTraceColor{255, 110, 0};

// Draws the waveform plot into a back buffer and writes the read-outs.
// The full redraw computes the envelope, unit and grid step of the visible
// window; the partial redraws reuse them and leave the buffer exactly as a
// full redraw of the same state would. When the data says which revision of
// the samples it is, the renderer keeps a summary of them between redraws,
// redoes only the span the last change touched, and computes the envelope
// from it: the same envelope, at a cost that does not grow with the window.
class PlotRenderer {
public:
    PlotRenderer() = default;
    explicit PlotRenderer(const PlotLayout& layout) : layout_(layout) {}

    void SetLayout(const PlotLayout& layout) { layout_ = layout; }
    const PlotLayout& Layout() const { return layout_; }
    // The voltage axis of the next full redraws (the standard +-11 V until set).
    void SetVolts(const VoltageSpan& span) { nextVolts_ = span; }
    // May be null: then no read-out is written.
    void SetReadoutSink(ReadoutSink* sink) { sink_ = sink; }

    // Full redraw of the client from the data and the state.
    void RebuildView(Canvas& canvas, const PlotData& data, const PlotState& state);

    // The cursor moved from column oldCursorX (where it was last drawn) to
    // state.cursor.
    void RedrawCursorMove(Canvas& canvas, const PlotData& data, const PlotState& state,
                          int32_t oldCursorX);
    // A time mark was just set inside the window: draws it and the cursor.
    void DrawTimeMarkAndCursor(Canvas& canvas, const PlotData& data, const PlotState& state);
    // The time mark at column markX was removed (state.timeMarkSet is false).
    void EraseTimeMark(Canvas& canvas, const PlotData& data, const PlotState& state, int32_t markX);

    // Read-out 1007: the time from the cursor to the sample under mouseX.
    void WriteMouseReadout(const PlotData& data, const PlotState& state, int32_t mouseX);
    void ClearMouseReadout() { SetText(kReadoutMouseInterval, {}); }

    // The mappings over this layout's plot area.
    int32_t IndexToX(const ViewWindow& window, uint64_t index) const;
    uint32_t XToIndex(const ViewWindow& window, int32_t x) const;
    bool IsVisibleX(const ViewWindow& window, uint32_t sampleCount, int32_t x) const;

    // The cursor's and time mark's marker rectangles at column x.
    Rect CursorMarkerRect(int32_t x) const;
    Rect TimeMarkMarkerRect(int32_t x) const;

    // Columns where the cursor and the time mark were last drawn (the file
    // keeps them with the navigation state).
    int32_t LastCursorX() const { return lastCursorX_; }
    int32_t LastTimeMarkX() const { return lastTimeMarkX_; }

    // The client rectangles the redraws since the last call changed, so that
    // the window copies only those; a full redraw gives the whole client.
    std::vector<Rect> TakeDamage();

    TimeUnit DisplayUnit() const { return displayUnit_; }
    // The trace's envelope, over the plot area in the canvas's own pixels
    // (the logical ones at a ratio of 1).
    const SpanEnvelope& Envelope() const { return envelope_; }
    // The ratio and voltage axis of the last full redraw.
    const DeviceScale& Scale() const { return scale_; }
    const VoltageSpan& Volts() const { return volts_; }
    // The summary of the samples last drawn; null when the data gave no revision.
    const EnvelopeSummary* Summary() const;

private:
    // Brings the summary up to the data's revision; false without one.
    bool SyncSummary(const PlotData& data);
    // Everything but the markers, limited to region; text only when asked.
    void PaintStatic(Canvas& canvas, const Rect& region, bool withText) const;
    // The clamped stretches over the trace, in the columns fromX..toX.
    void PaintMarked(Canvas& canvas, int32_t fromX, int32_t toX) const;
    void PaintTimeGrid(Canvas& canvas, int32_t fromX, int32_t toX, bool withText) const;
    // The trace over the plot columns fromX..toX.
    void PaintTrace(Canvas& canvas, int32_t fromX, int32_t toX) const;
    // The overview strip, when the layout has one: the whole waveform with
    // the window marked.
    void PaintOverview(Canvas& canvas, const PlotData& data);
    void DrawTimeMark(Canvas& canvas, const PlotData& data, const PlotState& state);
    void DrawCursor(Canvas& canvas, const PlotData& data, const PlotState& state);
    void WriteMarkReadouts(const PlotData& data, const PlotState& state);
    void SetText(int32_t field, const std::string& text);
    void AddDamage(const Rect& rect);
    // A marker's picture and its line below it.
    void AddMarkerColumnDamage(int32_t x, int32_t top);

    PlotLayout layout_;
    ReadoutSink* sink_ = nullptr;
    SpanEnvelope envelope_;
    SpanEnvelope overview_;
    EnvelopeSummary summary_;
    const double* summarySamples_ = nullptr;
    uint64_t summaryRevision_ = 0; // 0: the summary holds nothing
    // Derived on the full redraw, reused by the partial ones.
    ViewWindow window_;
    // The data's clamped stretches as of the last full redraw (usually none).
    std::vector<PlotMarkedSpan> marked_;
    DeviceScale scale_;
    VoltageSpan nextVolts_;
    VoltageSpan volts_;
    TimeValue samplingTime_ = 0;
    TimeUnit displayUnit_ = kUnitNs;
    int32_t trailingZeros_ = 0;
    TimeGridStep gridStep_;
    int32_t lastCursorX_ = 0;
    int32_t lastTimeMarkX_ = 0;
    std::vector<Rect> damage_;
};

} // namespace mrv
