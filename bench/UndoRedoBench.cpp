// What undo and redo cost: the time of one of each over an edit of up to
// 262144 samples, against the floor of copying the edit's samples once (what
// any undo must do), measured in the same loop; and the heap an edit's step
// takes, counted at operator new.
#include "bench/SideBySideTiming.h"
#include "core/CSGEDoc.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Live heap bytes as malloc hands them out, of everything allocated through
// the ordinary operator new.
std::atomic<int64_t> liveHeapBytes{0};

void* CountedAllocate(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    liveHeapBytes += static_cast<int64_t>(malloc_usable_size(p));
    return p;
}

void CountedFree(void* p) {
    if (p == nullptr)
        return;
    liveHeapBytes -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(size_t size) {
    return CountedAllocate(size);
}
void* operator new[](size_t size) {
    return CountedAllocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
    CountedFree(p);
}

namespace {

constexpr uint32_t kSamples = 262144;

// Changes every sample of [0, count) on OK, so the whole span is the step.
class SpanRunner : public mrv::ShapeDialogRunner {
public:
    bool Run(mrv::ShapeDialogKind, const mrv::ShapeDialogRequest& request, mrv::DialogSettings&,
             mrv::ShapeDialogResult& result) override {
        ++edits;
        for (uint32_t i = 0; i < count; ++i)
            request.samples[i] += 0.001 * static_cast<double>(edits);
        result = {0, mrv::TimeValue{count} * request.samplingTime};
        return true;
    }
    uint32_t count = 0;
    int edits = 0;
};

struct EditedDocument {
    std::unique_ptr<mrv::CSGEDoc> doc = mrv::CSGEDoc::Create();
    SpanRunner runner;

    explicit EditedDocument(uint32_t span) {
        doc->SetShapeDialogRunner(&runner);
        doc->NewWaveform(100, kSamples);
        runner.count = span;
    }
    void Edit() {
        uint32_t start = 0, end = 0;
        doc->RunShapeDialog(mrv::ShapeDialogKind::Dc, 0, start, end);
    }
};

// range(0): the edit's span in samples.
void BM_UndoRedoVsCopyFloor(benchmark::State& state) {
    const auto span = static_cast<uint32_t>(state.range(0));
    EditedDocument edited(span);
    edited.Edit();
    // The floor's destination lies 256 bytes on from a page multiple of its
    // source: a string copy whose destination is a few bytes past its source,
    // modulo a page, runs several times slower on some processors, and
    // neighbouring heap blocks are just that.
    std::vector<double> from(span, 1.0);
    std::vector<double> toBuffer(size_t{span} + 4096, 0.0);
    const auto page = [](const double* p) { return reinterpret_cast<uintptr_t>(p) & 4095; };
    const size_t shift =
        ((page(from.data()) + 256 - page(toBuffer.data())) & 4095) / sizeof(double);
    double* to = toBuffer.data() + shift;
    std::vector<double> undoTimes, redoTimes, floorTimes, clockTimes;
    int32_t kind = 0;
    uint32_t a = 0, b = 0;
    for (auto _ : state) {
        double t0 = mrv::bench::ThreadSeconds();
        const bool undone = edited.doc->Undo(kind);
        double t1 = mrv::bench::ThreadSeconds();
        undoTimes.push_back(t1 - t0);
        t0 = mrv::bench::ThreadSeconds();
        const bool redone = edited.doc->Redo(kind, a, b);
        t1 = mrv::bench::ThreadSeconds();
        redoTimes.push_back(t1 - t0);
        if (!undone || !redone) {
            state.SkipWithError("undo or redo refused");
            break;
        }
        t0 = mrv::bench::ThreadSeconds();
        std::copy_n(from.data(), span, to);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
        t1 = mrv::bench::ThreadSeconds();
        floorTimes.push_back(t1 - t0);
        t0 = mrv::bench::ThreadSeconds();
        t1 = mrv::bench::ThreadSeconds();
        clockTimes.push_back(t1 - t0);
    }
    const double clock = mrv::bench::Median(clockTimes);
    const double undo = mrv::bench::Median(undoTimes) - clock;
    const double redo = mrv::bench::Median(redoTimes) - clock;
    const double floor = mrv::bench::Median(floorTimes) - clock;
    state.counters["undo_us"] = undo * 1e6;
    state.counters["redo_us"] = redo * 1e6;
    state.counters["copy_floor_us"] = floor * 1e6;
    state.counters["undo_of_floor"] = floor > 0 ? undo / floor : 0.0;
    state.counters["redo_of_floor"] = floor > 0 ? redo / floor : 0.0;
}
BENCHMARK(BM_UndoRedoVsCopyFloor)->ArgName("span")->Arg(kSamples)->Arg(4096)->Arg(16);

// Heap taken per span edit, over several edits so that the history's own
// containers are shared out; the bound is 8 bytes per changed sample (one
// side) and the older bound of both sides for comparison.
// range(0): the span; the number of edits keeps the history under its cap.
void BM_HeapPerSpanEdit(benchmark::State& state) {
    const auto span = static_cast<uint32_t>(state.range(0));
    const int edits = span >= kSamples / 2 ? 8 : 64;
    double perEdit = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        EditedDocument edited(span);
        const int64_t before = liveHeapBytes.load();
        state.ResumeTiming();
        for (int i = 0; i < edits; ++i)
            edited.Edit();
        state.PauseTiming();
        perEdit = static_cast<double>(liveHeapBytes.load() - before) / edits;
        if (edited.doc->History().StepCount() != static_cast<size_t>(edits))
            state.SkipWithError("the cap dropped steps: fewer edits needed");
        state.ResumeTiming();
    }
    const double bound = 8.0 * span;
    state.counters["span"] = span;
    state.counters["heap_per_edit"] = perEdit;
    state.counters["bound_8xspan"] = bound;
    state.counters["bound_2x8xspan"] = 2.0 * bound;
    state.counters["over_bound"] = perEdit - bound;
}
BENCHMARK(BM_HeapPerSpanEdit)
    ->ArgName("span")
    ->Arg(kSamples)
    ->Arg(4096)
    ->Arg(16)
    ->Arg(1)
    ->Iterations(3);

// The peak resident memory of a process that makes a document and edits
// every sample `edits` times, from the kernel's account of the finished
// child; its floor is the same child making the document and editing once.
double PeakResidentMegabytes(int edits) {
    const pid_t pid = fork();
    if (pid == 0) {
        EditedDocument edited(kSamples);
        for (int i = 0; i < edits; ++i)
            edited.Edit();
        _exit(edited.doc->History().StepCount() > 0 ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PeakResidentAfterFullSpanEdits(benchmark::State& state) {
    double peak = 0.0;
    double floor = 0.0;
    for (auto _ : state) {
        peak = PeakResidentMegabytes(100);
        floor = PeakResidentMegabytes(1);
    }
    if (peak < 0 || floor < 0) {
        state.SkipWithError("the editing process failed");
        return;
    }
    EditedDocument edited(kSamples);
    for (int i = 0; i < 100; ++i)
        edited.Edit();
    state.counters["peak_rss_mb"] = peak;
    state.counters["one_edit_rss_mb"] = floor;
    state.counters["steps_kept"] = static_cast<double>(edited.doc->History().StepCount());
    state.counters["history_mb"] = static_cast<double>(edited.doc->History().Bytes()) / 1048576.0;
}
BENCHMARK(BM_PeakResidentAfterFullSpanEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
