#pragma once
#include <array>
#include <cstdint>
#include <deque>

#include "core/ViewState.h"

namespace mrv {

// Where the recent edits started and ended, for the cursor's "最終編集後へ移動",
// "一つ前へ移動" and "一つ後へ移動". A ring of 128 positions of which at most
// 127 are kept: oldest O, next write W and read position Rd, all modulo 128.
class EditHistory {
public:
    EditHistory() { Reset(); }

    void Reset();

    // The history check of the commands that go to the latest position. It
    // fails on an empty history, and when the cursor already stands on the
    // latest position, which it then marks as on-entry.
    bool CheckLatest(uint32_t cursor);

    // The latest position (0 when empty); the read position moves there.
    uint32_t Latest();
    // One position older / newer than the read position.
    uint32_t Back();
    uint32_t Forward();

    // Records the edit of a .. b: both ends, or only b when a is where the
    // previous edit ended.
    void RecordEdit(uint32_t a, uint32_t b);

    // Removes the positions of the undone edit and returns where the cursor
    // goes: the undone edit's start (0 when the history is empty). Undos in a
    // row take back the edits from the latest on, each by the number of
    // positions it recorded.
    uint32_t Undo();

    bool CanGoBack() const { return !empty_ && back_ && onEntry_; }
    bool CanGoForward() const { return !empty_ && forward_ && onEntry_; }
    bool Empty() const { return empty_; }
    bool OnEntry() const { return onEntry_; }
    void SetOnEntry(bool on) { onEntry_ = on; }
    bool Pair() const { return pair_; }

    // Every stored field but the pair flags, which files do not keep: the
    // latest stays as it is, the earlier edits' are forgotten.
    void Export(ViewState& s) const;
    void Import(const ViewState& s);

private:
    static uint32_t Step(uint32_t i, int32_t by) {
        return (i + kHistorySlots + by) % kHistorySlots;
    }
    void ToLatest();
    void Push(uint32_t x);

    std::array<uint32_t, kHistorySlots> ring_{};
    uint32_t oldest_ = 0;
    uint32_t next_ = 0;
    uint32_t read_ = 0;
    bool empty_ = true;
    bool back_ = false;
    bool forward_ = false;
    bool onEntry_ = false;
    bool pair_ = true;
    // The pair flags of the edits before the latest, newest last; no more
    // than the ring can hold positions for.
    std::deque<bool> earlierPairs_;
};

} // namespace mrv
