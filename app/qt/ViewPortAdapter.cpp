/*
 * Connects the frame's side to the CSGEView: most calls pass straight to the view's Navigator,
 * hits are translated into ViewArea, and time entry goes through a dialog runner. The adapter
 * registers itself with the view as its time entry port and withdraws on destruction, so the view
 * must outlive it.
 */
#include "app/qt/ViewPortAdapter.h"

#include "core/CSGEDoc.h"
#include "dialogs/GetTimeCallers.h"
#include "dialogs/qt/CGetTimeDlgRunner.h"
#include "view/qt/CSGEView.h"

namespace mrv {

// Members are initialised in the order of their declaration, so ownGetTimeRunner_ has to be
// declared before getTimeRunner_, which takes its address from it.
ViewPortAdapter::ViewPortAdapter(CSGEView& view, const CSGEDoc& doc)
    : view_(view), doc_(doc), ownGetTimeRunner_(std::make_unique<CGetTimeDlgRunner>(&view)),
      getTimeRunner_(ownGetTimeRunner_.get()) {
    view_.SetTimeEntryPort(this);
}

ViewPortAdapter::~ViewPortAdapter() {
    // Otherwise the view would keep a pointer to a destroyed adapter.
    view_.SetTimeEntryPort(nullptr);
}

void ViewPortAdapter::ResetView() {
    view_.Navigator().ResetView();
}

void ViewPortAdapter::ApplyEditSpan(uint32_t startIndex, uint32_t endIndex) {
    view_.Navigator().ApplyEditSpan(startIndex, endIndex);
}

void ViewPortAdapter::SetEmittedLevels(bool on) {
    view_.SetEmittedLevels(on);
}

void ViewPortAdapter::RefreshAfterUndo() {
    view_.Navigator().RefreshAfterUndo();
}

uint32_t ViewPortAdapter::LastEditIndex() const {
    return view_.Navigator().LastEditIndex();
}

void ViewPortAdapter::ExportViewState(ViewStateBlock& state) const {
    view_.Navigator().ExportViewState(state);
}

void ViewPortAdapter::ImportViewState(const ViewStateBlock& state) {
    view_.Navigator().ImportViewState(state);
}

bool ViewPortAdapter::IsViewCommandEnabled(CommandId id) const {
    return view_.Navigator().IsCommandEnabled(id);
}

void ViewPortAdapter::RunViewCommand(CommandId id) {
    view_.Navigator().RunCommand(id);
}

ViewArea ViewPortAdapter::AreaAt(int32_t x, int32_t y) const {
    // Cases are matched by name, so the two enums need not share values; anything unlisted ends as
    // ViewArea::None.
    switch (view_.Navigator().ContextMenuHit(x, y)) {
    case ViewHit::Plot:
        return ViewArea::Plot;
    case ViewHit::CursorMarker:
        return ViewArea::CursorMarker;
    case ViewHit::TimeMarkMarker:
        return ViewArea::TimeMarkMarker;
    case ViewHit::TimeAxis:
        return ViewArea::TimeAxis;
    case ViewHit::None:
        break;
    }
    return ViewArea::None;
}

bool ViewPortAdapter::TimeMarkShown() const {
    return view_.Navigator().TimeMarkVisible();
}

void ViewPortAdapter::SetGetTimeRunner(GetTimeRunner* runner) {
    // Falling back to the own runner keeps getTimeRunner_ from being null, which AskPosition
    // relies on. A runner passed in stays the caller's and must live while it is set.
    getTimeRunner_ = runner != nullptr ? runner : ownGetTimeRunner_.get();
}

bool ViewPortAdapter::AskPosition(TimeEntryPurpose purpose, const TimeEntryPosition& position,
                                  int64_t& index) {
    GetTimeViewPosition where;
    where.samplingTime = position.samplingTime;
    where.count = position.sampleCount;
    where.cursorIndex = position.cursorIndex;
    where.timeMarkIndex = position.timeMarkIndex;
    where.timeMarkSet = position.timeMarkSet;
    GetTimeInputs inputs;
    // The purpose selects only how the inputs are prepared; the same position data serves all
    // three cases.
    switch (purpose) {
    case TimeEntryPurpose::CursorMove:
        inputs = CursorMoveTimeInputs(where);
        break;
    case TimeEntryPurpose::TimeMarkSet:
        inputs = TimeMarkSetTimeInputs(where);
        break;
    case TimeEntryPurpose::TimeMarkMove:
        inputs = TimeMarkMoveTimeInputs(where);
        break;
    }
    // The runner's answer is passed on unchanged, and index is left to the runner to fill.
    return getTimeRunner_->RunGetTime(inputs, index);
}

} // namespace mrv
