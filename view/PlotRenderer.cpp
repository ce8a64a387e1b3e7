/*
 * Draws the plot onto a canvas and keeps what later partial redraws need. RebuildView has to run
 * first: it fixes the window, unit, grid step, voltage range, device scale, marked spans and
 * envelope that the cursor and time-mark methods read back. To erase a marker, those methods
 * repaint the strip and column it touched through PaintStatic and then draw the remaining markers
 * on top. Touched regions are gathered as damage until TakeDamage hands them out, and read-out
 * texts go to the sink if there is one.
 */
#include "view/PlotRenderer.h"

#include <algorithm>
#include <optional>

#include "core/NumericText.h"
#include "draw/Palette.h"
#include "draw/VoltageAxis.h"
#include "view/MarkerPictures.h"
#include "view/OverviewStrip.h"
#include "view/ReadoutText.h"

namespace mrv {

namespace {

// Integer half of 11 is 5, so x - 5 to x + 5 spans 11 columns with the marker centred on x.
constexpr int32_t kMarkerHalf = kMarkerPictureSize / 2;
// The visible window in the overview strip: a pale band with darker edges.
constexpr Color kOverviewWindowColor{214, 228, 255};
constexpr Color kOverviewWindowEdgeColor{40, 90, 200};

// Edges are inclusive, so the overlap runs from the larger starts to the smaller ends. Rectangles
// that do not meet give nullopt instead of an inside-out Rect, which lets PaintStatic skip the
// trace altogether.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.IsEmpty()) {
        return std::nullopt;
    }
    return r;
}

// The window clamped to the samples there are, so that a state that breaks
// first + count <= n never reads past the array.
ViewWindow ClampWindow(const ViewWindow& window, uint32_t sampleCount) {
    // first is clamped before count so that sampleCount - w.first cannot wrap. With 1000 samples,
    // a window of 300 at 900 is cut to 100.
    ViewWindow w = window;
    if (w.first > sampleCount) {
        w.first = sampleCount;
    }
    if (w.count > sampleCount - w.first) {
        w.count = sampleCount - w.first;
    }
    return w;
}

// A column a caller hands back, kept where the region around it stays
// within integer range.
int32_t ClampColumn(int32_t x, const PlotLayout& layout) {
    // Callers repaint one column to each side of the result. At -2 that is -3 to -1, and at
    // clientWidth + 1 it is clientWidth to clientWidth + 2, so a far-off column stays wholly
    // outside the client instead of being pulled onto its edge.
    return std::clamp(x, -2, layout.clientWidth + 1);
}

// An outline only where the client leaves room for one: the lines of a
// rectangle turned inside out would cross the whole client.
void Outline(Canvas& canvas, const Rect& rect) {
    if (!rect.IsEmpty()) {
        canvas.FrameRect(rect, kBlack);
    }
}

// Voltage read-out of index i; the end position shows the last sample.
std::string VoltsAt(const PlotData& data, uint32_t index) {
    return FormatReadoutVoltsAt(data.samples, data.sampleCount, index);
}

} // namespace

// The mrv:: prefix is needed here and in the next two methods, because inside the class the plain
// name finds the member and hides the free function.
int32_t PlotRenderer::IndexToX(const ViewWindow& window, uint64_t index) const {
    return mrv::IndexToX(layout_.plotArea, window, index);
}

uint32_t PlotRenderer::XToIndex(const ViewWindow& window, int32_t x) const {
    return mrv::XToIndex(layout_.plotArea, window, x);
}

bool PlotRenderer::IsVisibleX(const ViewWindow& window, uint32_t sampleCount, int32_t x) const {
    return mrv::IsVisibleX(layout_.plotArea, window, sampleCount, x);
}

Rect PlotRenderer::CursorMarkerRect(int32_t x) const {
    return {x - kMarkerHalf, layout_.cursorStrip.top, x + kMarkerHalf, layout_.cursorStrip.bottom};
}

Rect PlotRenderer::TimeMarkMarkerRect(int32_t x) const {
    return {x - kMarkerHalf, layout_.timeMarkStrip.top, x + kMarkerHalf,
            layout_.timeMarkStrip.bottom};
}

