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

// One edit as it can be taken back and done again. A span edit keeps only
// the samples it changed, before and after; a timebase change keeps both
// whole waveforms, since every sample may move in time.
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
    // The samples before, then the samples after.
    std::vector<double> samples;

    const double* Before() const { return samples.data(); }
    const double* After() const { return samples.data() + BeforeLength(); }
    uint32_t BeforeLength() const { return kind == kUndoTimebase ? beforeCount : count; }
    uint32_t AfterLength() const { return kind == kUndoTimebase ? afterCount : count; }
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

    // Record an edit. False when its memory could not be had: the history is
    // then empty, as an undo could no longer reach the steps before.
    bool RecordSpan(uint32_t first, uint32_t count, const double* before, const double* after,
                    uint32_t editStart, uint32_t editEnd);
    bool RecordTimebase(uint32_t beforeSamplingTime, uint32_t beforeCount, const double* before,
                        uint32_t afterSamplingTime, uint32_t afterCount, const double* after);

    // The step an undo (redo) takes back (applies again); null when none.
    // StepBack and StepForward then move the position over it.
    const EditStep* NextUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
    const EditStep* NextRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
    void StepBack();
    void StepForward();

    static size_t BytesOf(const EditStep& step) {
        return sizeof(EditStep) + step.samples.size() * sizeof(double);
    }

private:
    bool Push(EditStep&& step, const double* before, const double* after);

    std::deque<EditStep> steps_;
    size_t done_ = 0;
    size_t bytes_ = 0;
    size_t capBytes_;
};

} // namespace mrv
