/*
 * Keeps the ends of edits in a ring where next_ is the slot to write and the one before it holds
 * the latest position. RecordEdit and Undo mirror each other through pair_, which says whether the
 * latest edit stored two positions or one; earlierPairs_ holds that flag for the edits before it.
 * Back and Forward move only read_ and the flags that limit it.
 */
#include "view/EditHistory.h"

#include <algorithm>

namespace mrv {

void EditHistory::Reset() {
    oldest_ = 0;
    next_ = 0;
    // The slot before next_, modulo the ring size, where ToLatest would put it.
    read_ = kHistorySlots - 1;
    empty_ = true;
    back_ = false;
    forward_ = false;
    onEntry_ = false;
    pair_ = true;
    earlierPairs_.clear();
}

void EditHistory::ToLatest() {
    read_ = Step(next_, -1);
    back_ = true;
    forward_ = false;
}

void EditHistory::Push(uint32_t x) {
    ring_[next_] = x;
    next_ = Step(next_, 1);
    // A full ring drops its oldest position, so 127 remain.
    if (next_ == oldest_) {
        oldest_ = Step(oldest_, 1);
    }
    empty_ = false;
}

bool EditHistory::CheckLatest(uint32_t cursor) {
    if (empty_) {
        onEntry_ = false;
        return false;
    }
    if (cursor == ring_[Step(next_, -1)]) {
        ToLatest();
        onEntry_ = true;
        return false;
    }
    return true;
}

uint32_t EditHistory::Latest() {
    if (empty_) {
        return 0;
    }
    ToLatest();
    return ring_[read_];
}

// Does not check for the oldest end itself, so call it only while CanGoBack() holds.
uint32_t EditHistory::Back() {
    forward_ = true;
    read_ = Step(read_, -1);
    if (read_ == oldest_) {
        back_ = false;
    }
    return ring_[read_];
}

uint32_t EditHistory::Forward() {
    back_ = true;
    read_ = Step(read_, 1);
    // The newest position lies just before next_, so there is nothing further to step to.
    if (Step(read_, 1) == next_) {
        forward_ = false;
    }
    return ring_[read_];
}

void EditHistory::RecordEdit(uint32_t a, uint32_t b) {
    if (!empty_) {
        // pair_ still describes the previous edit here and must be saved before it is overwritten
        // below.
        earlierPairs_.push_back(pair_);
        if (earlierPairs_.size() >= kHistorySlots)
            earlierPairs_.pop_front();
    }
    if (empty_) {
        Push(a);
        Push(b);
        pair_ = true;
    } else if (a == Latest()) {
        // Edits 10..20 and 20..30 store 10, 20, 30. Undo then returns 20 and drops one position,
        // and the next Undo returns 10 and drops two.
        pair_ = false;
        Push(b);
    } else {
        Push(a);
        pair_ = true;
        Push(b);
    }
    ToLatest();
    onEntry_ = true;
}

uint32_t EditHistory::Undo() {
    if (empty_) {
        return 0;
    }
    next_ = Step(next_, -1);
    ToLatest();
    const uint32_t cursor = ring_[read_];
    onEntry_ = true;
    if (pair_) {
        next_ = Step(next_, -1);
        ToLatest();
        // The cursor goes to a start that has just left the ring, so it no longer stands on a
        // stored position.
        onEntry_ = false;
    }
    if (oldest_ == next_) {
        empty_ = true;
        earlierPairs_.clear();
    } else if (!earlierPairs_.empty()) {
        // The edit before the undone one is now the latest, so its flag becomes current for the
        // next Undo.
        pair_ = earlierPairs_.back();
        earlierPairs_.pop_back();
    }
    return cursor;
}

void EditHistory::Export(ViewState& s) const {
    // Element by element: the record is packed.
    for (uint32_t i = 0; i < kHistorySlots; ++i) {
        s.history[i] = ring_[i];
    }
    s.historyOldest = oldest_;
    s.historyNext = next_;
    s.historyRead = read_;
    s.historyEmpty = empty_ ? 1 : 0;
    s.backPossible = back_ ? 1 : 0;
    s.forwardPossible = forward_ ? 1 : 0;
    s.onEntry = onEntry_ ? 1 : 0;
}

void EditHistory::Import(const ViewState& s) {
    for (uint32_t i = 0; i < kHistorySlots; ++i) {
        ring_[i] = s.history[i];
    }
    // A damaged record must not index outside the ring.
    oldest_ = s.historyOldest % kHistorySlots;
    next_ = s.historyNext % kHistorySlots;
    read_ = s.historyRead % kHistorySlots;
    empty_ = s.historyEmpty != 0;
    back_ = s.backPossible != 0;
    forward_ = s.forwardPossible != 0;
    onEntry_ = s.onEntry != 0;
    // These flags described the ring just replaced.
    earlierPairs_.clear();
}

} // namespace mrv