void PlotRenderer::SetText(int32_t field, const std::string& text) {
    if (sink_ != nullptr) {
        sink_->SetReadoutText(field, text);
    }
}

// Swapping with an empty vector hands the list over and resets it in one step, so a region is
// reported once.
std::vector<Rect> PlotRenderer::TakeDamage() {
    std::vector<Rect> taken;
    taken.swap(damage_);
    return taken;
}

void PlotRenderer::AddDamage(const Rect& rect) {
    // layout_.clientHeight leaves out the overview strip's rows, so with a strip the limit has to
    // come from the strip's own bottom.
    const int32_t bottom = std::max(layout_.clientHeight - 1, layout_.overviewStrip.bottom);
    const Rect r = rect.Intersected({0, 0, layout_.clientWidth - 1, bottom});
    if (r.IsEmpty()) {
        return;
    }
    // Redraws touch a handful of rectangles; one that holds another (the
    // whole client after a full redraw) stands for both.
    auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.Intersected(inner) == inner;
    };
    for (const Rect& d : damage_) {
        if (holds(d, r)) {
            return;
        }
    }
    // The new rectangle replaces those it holds. Rectangles that merely overlap stay as separate
    // entries, so the list may cover some pixels twice.
    std::erase_if(damage_, [&](const Rect& d) { return holds(r, d); });
    damage_.push_back(r);
}

// One rectangle, as wide as the marker picture, covers both the picture and the line that runs
// down from it through the plot.
void PlotRenderer::AddMarkerColumnDamage(int32_t x, int32_t top) {
    AddDamage({x - kMarkerHalf, top, x + kMarkerHalf, layout_.plotArea.bottom + 1});
}

void PlotRenderer::RebuildView(Canvas& canvas, const PlotData& data, const PlotState& state) {
    const Rect client{0, 0, canvas.Width() - 1, canvas.Height() - 1};
    // Everything is repainted, so older damage is dropped and the client rectangle stands for all
    // of it.
    damage_.clear();
    AddDamage(client);
    if (data.samples == nullptr || data.sampleCount == 0) {
        canvas.SetClip(std::nullopt);
        canvas.FillRect(client, kPlotBackgroundColor);
        // Without this, a later partial redraw would paint the trace of the previous samples.
        envelope_.Clear();
        return;
    }

    std::string unitText;
    FormatTimeAuto(data.totalTime, unitText, displayUnit_);
    samplingTime_ = data.samplingTime;
    trailingZeros_ = TrailingZeroDigits(data.samplingTime);
    // Partial redraws map columns with this copy, not with state.window, so they match what was
    // last painted in full even if the state has moved on.
    window_ = ClampWindow(state.window, data.sampleCount);
    // The spans are copied because PaintMarked also runs in later partial redraws, when the
    // caller's array may be gone.
    marked_.assign(data.marked, data.marked + data.markedCount);
    gridStep_ = ComputeTimeGridStep(data.samplingTime, window_.count);

    scale_ = DeviceScale{DeviceScale::Usable(canvas.DeviceRatio())};
    // The range changes just before the envelope is computed from it, so that trace, axis and
    // marked spans agree through the partial redraws that follow.
    volts_ = nextVolts_;
    // At another ratio the trace has a column per device column.
    const Rect traceArea = scale_.IsIdentity() ? layout_.plotArea : scale_.Cells(layout_.plotArea);
    // With a summary, Compute gets the whole array and the window's position in it; without one,
    // it gets a pointer already moved to the window's first sample.
    if (SyncSummary(data)) {
        envelope_.Compute(summary_, data.samples, window_.first, window_.count, traceArea, volts_);
    } else {
        envelope_.Compute(data.samples + window_.first, window_.count, traceArea, volts_);
    }

    SetText(kReadoutTotalTime, FormatReadoutTime(data.totalTime, displayUnit_, trailingZeros_));
    SetText(kReadoutSamplingTime, FormatSamplingTimeText(data.samplingTime));
    // DrawTimeMark fills these in again when the mark is in view. For a mark outside the window
    // the time and volts stay blank, while DrawCursor below still writes the interval.
    SetText(kReadoutMarkTime, {});
    SetText(kReadoutMarkVolts, {});
    SetText(kReadoutMarkInterval, {});

    canvas.SetClip(std::nullopt);
    PaintStatic(canvas, client, true);
    if (state.timeMarkSet) {
        const int32_t x = IndexToX(window_, state.timeMark);
        if (IsVisibleX(window_, data.sampleCount, x)) {
            DrawTimeMark(canvas, data, state);
        }
    }
    // The cursor comes after the time mark, so it lies on top where both share a column.
    DrawCursor(canvas, data, state);
    PaintOverview(canvas, data);
}

