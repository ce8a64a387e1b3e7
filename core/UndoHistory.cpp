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
                             const double* after, uint32_t editStart, uint32_t editEnd) {
    EditStep step;
    step.kind = kUndoSamples;
    step.first = first;
    step.count = count;
    step.editStart = editStart;
    step.editEnd = editEnd;
    return Push(std::move(step), before, after);
}

bool UndoHistory::RecordTimebase(uint32_t beforeSamplingTime, uint32_t beforeCount,
                                 const double* before, uint32_t afterSamplingTime,
                                 uint32_t afterCount, const double* after) {
    EditStep step;
    step.kind = kUndoTimebase;
    step.beforeSamplingTime = beforeSamplingTime;
    step.beforeCount = beforeCount;
    step.afterSamplingTime = afterSamplingTime;
    step.afterCount = afterCount;
    return Push(std::move(step), before, after);
}

bool UndoHistory::Push(EditStep&& step, const double* before, const double* after) {
    // The undone steps go first, so their memory is free for the new one.
    while (steps_.size() > done_) {
        bytes_ -= BytesOf(steps_.back());
        steps_.pop_back();
    }
    try {
        step.samples.resize(size_t{step.BeforeLength()} + step.AfterLength());
        std::copy_n(before, step.BeforeLength(), step.samples.begin());
        std::copy_n(after, step.AfterLength(), step.samples.begin() + step.BeforeLength());
        steps_.push_back(std::move(step));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    bytes_ += BytesOf(steps_.back());
    ++done_;
    while (bytes_ > capBytes_ && steps_.size() > 1) {
        bytes_ -= BytesOf(steps_.front());
        steps_.pop_front();
        --done_;
    }
    return true;
}

void UndoHistory::StepBack() {
    if (done_ > 0)
        --done_;
}

void UndoHistory::StepForward() {
    if (done_ < steps_.size())
        ++done_;
}

} // namespace mrv
