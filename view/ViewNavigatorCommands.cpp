/*
 * Decides whether a view command may run and carries it out on the zoom level, cursor, time mark
 * and voltage axis. A command goes from RunCommand through IsCommandEnabled to a switch, and ids
 * that neither switch lists go on to the voltage functions. The two switches belong together:
 * arithmetic in the second relies on conditions tested in the first. Edit positions come from
 * history_, whose state the enabling checks can also change.
 */
#include <algorithm>

#include "view/ViewNavigator.h"

namespace mrv {

bool ViewNavigator::IsViewCommand(int32_t id) {
    return std::find(std::begin(kViewCommandIds), std::end(kViewCommandIds), id) !=
           std::end(kViewCommandIds);
}

bool ViewNavigator::HistoryCheck() {
    return history_.CheckLatest(cursor_);
}

bool ViewNavigator::IsCommandEnabled(int32_t id) {
    using namespace viewcmd;
    if (!HasWaveform()) {
        return false;
    }
    const ZoomTable& z = zoom_;
    const uint32_t n = SampleCount();
    switch (id) {
    case kZoomAll:
    case kZoomOut:
        // Levels run from 0, the whole waveform, to maxLevel, the deepest zoom.
        return z.enabled && z.level != 0;
    case kZoomStandard:
        return z.enabled && z.level != z.standardLevel;
    case kZoomMax:
    case kZoomIn:
        return z.enabled && z.level < z.maxLevel;
    case kZoomSetStandard:
        // Neither end of the level range can be made the standard, nor can the level that already
        // is.
        return z.enabled && z.level != 0 && z.level != z.standardLevel && z.level != z.maxLevel;
    case kZoomDefaultStandard:
        return z.enabled && z.standardLevel != z.DefaultStandardLevel();

    case kCursorToTimeMark:
        return markSet_ && mark_ != cursor_;
    case kCursorToStart:
    case kStepBack:
    case kPageBack:
        return cursor_ != 0;
    case kStepForward:
    case kPageForward:
        // The cursor may stand from 0 to n, one place past the last sample: with 1000 samples this
        // still holds at 999 and fails at 1000.
        return cursor_ < n;
    case kCursorToLastEdit:
        return HistoryCheck();
    case kCursorBack:
        // The check comes first, as the menu asks "最終編集後へ移動" before
        // this: a cursor standing on the latest position may step back.
        HistoryCheck();
        return history_.CanGoBack();
    case kCursorForward:
        HistoryCheck();
        return history_.CanGoForward();
    case kCursorToTime:
        return true;

    case kMarkAtCursor:
    case kMarkAtStart:
    case kMarkAtTime:
        return !markSet_;
    case kMarkAtLastEdit: {
        // Called before markSet_ is tested, because && would otherwise skip the check's effect on
        // the history whenever a mark is set.
        const bool latestDiffers = HistoryCheck();
        return !markSet_ && latestDiffers;
    }
    case kMarkToCursor:
        return markSet_ && mark_ != cursor_;
    case kMarkToStart:
    case kMarkToTime:
        return markSet_;
    case kMarkToLastEdit: {
        const bool latestDiffers = HistoryCheck();
        return markSet_ && latestDiffers;
    }
    case kMarkDelete:
        // A mark scrolled out of view can still be moved by command, but not deleted.
        return TimeMarkVisible();
    default:
        return IsVoltsCommandEnabled(id);
    }
}

// Caps the level at the deepest one. The level has to be set before the recentring, since the
// window's size follows from it.
void ViewNavigator::SetZoomLevel(uint32_t level) {
    zoom_.level = std::min(level, zoom_.maxLevel);
    Recentre();
    FullRedraw();
}

void ViewNavigator::ZoomToStandard() {
    SetZoomLevel(zoom_.standardLevel);
}

// At level 0 the window covers the whole waveform, so it has to start at sample 0 and is not
// recentred on the cursor.
void ViewNavigator::ZoomToWhole() {
    zoom_.level = 0;
    first_ = 0;
    FullRedraw();
}

void ViewNavigator::MoveCursorAndStandOnEntry(uint32_t index) {
    MoveCursor(index);
    // Set after the move, so the flag ends up true whatever the move does to it.
    history_.SetOnEntry(true);
}

// Returns false and leaves index untouched when there is no dialog or it reports no choice.
bool ViewNavigator::AskPosition(TimeEntryPurpose purpose, uint32_t& index) {
    if (timeEntry_ == nullptr) {
        return false;
    }
    const PlotData data = surface_.Data();
    TimeEntryPosition position;
    position.samplingTime = data.samplingTime;
    position.sampleCount = data.sampleCount;
    position.cursorIndex = cursor_;
    position.timeMarkIndex = mark_;
    position.timeMarkSet = markSet_;
    int64_t chosen = 0;
    if (!timeEntry_->AskPosition(purpose, position, chosen)) {
        return false;
    }
    // The end position itself is allowed: with 1000 samples, 1200 becomes 1000 and -5 becomes 0.
    index = static_cast<uint32_t>(std::clamp<int64_t>(chosen, 0, data.sampleCount));
    return true;
}

void ViewNavigator::RunCommand(int32_t id) {
    using namespace viewcmd;
    // Checked again here, so callers need not ask first and the cases below can count on their
    // conditions.
    if (!IsCommandEnabled(id)) {
        return;
    }
    const uint32_t n = SampleCount();
    const uint32_t half = zoom_.VisibleCount() / 2;
    uint32_t index = 0;
    switch (id) {
    case kZoomAll:
        ZoomToWhole();
        break;
    case kZoomStandard:
        ZoomToStandard();
        break;
    case kZoomMax:
        SetZoomLevel(zoom_.maxLevel);
        break;
    case kZoomIn:
        SetZoomLevel(zoom_.level + 1);
        break;
    case kZoomOut:
        // Cannot wrap below zero, as the command is disabled at level 0.
        SetZoomLevel(zoom_.level - 1);
        break;
    case kZoomSetStandard:
        // Changes only which level counts as standard; the view stays as it is, so nothing is
        // redrawn.
        zoom_.standardLevel = zoom_.level;
        break;
    case kZoomDefaultStandard:
        zoom_.standardLevel = zoom_.DefaultStandardLevel();
        break;

    case kCursorToTimeMark:
        MoveCursor(mark_);
        break;
    case kCursorToStart:
        MoveCursor(0);
        break;
    case kCursorToLastEdit:
        MoveCursorAndStandOnEntry(history_.Latest());
        break;
    case kCursorBack:
        MoveCursorAndStandOnEntry(history_.Back());
        break;
    case kCursorForward:
        MoveCursorAndStandOnEntry(history_.Forward());
        break;
    case kCursorToTime:
        if (AskPosition(TimeEntryPurpose::CursorMove, index)) {
            MoveCursor(index);
        }
        break;
    case kStepBack:
        MoveCursor(cursor_ - 1);
        break;
    case kStepForward:
        MoveCursor(cursor_ + 1);
        break;
    case kPageBack:
        // Pages by half the visible span: with 1000 samples in view, a cursor at 800 goes to 300
        // and one at 300 goes to 0.
        MoveCursor(cursor_ < half ? 0 : cursor_ - half);
        break;
    case kPageForward:
        // The sum is taken in 64 bits so that it cannot wrap before it is compared with n.
        MoveCursor(uint64_t{cursor_} + half > n ? n : cursor_ + half);
        break;

    case kMarkAtCursor:
        SetTimeMark(cursor_);
        break;
    case kMarkAtStart:
        SetTimeMark(0);
        break;
    case kMarkAtLastEdit:
        SetTimeMark(history_.Latest());
        break;
    case kMarkAtTime:
        if (AskPosition(TimeEntryPurpose::TimeMarkSet, index)) {
            SetTimeMark(index);
        }
        break;
    case kMarkToCursor:
        DeleteTimeMark();
        SetTimeMark(cursor_);
        break;
    case kMarkToStart:
        DeleteTimeMark();
        SetTimeMark(0);
        break;
    case kMarkToLastEdit:
        DeleteTimeMark();
        SetTimeMark(history_.Latest());
        break;
    case kMarkToTime:
        // The old mark is deleted only once a position has been chosen, so cancelling the dialog
        // keeps it.
        if (AskPosition(TimeEntryPurpose::TimeMarkMove, index)) {
            DeleteTimeMark();
            SetTimeMark(index);
        }
        break;
    case kMarkDelete:
        DeleteTimeMark();
        break;
    default:
        RunVoltsCommand(id);
        break;
    }
}

} // namespace mrv