void PlotRenderer::PaintOverview(Canvas& canvas, const PlotData& data) {
    const Rect& strip = layout_.overviewStrip;
    const Rect area = OverviewTraceArea(layout_);
    if (strip.IsEmpty() || area.IsEmpty()) {
        return;
    }
    canvas.SetClip(strip);
    canvas.FillRectAround(strip, area, canvas.FaceColor());
    canvas.FillRect(area, kWhite);
    const OverviewColumns mark = OverviewWindowColumns(area, data.sampleCount, window_);
    // The band goes down before the trace, which would otherwise be hidden, and the window's edges
    // are drawn last so that they stay visible over the trace.
    canvas.FillRect({mark.left, area.top, mark.right, area.bottom}, kOverviewWindowColor);
    const Rect traceArea = scale_.IsIdentity() ? area : scale_.Cells(area);
    // RebuildView has already run SyncSummary on this data, so a nonzero revision means that
    // summary_ matches these samples.
    if (summaryRevision_ != 0) {
        overview_.Compute(summary_, data.samples, 0, data.sampleCount, traceArea);
    } else {
        overview_.Compute(data.samples, data.sampleCount, traceArea);
    }
    if (scale_.IsIdentity()) {
        overview_.DrawTrace(canvas, kTraceColor);
    } else {
        overview_.DrawDevice(canvas, kTraceColor, nullptr, traceArea.left, traceArea.right,
                             scale_.LineWidth());
    }
    canvas.FrameRect(area.Inset(-1), kBlack);
    canvas.Line(mark.left, area.top, mark.left, area.bottom + 1, kOverviewWindowEdgeColor);
    canvas.Line(mark.right, area.top, mark.right, area.bottom + 1, kOverviewWindowEdgeColor);
    canvas.SetClip(std::nullopt);
}

// The pointer leads to the member itself, so its content changes with the next SyncSummary; null
// means that the last data had no revision or that none has been summarised yet.
const EnvelopeSummary* PlotRenderer::Summary() const {
    return summaryRevision_ != 0 ? &summary_ : nullptr;
}

// Brings summary_ in line with the data at the least cost: nothing for the same revision, an
// update of the changed range when the data is one step on, otherwise a full rebuild. With the
// summary at revision 7, data at 8 whose previous is 7 is updated; data at 9 whose previous is 8
// is rebuilt, because the change that led to 8 was not seen. False means there is no usable
// summary and the envelope must be computed from the samples.
bool PlotRenderer::SyncSummary(const PlotData& data) {
    const SampleChange& change = data.change;
    if (change.revision == 0) {
        // Forgetting the revision also forces a rebuild when data with a revision comes next.
        summaryRevision_ = 0;
        return false;
    }
    // A changed range says nothing about a different array, so a new pointer or count leads to a
    // rebuild even if the revisions would follow on.
    const bool sameArray = summaryRevision_ != 0 && data.samples == summarySamples_ &&
                           data.sampleCount == summary_.SampleCount();
    if (sameArray && change.revision == summaryRevision_) {
        return true;
    }
    if (sameArray && change.previous == summaryRevision_) {
        summary_.Update(data.samples, change.first, change.end);
    } else {
        summary_.Rebuild(data.samples, data.sampleCount);
        summarySamples_ = data.samples;
    }
    summaryRevision_ = change.revision;
    return true;
}

