/*
 * Turns wheel turns and key presses into changes of the window and cursor. Zooming and scrolling
 * by wheel set first_ directly and leave the cursor's sample alone, while the keys move the
 * cursor, reuse RunCommand or page both together. Paths that change first_ here must keep the
 * window inside the waveform and end in one full redraw.
 */
#include <algorithm>

#include "view/ViewNavigator.h"

namespace mrv {

void ViewNavigator::WheelZoom(int32_t x, int32_t steps) {
    const int32_t command = steps > 0 ? viewcmd::kZoomIn : viewcmd::kZoomOut;
    const Rect& plot = surface_.Layout().plotArea;
    // At least one column, so the share computed below never divides by zero.
    const int32_t columns = std::max(plot.Width(), 1);
    const int32_t column = std::clamp(x, plot.left, plot.left + columns - 1);
    bool changed = false;
    for (int32_t left = steps < 0 ? -steps : steps; left > 0; --left) {
        if (!IsCommandEnabled(command)) {
            break;
        }
        // Read with the old level still in force; after the level changes, the same column would
        // give another sample.
        const uint32_t anchor = XToIndex(plot, Window(), column);
        zoom_.level = steps > 0 ? zoom_.level + 1 : zoom_.level - 1;
        // Samples left of the anchor at the new level, so it stays under x.
        const double share = static_cast<double>(column - plot.left) / columns;
        // With 1000 columns, column 250 from the left and 400 samples now visible, before is 100,
        // so an anchor of 600 gives a window from 500.
        const auto before = static_cast<uint32_t>(zoom_.VisibleCount() * share + 0.5);
        first_ = anchor > before ? anchor - before : 0;
        KeepWindowInside();
        changed = true;
    }
    if (changed) {
        FullRedraw();
    }
}

void ViewNavigator::WheelScroll(int32_t tenths) {
    if (!HasWaveform() || tenths == 0) {
        return;
    }
    const uint32_t n = SampleCount();
    const uint32_t count = zoom_.VisibleCount();
    // One tenth is at least one sample, so a narrow window still moves. With 1000 samples in view,
    // 3 tenths are 300 samples; going back from 200 then stops at 0.
    const uint64_t step = uint64_t{std::max<uint32_t>(count / 10, 1)} *
                          static_cast<uint64_t>(tenths < 0 ? -int64_t{tenths} : tenths);
    uint32_t first = first_;
    if (tenths > 0) {
        first = static_cast<uint32_t>(std::min<uint64_t>(first_ + step, n - count));
    } else {
        first = step < first_ ? first_ - static_cast<uint32_t>(step) : 0;
    }
    if (first != first_) {
        first_ = first;
        FullRedraw();
    }
}

// One column's worth of samples, at least one.
uint32_t ViewNavigator::ColumnStep() const {
    const int32_t columns = std::max(surface_.Layout().plotArea.Width(), 1);
    const double perColumn = static_cast<double>(zoom_.VisibleCount()) / columns;
    // 5000 samples on 1000 columns give 5; 300 samples give 0.3, which rounds to 0 and is raised
    // to 1.
    return std::max<uint32_t>(static_cast<uint32_t>(perColumn + 0.5), 1);
}

// The window moves by a screen and a cursor in view moves with it, keeping
// its column. At the end of the waveform the cursor goes to that end.
void ViewNavigator::PageBy(bool forward) {
    const uint32_t n = SampleCount();
    const uint32_t count = zoom_.VisibleCount();
    uint32_t first = first_;
    if (forward) {
        first = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{first_} + count, n - count));
    } else {
        first = count < first_ ? first_ - count : 0;
    }
    // The window is already at that end, so only the cursor can still move.
    if (first == first_) {
        const uint32_t end = forward ? n : 0;
        if (cursor_ != end) {
            MoveCursor(end);
        }
        return;
    }
    // Tested while first_ still holds the old window, so it must stay ahead of the assignment
    // below.
    if (IsVisibleIndex(cursor_)) {
        previousCursor_ = cursor_;
        // Shifts by the distance really moved: with 1000 samples, 400 in view from 500 and the
        // cursor at 700, the window stops at 600 and the cursor goes to 800.
        cursor_ = forward ? std::min(cursor_ + (first - first_), n) : cursor_ - (first_ - first);
        history_.SetOnEntry(false);
    }
    first_ = first;
    FullRedraw();
}

void ViewNavigator::KeyPress(ViewKey key) {
    using namespace viewcmd;
    if (!HasWaveform()) {
        return;
    }
    const uint32_t n = SampleCount();
    switch (key) {
    case ViewKey::Left:
        // Shares the step command's condition, but moves by a column's worth of samples rather
        // than by one.
        if (IsCommandEnabled(kStepBack)) {
            const uint32_t step = ColumnStep();
            MoveCursor(cursor_ < step ? 0 : cursor_ - step);
        }
        break;
    case ViewKey::Right:
        if (IsCommandEnabled(kStepForward)) {
            MoveCursor(
                static_cast<uint32_t>(std::min<uint64_t>(uint64_t{cursor_} + ColumnStep(), n)));
        }
        break;
    case ViewKey::Home:
        RunCommand(kCursorToStart);
        break;
    case ViewKey::End:
        if (cursor_ != n) {
            MoveCursor(n);
        }
        break;
    case ViewKey::PageUp:
        PageBy(false);
        break;
    case ViewKey::PageDown:
        PageBy(true);
        break;
    case ViewKey::ZoomIn:
        RunCommand(kZoomIn);
        break;
    case ViewKey::ZoomOut:
        RunCommand(kZoomOut);
        break;
    }
}

} // namespace mrv
