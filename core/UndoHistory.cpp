/*
 * Keeps all edits in one list split at done_: steps before it hold the samples from before their
 * edit, the rest hold the samples from after. Both Record calls hand a step to Push, which cuts
 * off the undone tail, stores the old samples and trims the oldest steps to the cap. Undo and Redo
 * swap a step's samples with the document's through Exchange, then move done_ by one. Exchange
 * leaves a step's capacity alone, so bytes_ stays right without being touched there.
 */
#include "core/UndoHistory.h"

#include <algorithm>
#include <new>
#include <utility>

namespace mrv {

void UndoHistory::Clear() {
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
}

bool UndoHistory::RecordSpan(uint32_t first, uint32_t count, const double* before,
                             uint32_t editStart, uint32_t editEnd) {
    EditStep step;
    step.kind = kUndoSamples;
    step.first = first;
    step.count = count;
    step.editStart = editStart;
    step.editEnd = editEnd;
    return Push(std::move(step), before, count, count);
}

bool UndoHistory::RecordTimebase(uint32_t beforeSamplingTime, uint32_t beforeCount,
                                 const double* before, uint32_t afterSamplingTime,
                                 uint32_t afterCount) {
    EditStep step;
    step.kind = kUndoTimebase;
    step.beforeSamplingTime = beforeSamplingTime;
    step.beforeCount = beforeCount;
    step.afterSamplingTime = afterSamplingTime;
    step.afterCount = afterCount;
    // From 1000 samples to 4000, 1000 are stored but room for 4000 is reserved, which the undo
    // needs to take in the longer side.
    return Push(std::move(step), before, beforeCount, std::max(beforeCount, afterCount));
}

bool UndoHistory::Push(EditStep&& step, const double* before, uint32_t length, uint32_t room) {
    // The undone steps go first, so their memory is free for the new one.
    while (steps_.size() > done_) {
        bytes_ -= BytesOf(steps_.back());
        steps_.pop_back();
    }
    try {
        step.samples.reserve(room);
        step.samples.assign(before, before + length);
        steps_.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    bytes_ += BytesOf(steps_.back());
    ++done_;
    // The undone steps are gone by now, so done_ equals the step count and cannot fall below 1
    // here.
    while (bytes_ > capBytes_ && steps_.size() > 1) {
        bytes_ -= BytesOf(steps_.front());
        steps_.pop_front();
        --done_;
    }
    return true;
}

void UndoHistory::Exchange(EditStep& step, double* samples, uint32_t present) {
    if (step.kind != kUndoTimebase) {
        std::swap_ranges(step.samples.begin(), step.samples.end(), samples + step.first);
        return;
    }
    // The two sides may differ in length; the common part is swapped, the
    // rest copied within the room reserved at recording.
    std::vector<double>& kept = step.samples;
    // With 3 kept and 5 present, 3 are swapped and the document's last 2 appended to kept; with 5
    // kept and 3 present, the last 2 are copied out and kept shrinks to 3.
    const auto incoming = static_cast<uint32_t>(kept.size());
    const uint32_t common = std::min(incoming, present);
    std::swap_ranges(kept.begin(), kept.begin() + common, samples);
    if (present > incoming) {
        kept.insert(kept.end(), samples + incoming, samples + present);
    } else {
        std::copy(kept.begin() + present, kept.end(), samples + present);
        kept.resize(present);
    }
}

void UndoHistory::Undo(double* samples) {
    if (!CanUndo())
        return;
    EditStep& step = steps_[done_ - 1];
    // Before an undo the document holds the after side, so that count is the present one; Redo
    // passes the before count.
    Exchange(step, samples, step.kind == kUndoTimebase ? step.afterCount : step.count);
    --done_;
}

void UndoHistory::Redo(double* samples) {
    if (!CanRedo())
        return;
    EditStep& step = steps_[done_];
    Exchange(step, samples, step.kind == kUndoTimebase ? step.beforeCount : step.count);
    ++done_;
}

} // namespace mrv
