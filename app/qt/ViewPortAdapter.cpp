#include "app/qt/ViewPortAdapter.h"

#include <algorithm>
#include <cstring>

#include "core/CSGEDoc.h"
#include "view/qt/CSGEView.h"

namespace mrv {

namespace {

bool Contains(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void PutU32(ViewStateBlock& block, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const ViewStateBlock& block, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
    return value;
}

// Offsets of the fields this view keeps in the stored navigation state.
constexpr size_t kCursorOffset = 0;
constexpr size_t kFirstOffset = 4;

} // namespace

void ViewPortAdapter::ResetView() {
    view_.EnsureBackBuffer();
    view_.RecomputeLayout();
    state_ = PlotState{};
    state_.window = ViewWindow{0, doc_.SampleCount()};
    Redraw();
}

void ViewPortAdapter::ApplyEditSpan(uint32_t startIndex, uint32_t endIndex) {
    (void)startIndex;
    state_.cursor = std::min(endIndex, doc_.SampleCount());
    Redraw();
}

void ViewPortAdapter::RefreshAfterUndo() {
    state_.cursor = std::min(state_.cursor, doc_.SampleCount());
    Redraw();
}

uint32_t ViewPortAdapter::LastEditIndex() const {
    return state_.cursor;
}

void ViewPortAdapter::ExportViewState(ViewStateBlock& state) const {
    state.fill(0);
    PutU32(state, kCursorOffset, state_.cursor);
    PutU32(state, kFirstOffset, state_.window.first);
}

void ViewPortAdapter::ImportViewState(const ViewStateBlock& state) {
    view_.EnsureBackBuffer();
    view_.RecomputeLayout();
    const uint32_t n = doc_.SampleCount();
    state_ = PlotState{};
    state_.window = ViewWindow{0, n};
    state_.cursor = std::min(GetU32(state, kCursorOffset), n);
    Redraw();
}

bool ViewPortAdapter::IsViewCommandEnabled(CommandId) const {
    return false;
}

void ViewPortAdapter::RunViewCommand(CommandId) {}

ViewArea ViewPortAdapter::AreaAt(int32_t x, int32_t y) const {
    const PlotLayout& layout = view_.Renderer().Layout();
    if (Contains(layout.plotArea, x, y))
        return ViewArea::Plot;
    const int32_t half = kMarkerPictureSize / 2;
    const int32_t cursorX = IndexToX(layout.plotArea, state_.window, state_.cursor);
    if (Contains(layout.cursorStrip, x, y) && x >= cursorX - half && x <= cursorX + half)
        return ViewArea::CursorMarker;
    if (state_.timeMarkSet) {
        const int32_t markX = IndexToX(layout.plotArea, state_.window, state_.timeMark);
        if (Contains(layout.timeMarkStrip, x, y) && x >= markX - half && x <= markX + half)
            return ViewArea::TimeMarkMarker;
    }
    if (Contains(layout.labelStrip, x, y) || Contains(layout.tickBand, x, y))
        return ViewArea::TimeAxis;
    return ViewArea::None;
}

bool ViewPortAdapter::TimeMarkShown() const {
    if (!state_.timeMarkSet)
        return false;
    const PlotLayout& layout = view_.Renderer().Layout();
    const int32_t x = IndexToX(layout.plotArea, state_.window, state_.timeMark);
    return IsVisibleX(layout.plotArea, state_.window, doc_.SampleCount(), x);
}

void ViewPortAdapter::Redraw() {
    view_.RebuildView(state_);
}

} // namespace mrv