// Paints all that lies beneath the cursor and the time mark, clipped to region, so a marker is
// erased by repainting the region it covered. Partial redraws pass withText false: their regions
// start at the cursor or time-mark strip, below the time labels, so those remain as the last full
// redraw left them.
void PlotRenderer::PaintStatic(Canvas& canvas, const Rect& region, bool withText) const {
    const PlotLayout& l = layout_;
    const Color face = canvas.FaceColor();
    canvas.SetClip(region);

    // Background. The panel and the plot area are most of the client; their
    // pixels are filled once, not painted over by the fills beneath them.
    canvas.FillRectAround({0, 0, l.clientWidth - 1, l.clientHeight - 1}, l.panel,
                          kPlotBackgroundColor);
    canvas.FillRect(l.labelStrip, face);
    canvas.FillRect(l.tickBand, face);
    canvas.Line(0, l.tickBand.bottom, l.clientWidth, l.tickBand.bottom, kBlack);
    canvas.FillRect(l.cursorStrip, kPlotBackgroundColor);
    canvas.FillRect(l.timeMarkStrip, kPlotBackgroundColor);
    canvas.FillRectAround(l.panel, l.plotArea, face);
    Outline(canvas, l.panelFrame);
    canvas.FillRect(l.plotArea, kWhite);

    // Grids and trace only over the plot columns inside the region.
    const auto plotSpan = Intersect(region, {l.plotArea.left, 0, l.plotArea.right, l.clientHeight});
    // Without overlap the range 0 to -1 is empty, and PaintTimeGrid then skips every grid line.
    const int32_t fromX = plotSpan ? plotSpan->left : 0;
    const int32_t toX = plotSpan ? plotSpan->right : -1;

    PaintTimeGrid(canvas, fromX, toX, withText);
    if (withText) {
        DrawVoltageAxisLabels(canvas, l.plotArea, volts_);
    }
    Outline(canvas, l.panelFrame);
    Outline(canvas, l.plotBorder);
    if (plotSpan) {
        DrawVoltageAxisGrid(canvas, l.plotArea, volts_, fromX, toX);
        PaintTrace(canvas, fromX, toX);
        PaintMarked(canvas, fromX, toX);
    }
    canvas.SetClip(std::nullopt);
}

void PlotRenderer::PaintMarked(Canvas& canvas, int32_t fromX, int32_t toX) const {
    if (marked_.empty()) {
        return;
    }
    const Rect& area = layout_.plotArea;
    const VoltageScale scale = VoltageScale::Of(area, volts_);
    // The sums are taken in 64 bits because first + count can exceed a uint32_t.
    const uint64_t windowEnd = uint64_t{window_.first} + window_.count;
    for (const PlotMarkedSpan& span : marked_) {
        const uint64_t end = uint64_t{span.first} + span.count;
        if (end <= window_.first || span.first >= windowEnd) {
            continue;
        }
        // The drawn part is cut to the window, the repainted columns and the plot area. For a
        // window of samples 100 to 199 and a span of 20 from 90, end is 110, so the line runs from
        // the column of sample 100 to that of 109.
        const int32_t x0 = std::max(
            {IndexToX(window_, std::max<uint64_t>(span.first, window_.first)), fromX, area.left});
        // At least the column of the span's first sample, up to its last.
        const int32_t x1 = std::min(
            {std::max(x0, IndexToX(window_, std::min(end, windowEnd) - 1)), toX, area.right});
        if (x0 > x1) {
            continue;
        }
        // A zoomed voltage axis may leave the clamped level out of view.
        if (span.level < volts_.low || span.level > volts_.high) {
            continue;
        }
        const double v = span.level;
        // The clamp keeps the line inside the plot area should the scale round a level at the edge
        // of the range to a row beyond it.
        const int32_t y = std::min(std::max(scale.Row(v), area.top), area.bottom);
        // Two rows, toward the middle, so that the colour shows beside the trace.
        const int32_t inner = y < (area.top + area.bottom) / 2 ? y + 1 : y - 1;
        canvas.Line(x0, y, x1 + 1, y, kClampedTraceColor);
        canvas.Line(x0, inner, x1 + 1, inner, kClampedTraceColor);
    }
}

