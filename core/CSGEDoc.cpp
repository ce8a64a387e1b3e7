/*
 * Holds one waveform with its timebase, settings, undo history and save state, and links it to the
 * shape dialogs and the output window. An edit copies the samples to preEditCopy_, changes them in
 * place and then commits the difference to history_, moving editCounter_ up by one. Undo and redo
 * step that counter too, and comparing it with savedEditCounter_ decides modified_. Sample changes
 * are announced through NoteSamplesChanged, which gives them a new revision for caches.
 */
#include "core/CSGEDoc.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <ctime>
#include <limits>
#include <new>

#include "core/NumericText.h"
#include "core/RandomId.h"

namespace mrv {
namespace {

constexpr double kDeviceMinVolts = -10.0;
constexpr double kDeviceMaxVolts = 10.0;

uint32_t ClampIndex(int64_t index) {
    return static_cast<uint32_t>(
        std::clamp<int64_t>(index, 0, std::numeric_limits<uint32_t>::max()));
}

// The counter comes from files as any 32-bit value; it steps around its range
// rather than overflow, so that an undo always brings back the value before.
int32_t StepCounter(int32_t counter, int32_t by) {
    // Unsigned addition wraps where signed addition would be undefined: 2147483647 plus 1 gives
    // -2147483648, and a step of -1 from there leads back.
    return static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(by));
}

int64_t WallClockSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace

// Gives an empty pointer instead of throwing when memory for the object runs out, so callers must
// test the result.
std::unique_ptr<CSGEDoc> CSGEDoc::Create() {
    return std::unique_ptr<CSGEDoc>(new (std::nothrow) CSGEDoc());
}

CSGEDoc::CSGEDoc()
    : outputSettings_(InitialOutputSettings()), savedOutputSettings_(InitialOutputSettings()),
      dialogSettings_(InitialDialogSettings()), seconds_(WallClockSeconds) {
    samples_.fill(0.0);
    NoteSamplesChanged(0, kMaxSamples);
    preEditCopy_.fill(0.0);
}

CSGEDoc::~CSGEDoc() {
    CloseOutputWindow();
}

void CSGEDoc::SetOutputWindowPort(OutputWindowPort* port) {
    // A window opened through the old port must not be left behind.
    CloseOutputWindow();
    // The port is not owned. The destructor still calls it while a window is open, so it must
    // outlive the document or be replaced first.
    outputWindow_ = port;
}

void CSGEDoc::SetSecondsSource(SecondsSource source) {
    seconds_ = source ? std::move(source) : SecondsSource(WallClockSeconds);
}

// Handing out the writable array counts as a change of all of it, noted before the caller writes.
// Code that keeps the pointer and writes later must ask again, or caches see no new revision.
double* CSGEDoc::Samples() {
    NoteSamplesChanged(0, kMaxSamples);
    return samples_.data();
}

void CSGEDoc::NoteSamplesChanged(uint32_t first, uint32_t end) {
    // One counter for every document, so that a cache keyed by revision
    // cannot mistake another document for this one.
    static std::atomic<uint64_t> lastRevision{0};
    // Taken before the revision is replaced: a cache that holds exactly the previous revision
    // needs to refresh only first up to, not including, end.
    sampleChange_.previous = sampleChange_.revision;
    sampleChange_.revision = ++lastRevision;
    sampleChange_.first = first;
    sampleChange_.end = end;
}

// Narrows the change from both ends. With 10 samples of which 3 and 7 differ, first stops at 3 and
// end at 8. With no difference both become count: an empty span, yet still a new revision.
void CSGEDoc::NoteSamplesChangedFrom(const SampleArray& before, uint32_t count) {
    // Compared bit for bit, so that NaN counts as unchanged only when it is
    // the very same NaN.
    const auto same = [&](uint32_t i) {
        return std::bit_cast<uint64_t>(before[i]) == std::bit_cast<uint64_t>(samples_[i]);
    };
    uint32_t first = 0;
    while (first < count && same(first)) {
        ++first;
    }
    uint32_t end = count;
    while (end > first && same(end - 1)) {
        --end;
    }
    NoteSamplesChanged(first, end);
}

bool CSGEDoc::IsOutputSettingsChanged() const {
    return !SameOutputSettings(outputSettings_, savedOutputSettings_);
}

// Checks everything before it assigns anything, so a refusal leaves the old timebase whole. The
// sampling time is cut down to whole ticks, and a sample count of 0 fails the test of the total.
bool CSGEDoc::SetTimebase(uint32_t samplingTime, uint32_t sampleCount) {
    if (samplingTime < kNanosecondsPerTick || sampleCount > kMaxSamples)
        return false;
    const uint32_t ticks = samplingTime / kNanosecondsPerTick;
    if (ticks < kMinSamplingTicks || ticks > kMaxSamplingTicks)
        return false;
    const uint64_t total = uint64_t{ticks} * kNanosecondsPerTick * sampleCount;
    if (total < kNanosecondsPerTick)
        return false;
    samplingTicks_ = ticks;
    totalTime_ = static_cast<TimeValue>(total);
    sampleCount_ = sampleCount;
    return true;
}

bool CSGEDoc::NewWaveform(uint32_t samplingTime, uint32_t sampleCount) {
    if (!SetTimebase(samplingTime, sampleCount))
        return false;
    samples_.fill(0.0);
    NoteSamplesChanged(0, kMaxSamples);
    ClearHistory();
    editCounter_ = savedEditCounter_ = 0;
    outputSettings_ = savedOutputSettings_ = InitialOutputSettings();
    dialogSettings_ = InitialDialogSettings();
    noteText_.clear();
    hasWaveform_ = true;
    modified_ = false;
    documentId_ = MakeRandomId();
    dataId_ = MakeRandomId();
    return true;
}

bool CSGEDoc::ChangeTimebase(uint32_t samplingTime, uint32_t sampleCount) {
    // Without a waveform there is nothing to stretch and nothing to undo to.
    if (!hasWaveform_)
        return false;
    const uint32_t oldSamplingTime = SamplingTime();
    const uint32_t oldCount = sampleCount_;
    std::copy_n(samples_.begin(), oldCount, preEditCopy_.begin());
    if (!SetTimebase(samplingTime, sampleCount))
        return false;
    // Shrinking leaves the cut samples in the array. Going from 1000 to 400 and back to 1000 would
    // show samples 400 to 999 again without this fill.
    if (sampleCount > oldCount)
        std::fill(samples_.begin() + oldCount, samples_.begin() + sampleCount, 0.0);
    NoteSamplesChanged(0, kMaxSamples);
    CommitTimebaseChange(oldSamplingTime, oldCount);
    return true;
}

// Lets a dialog edit samples_ in place and, once accepted, records the result. When the runner
// returns false, settings, history and edit counter stay as they were and the two index outputs
// are not written.
bool CSGEDoc::RunShapeDialog(ShapeDialogKind kind, uint32_t lastEditIndex, uint32_t& startIndex,
                             uint32_t& endIndex) {
    if (!hasWaveform_ || dialogRunner_ == nullptr)
        return false;
    std::copy_n(samples_.begin(), sampleCount_, preEditCopy_.begin());

    ShapeDialogRequest request;
    request.samples = samples_.data();
    request.sampleCount = sampleCount_;
    request.totalTime = totalTime_;
    request.samplingTime = SamplingTime();
    request.proposedStart = static_cast<TimeValue>(uint64_t{lastEditIndex} * SamplingTime());

    // The dialog works on a copy, and afterwards only the group of its own kind is taken over.
    DialogSettings settings = dialogSettings_;
    ShapeDialogResult result;
    if (!dialogRunner_->Run(kind, request, settings, result))
        return false;

    switch (kind) {
    case ShapeDialogKind::Sine:
        dialogSettings_.sine = settings.sine;
        break;
    case ShapeDialogKind::Pulse:
        dialogSettings_.pulse = settings.pulse;
        break;
    case ShapeDialogKind::Dc:
        dialogSettings_.dc = settings.dc;
        break;
    case ShapeDialogKind::Ramp:
        dialogSettings_.ramp = settings.ramp;
        break;
    case ShapeDialogKind::Exp:
        dialogSettings_.exp = settings.exp;
        break;
    case ShapeDialogKind::Noise:
        dialogSettings_.noise = settings.noise;
        break;
    case ShapeDialogKind::Modify:
        dialogSettings_.modify = settings.modify;
        break;
    case ShapeDialogKind::External:
        dialogSettings_.external = settings.external;
        break;
    case ShapeDialogKind::Formula:
        break;
    }

    const TimeValue dt = SamplingTime();
    const int64_t start = TimeToIndex(result.startTime, dt);
    const int64_t length = TimeToIndex(result.span, dt);
    int64_t end = 0;
    // A sum beyond 64 bits saturates in the direction of the span. A negative span puts the end
    // before the start: start 10 with length -20 gives -10, which ClampIndex makes 0.
    if (__builtin_add_overflow(start, length, &end))
        end =
            length < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    startIndex = ClampIndex(start);
    endIndex = ClampIndex(end);
    editStart_ = startIndex;
    editEnd_ = endIndex;
    CommitEdit();
    return true;
}

void CSGEDoc::CommitEdit() {
    // The dialog wrote in place; the span it reports is its own account, the
    // comparison is what the samples say.
    NoteSamplesChangedFrom(preEditCopy_, sampleCount_);
    // Has to come before the step is recorded and the counter moves, since it compares the old
    // counter with the number of steps still to redo.
    NoteDroppedRedoSteps();
    // The span comes from the comparison just made, not from editStart_ and editEnd_. It is empty
    // when the dialog changed nothing; the counter and modified_ are set all the same.
    const uint32_t first = sampleChange_.first;
    const uint32_t count = sampleChange_.end - first;
    history_.RecordSpan(first, count, preEditCopy_.data() + first, editStart_, editEnd_);
    editCounter_ = StepCounter(editCounter_, 1);
    modified_ = true;
    dataId_ = MakeRandomId();
    if (outputWindowOpen_ && HasOutOfRangeSample())
        RaiseOutputWindow();
}

void CSGEDoc::CommitTimebaseChange(uint32_t oldSamplingTime, uint32_t oldSampleCount) {
    const uint32_t count = std::min(oldSampleCount, kMaxSamples);
    NoteDroppedRedoSteps();
    history_.RecordTimebase(oldSamplingTime, count, preEditCopy_.data(), SamplingTime(),
                            sampleCount_);
    editCounter_ = StepCounter(editCounter_, 1);
    modified_ = true;
    dataId_ = MakeRandomId();
    if (outputWindowOpen_ && HasOutOfRangeSample())
        RaiseOutputWindow();
}

void CSGEDoc::NoteDroppedRedoSteps() {
    // The undone steps hold the counter values just above the current one.
    const uint32_t ahead =
        static_cast<uint32_t>(savedEditCounter_) - static_cast<uint32_t>(editCounter_);
    // Saved at 5 and undone twice, the counter is 3 and ahead is 2, with two steps to redo: the
    // next edit drops the saved state, though the counter can reach 5 again. Saved at 2 with the
    // counter at 3, the difference wraps to 4294967295 and nothing is flagged.
    if (ahead >= 1 && ahead <= history_.RedoCount())
        savedStateDropped_ = true;
}

void CSGEDoc::UpdateModifiedAfterStep() {
    // A save records the counter, so stepping away from it in either
    // direction leaves the waveform different from its file; a saved state
    // dropped with undone steps no step brings back.
    modified_ = editCounter_ != savedEditCounter_ || savedStateDropped_;
}

// The flag belongs to the steps removed here. Left set, it would keep modified_ true even after
// stepping back to the saved counter.
void CSGEDoc::ClearHistory() {
    history_.Clear();
    savedStateDropped_ = false;
}

bool CSGEDoc::UndoChangesTimebase() const {
    const EditStep* step = history_.NextUndo();
    return step != nullptr && step->kind == kUndoTimebase;
}

bool CSGEDoc::RedoChangesTimebase() const {
    const EditStep* step = history_.NextRedo();
    return step != nullptr && step->kind == kUndoTimebase;
}

// Moves the document to the state before or after a step. The timebase goes first because
// SetTimebase can refuse, and then neither the samples nor the history position have moved.
bool CSGEDoc::RestoreStepSide(const EditStep& step, bool after) {
    if (step.kind == kUndoTimebase) {
        const uint32_t count = after ? step.afterCount : step.beforeCount;
        if (!SetTimebase(after ? step.afterSamplingTime : step.beforeSamplingTime, count))
            return false;
    }
    if (after) {
        history_.Redo(samples_.data());
    } else {
        history_.Undo(samples_.data());
    }
    if (step.kind == kUndoTimebase) {
        NoteSamplesChanged(0, kMaxSamples);
    } else {
        NoteSamplesChanged(step.first, step.first + step.count);
    }
    return true;
}

bool CSGEDoc::Undo(int32_t& undoKind) {
    const EditStep* step = history_.NextUndo();
    if (step == nullptr || !RestoreStepSide(*step, false))
        return false;
    undoKind = step->kind;
    // Saved at 5, an undo to 4 marks the document modified and a redo back to 5 clears the mark,
    // unless the saved state was dropped.
    editCounter_ = StepCounter(editCounter_, -1);
    UpdateModifiedAfterStep();
    return true;
}

bool CSGEDoc::Redo(int32_t& redoKind, uint32_t& startIndex, uint32_t& endIndex) {
    const EditStep* step = history_.NextRedo();
    if (step == nullptr || !RestoreStepSide(*step, true))
        return false;
    const bool timebase = step->kind == kUndoTimebase;
    startIndex = timebase ? 0 : step->editStart;
    endIndex = timebase ? 0 : step->editEnd;
    redoKind = step->kind;
    editCounter_ = StepCounter(editCounter_, 1);
    UpdateModifiedAfterStep();
    // The edit is back, and with it any sample the device would clip.
    if (outputWindowOpen_ && HasOutOfRangeSample())
        RaiseOutputWindow();
    return true;
}

void CSGEDoc::MarkSaved() {
    modified_ = false;
    savedEditCounter_ = editCounter_;
    savedStateDropped_ = false;
    savedOutputSettings_ = outputSettings_;
}

void CSGEDoc::ExportState(DocumentHeaderValues& header, OutputSettings& output,
                          DialogSettings& dialogs) const {
    header.totalTime = totalTime_;
    header.samplingTicks = samplingTicks_;
    header.sampleCount = sampleCount_;
    header.constant100 = 100;
    header.constant0 = 0;
    header.dataId = dataId_;
    header.documentId = documentId_;
    header.editCounter = editCounter_;
    header.noteText = noteText_;
    output = outputSettings_;
    dialogs = dialogSettings_;
}

bool CSGEDoc::ImportTimebase(uint32_t samplingTicks, uint32_t sampleCount) {
    // The arrays hold kMaxSamples; a count beyond it from a file would overrun.
    if (samplingTicks < kMinSamplingTicks || samplingTicks > kMaxSamplingTicks || sampleCount < 1 ||
        sampleCount > kMaxSamples)
        return false;
    samplingTicks_ = samplingTicks;
    sampleCount_ = sampleCount;
    // Kept equal to the product whatever the header says, so that the total
    // time and the samples never disagree.
    totalTime_ =
        static_cast<TimeValue>(uint64_t{samplingTicks} * kNanosecondsPerTick * sampleCount);
    // The file's samples follow through Samples(); a new count alone already
    // changes what is shown.
    NoteSamplesChanged(0, kMaxSamples);
    return true;
}

bool CSGEDoc::ImportState(const DocumentHeaderValues& header, const OutputSettings& output,
                          const DialogSettings& dialogs) {
    if (!ImportTimebase(header.samplingTicks, header.sampleCount))
        return false;
    dataId_ = header.dataId;
    documentId_ = header.documentId;
    noteText_ = header.noteText;
    // The file's counter becomes both current and saved, so the document counts as unmodified and
    // later edits go on from that number.
    editCounter_ = savedEditCounter_ = header.editCounter;
    outputSettings_ = savedOutputSettings_ = output;
    dialogSettings_ = dialogs;
    hasWaveform_ = true;
    modified_ = false;
    ClearHistory();
    return true;
}

// The caller supplies no ids, note, counter or dialog settings, so these start as in a new
// document, while the given output settings count as saved.
bool CSGEDoc::ImportPredecessorState(TimeValue totalTime, uint32_t samplingTicks,
                                     uint32_t sampleCount, const OutputSettings& output) {
    (void)totalTime; // derived from ticks and count, see ImportTimebase
    if (!ImportTimebase(samplingTicks, sampleCount))
        return false;
    dataId_ = MakeRandomId();
    documentId_ = MakeRandomId();
    editCounter_ = savedEditCounter_ = 0;
    noteText_.clear();
    outputSettings_ = savedOutputSettings_ = output;
    dialogSettings_ = InitialDialogSettings();
    hasWaveform_ = true;
    modified_ = false;
    ClearHistory();
    return true;
}

// Looks only at the sampleCount_ samples in use. Exactly 10.0 is still in range, and NaN fails
// both comparisons and so does not count.
bool CSGEDoc::HasOutOfRangeSample() const {
    return std::any_of(samples_.begin(), samples_.begin() + sampleCount_,
                       [](double v) { return v < kDeviceMinVolts || v > kDeviceMaxVolts; });
}

// The first draw only decides how many numbers to skip after reseeding: a draw of 1234 discards 34
// and returns the 35th.
int32_t CSGEDoc::MakeRandomId() const {
    RandomIdGenerator generator(seconds_());
    const int32_t skip = generator.Next() % 100;
    generator.Seed(seconds_());
    for (int32_t i = 0; i < skip; ++i)
        generator.Next();
    return generator.Next();
}

void CSGEDoc::OpenOutputWindow(const std::string& serialNumber, const std::string& description,
                               const std::string& documentTitle) {
    if (outputWindowOpen_ || outputWindow_ == nullptr)
        return;
    OutputWindowContext context;
    context.serialNumber = serialNumber;
    context.description = description;
    context.documentTitle = documentTitle;
    context.hasWaveform = hasWaveform_;
    context.sampleCount = sampleCount_;
    context.samplingTicks = samplingTicks_;
    // The window gets a pointer to the live array, but the count and sampling ticks as they are
    // now.
    context.samples = samples_.data();
    context.outputSettings = outputSettings_;
    outputWindowOpen_ = outputWindow_->Open(context);
}

void CSGEDoc::CloseOutputWindow() {
    if (!outputWindowOpen_)
        return;
    // Cleared before the call, so that a Close that leads back here finds the window already
    // closed and returns.
    outputWindowOpen_ = false;
    outputWindow_->Close();
}

void CSGEDoc::PullOutputSettings() {
    if (!outputWindowOpen_)
        return;
    // Starts from the current settings, so a field the window leaves alone keeps its value. The
    // fields copied below are the only ones taken over, and modified_ is not touched;
    // IsOutputSettingsChanged shows the difference.
    OutputSettings taken = outputSettings_;
    outputWindow_->TakeSettings(taken);
    outputSettings_.triggerSource = taken.triggerSource;
    outputSettings_.outputMode = taken.outputMode;
    outputSettings_.triggerEdge = taken.triggerEdge;
    outputSettings_.repeatCount = taken.repeatCount;
}

void CSGEDoc::RaiseOutputWindow() {
    if (outputWindowOpen_)
        outputWindow_->Raise();
}

void CSGEDoc::SetOutputWindowTitle(const std::string& title) {
    if (outputWindowOpen_)
        outputWindow_->SetDocumentTitle(title);
}

} // namespace mrv
