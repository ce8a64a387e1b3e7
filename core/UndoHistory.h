#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace mrv {

// Undo kinds: the change touched the samples only, or also the timebase.
inline constexpr int32_t kUndoSamples = -1;
inline constexpr int32_t kUndoTimebase = -10;

// What the history may hold at most; the oldest steps go first.
inline constexpr size_t kUndoHistoryCapBytes = size_t{64} << 20;

// One edit as it can be taken back and done again. A step keeps only the
// side of the edit that is not in the document: the samples before while it
// is done, the samples after while it is undone. Undo and redo exchange that
// side with the document's samples, so a span edit costs 8 bytes a changed
// sample. A timebase change keeps a whole waveform, since every sample may
// move in time.
struct EditStep {
    int32_t kind = kUndoSamples;
    // Samples: where the changed samples start and how many there are.
    uint32_t first = 0;
    uint32_t count = 0;
    // Timebase: sampling time (ns) and sample count before and after.
    uint32_t beforeSamplingTime = 0;
    uint32_t beforeCount = 0;
    uint32_t afterSamplingTime = 0;
    uint32_t afterCount = 0;
    // The span the edit reported to the view, which it is shown again on a
    // redo (not necessarily the changed samples: a replace may keep values).
    uint32_t editStart = 0;
    uint32_t editEnd = 0;
    // The side not in the document. A timebase step reserves room for the
    // longer side, so that an exchange never allocates.
    std::vector<double> samples;
};

// The document's edits in order, with a position between those done and
// those undone. A new edit drops the undone ones. Bytes are counted as the
// steps' sample arrays plus their own size, and the oldest steps are dropped
// while the total is above the cap (the newest always stays).
class UndoHistory {
public:
    explicit UndoHistory(size_t capBytes = kUndoHistoryCapBytes) : capBytes_(capBytes) {}

    void Clear();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Undone steps that a new edit would drop.
    size_t RedoCount() const { return steps_.size() - done_; }
    size_t Bytes() const { return bytes_; }
    size_t StepCount() const { return steps_.size(); }

    // Record an edit that is already in samples: a span edit of count samples
    // from first, whose values before are given; a timebase change, given the
    // waveform before it. False when its memory could not be had: the history
    // is then empty, as an undo could no longer reach the steps before.
    bool RecordSpan(uint32_t first, uint32_t count, const double* before, uint32_t editStart,
                    uint32_t editEnd);
    bool RecordTimebase(uint32_t beforeSamplingTime, uint32_t beforeCount, const double* before,
                        uint32_t afterSamplingTime, uint32_t afterCount);

    // The step an undo (redo) takes back (applies again); null when none.
    const EditStep* NextUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
    const EditStep* NextRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
    // Exchange the next undo (redo) step's side with the document's samples,
    // whose timebase the caller has set to the step's other side, and move
    // the position over it. Nothing is allocated.
    void Undo(double* samples);
    void Redo(double* samples);

    static size_t BytesOf(const EditStep& step) {
        return sizeof(EditStep) + step.samples.capacity() * sizeof(double);
    }

private:
    bool Push(EditStep&& step, const double* before, uint32_t length, uint32_t room);
    // Gives samples the step's side and keeps the present of the other side.
    static void Exchange(EditStep& step, double* samples, uint32_t present);

    std::deque<EditStep> steps_;
    size_t done_ = 0;
    size_t bytes_ = 0;
    size_t capBytes_;
};

} // namespace mrv