void PlotRenderer::PaintTrace(Canvas& canvas, int32_t fromX, int32_t toX) const {
    if (scale_.IsIdentity()) {
        envelope_.Draw(canvas, kTraceColor, kClipMarkerColor, fromX, toX);
        return;
    }
    // A canvas of another ratio than the full redraw's would put the device
    // columns elsewhere: the next full redraw draws the trace.
    if (canvas.DeviceRatio() != scale_.ratio) {
        return;
    }
    // The last device column of toX is the one before the next plot column's edge. Widening toX
    // first keeps the + 1 from overflowing.
    envelope_.DrawDevice(canvas, kTraceColor, &kClipMarkerColor, scale_.Edge(fromX),
                         scale_.Edge(int64_t{toX} + 1) - 1, scale_.LineWidth());
}

void PlotRenderer::PaintTimeGrid(Canvas& canvas, int32_t fromX, int32_t toX, bool withText) const {
    const PlotLayout& l = layout_;
    const TextStyle style{TextAlign::Center, TextVAlign::Bottom, kBlack, canvas.FaceColor()};
    std::string label;
    UnitLabel(displayUnit_, label);
    // Indices come from the whole window and are filtered by column, so a partial redraw puts its
    // lines exactly where the full one did. Tick and grid line share one x and therefore line up.
    for (const uint32_t m : TimeGridIndices(window_, gridStep_.stepSamples)) {
        const int32_t x = IndexToX(window_, m);
        if (x < fromX || x > toX) {
            continue;
        }
        canvas.Line(x, l.tickBand.top, x, l.tickBand.bottom + 1, kBlack);
        canvas.Line(x, l.plotArea.top, x, l.plotArea.bottom + 1, kGridGray);
        if (withText) {
            std::string text;
            FormatTimeInUnit(IndexToTime(m, samplingTime_), displayUnit_, text);
            canvas.Text(x, l.tickBand.top, text + " " + label, style);
        }
    }
}

void PlotRenderer::DrawTimeMark(Canvas& canvas, const PlotData& data, const PlotState& state) {
    const int32_t x = IndexToX(window_, state.timeMark);
    if (IsVisibleX(window_, data.sampleCount, x)) {
        // Set only when the mark is really drawn, so an out-of-view mark leaves the last painted
        // column in place.
        lastTimeMarkX_ = x;
        AddMarkerColumnDamage(x, layout_.timeMarkStrip.top);
        canvas.Line(x, layout_.y0, x, layout_.plotArea.bottom + 1, kTimeMarkColor);
        canvas.Blit(x - kMarkerHalf, layout_.timeMarkStrip.top, TimeMarkMarkerPicture());
    }
    // The read-outs are written even when the mark itself is out of view.
    WriteMarkReadouts(data, state);
}

void PlotRenderer::WriteMarkReadouts(const PlotData& data, const PlotState& state) {
    const TimeValue markTime = IndexToTime(state.timeMark, data.samplingTime);
    const TimeValue cursorTime = IndexToTime(state.cursor, data.samplingTime);
    SetText(kReadoutMarkTime, FormatReadoutTime(markTime, displayUnit_, trailingZeros_));
    SetText(kReadoutMarkVolts, VoltsAt(data, state.timeMark));
    // Cursor minus mark, so the interval is negative while the cursor is left of the mark.
    // DrawCursor uses the same order.
    SetText(kReadoutMarkInterval, FormatIntervalTime(cursorTime - markTime, trailingZeros_));
}

void PlotRenderer::DrawCursor(Canvas& canvas, const PlotData& data, const PlotState& state) {
    const int32_t x = IndexToX(window_, state.cursor);
    // Unlike the time mark's column, this one is recorded even when the cursor is off the plot and
    // nothing is drawn.
    lastCursorX_ = x;
    // A cursor scrolled out of the window maps off the plot and is not drawn
    // there; its read-outs still say where it is.
    if (x <= layout_.plotArea.right + 1) {
        AddMarkerColumnDamage(x, layout_.cursorStrip.top);
        canvas.Line(x, layout_.cursorStrip.bottom, x, layout_.plotArea.bottom + 1, kCursorColor);
        canvas.Blit(x - kMarkerHalf, layout_.cursorStrip.top, CursorMarkerPicture());
    }

    const TimeValue cursorTime = IndexToTime(state.cursor, data.samplingTime);
    SetText(kReadoutCursorTime, FormatReadoutTime(cursorTime, displayUnit_, trailingZeros_));
    SetText(kReadoutCursorVolts, VoltsAt(data, state.cursor));
    // The interval depends on the cursor too, so it is refreshed with each cursor draw; the mark's
    // own time and volts do not change when the cursor moves.
    if (state.timeMarkSet) {
        const TimeValue markTime = IndexToTime(state.timeMark, data.samplingTime);
        SetText(kReadoutMarkInterval, FormatIntervalTime(cursorTime - markTime, trailingZeros_));
    }
}

void PlotRenderer::RedrawCursorMove(Canvas& canvas, const PlotData& data, const PlotState& state,
                                    int32_t oldCursorX) {
    oldCursorX = ClampColumn(oldCursorX, layout_);
    // The old cursor touched its marker strip and its own column below it.
    const Rect oldColumn{oldCursorX - 1, layout_.cursorStrip.top, oldCursorX + 1,
                         layout_.clientHeight - 1};
    // The marker picture is wider than the three columns of oldColumn, so the whole strip is
    // repainted as well.
    PaintStatic(canvas, layout_.cursorStrip, false);
    PaintStatic(canvas, oldColumn, false);
    AddDamage(layout_.cursorStrip);
    AddDamage(oldColumn);
    // The old column may have cut through the time mark's line or picture, so the mark is drawn
    // again, and before the cursor to keep the order of a full redraw.
    if (state.timeMarkSet) {
        DrawTimeMark(canvas, data, state);
    }
    DrawCursor(canvas, data, state);
}

// Erases nothing: it paints over what is there, so it suits a mark or cursor that has not left an
// old column behind.
void PlotRenderer::DrawTimeMarkAndCursor(Canvas& canvas, const PlotData& data,
                                         const PlotState& state) {
    if (state.timeMarkSet) {
        DrawTimeMark(canvas, data, state);
    }
    DrawCursor(canvas, data, state);
}

// Expects state.timeMarkSet to be cleared already; otherwise the DrawCursor call at the end writes
// the interval back after it was blanked here.
void PlotRenderer::EraseTimeMark(Canvas& canvas, const PlotData& data, const PlotState& state,
                                 int32_t markX) {
    markX = ClampColumn(markX, layout_);
    SetText(kReadoutMarkTime, {});
    SetText(kReadoutMarkVolts, {});
    SetText(kReadoutMarkInterval, {});
    // A mark outside the window has no pixels to remove, so blanking its read-outs is enough.
    if (!IsVisibleX(window_, data.sampleCount, markX)) {
        return;
    }
    const Rect markColumn{markX - 1, layout_.timeMarkStrip.top, markX + 1,
                          layout_.clientHeight - 1};
    PaintStatic(canvas, layout_.timeMarkStrip, false);
    PaintStatic(canvas, markColumn, false);
    AddDamage(layout_.timeMarkStrip);
    AddDamage(markColumn);
    // The repainted column may have run through the cursor's line or picture, which has to be
    // restored.
    DrawCursor(canvas, data, state);
}

void PlotRenderer::WriteMouseReadout(const PlotData& data, const PlotState& state, int32_t mouseX) {
    const uint32_t index = XToIndex(window_, mouseX);
    // Positive when the mouse is right of the cursor, negative when it is left. Only text changes
    // here, so no canvas is needed and no damage is added.
    const TimeValue d =
        IndexToTime(index, data.samplingTime) - IndexToTime(state.cursor, data.samplingTime);
    SetText(kReadoutMouseInterval, FormatIntervalTime(d, trailingZeros_));
}

} // namespace mrv
