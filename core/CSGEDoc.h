#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/DialogSettings.h"
#include "core/OutputSettings.h"
#include "core/OutputWindowPort.h"
#include "core/SampleChange.h"
#include "core/ShapeDialogRunner.h"
#include "core/TimeValue.h"
#include "core/UndoHistory.h"

namespace mrv {

inline constexpr uint32_t kNanosecondsPerTick = 100;

// The values the waveform file header carries for the document, in file order.
struct DocumentHeaderValues {
    TimeValue totalTime = 0;
    uint32_t samplingTicks = 0;
    uint32_t sampleCount = 0;
    uint32_t constant100 = 100; // written as is, ignored when read
    uint32_t constant0 = 0;     // written as is, ignored when read
    int32_t dataId = 0;
    int32_t documentId = 0;
    int32_t editCounter = 0;
    std::string noteText;
};

// The one waveform document: timebase, samples, the history of edits to undo
// and redo, the modified state and what is saved with the waveform. Its two
// sample arrays are fixed members (about 4 MiB), so it lives on the heap: use
// Create().
class CSGEDoc {
public:
    using SampleArray = std::array<double, kMaxSamples>;
    // Calendar time in seconds; identifiers are seeded from it.
    using SecondsSource = std::function<int64_t()>;

    // nullptr when the memory is not there.
    static std::unique_ptr<CSGEDoc> Create();

    CSGEDoc(const CSGEDoc&) = delete;
    CSGEDoc& operator=(const CSGEDoc&) = delete;
    ~CSGEDoc();

    // Collaborators, set once by the shell (or a test). Both may be null:
    // without a runner no dialog runs; without a port no output window opens.
    // The port must outlive the document (whose destructor closes the window)
    // or be replaced by null first.
    void SetShapeDialogRunner(ShapeDialogRunner* runner) { dialogRunner_ = runner; }
    void SetOutputWindowPort(OutputWindowPort* port);
    void SetSecondsSource(SecondsSource source);

    bool HasWaveform() const { return hasWaveform_; }
    bool IsModified() const { return modified_; }
    TimeValue TotalTime() const { return totalTime_; }
    uint32_t SampleCount() const { return sampleCount_; }
    uint32_t SamplingTicks() const { return samplingTicks_; }
    uint32_t SamplingTime() const { return samplingTicks_ * kNanosecondsPerTick; }
    int32_t EditCounter() const { return editCounter_; }
    int32_t SavedEditCounter() const { return savedEditCounter_; }
    bool UndoAvailable() const { return history_.CanUndo(); }
    bool RedoAvailable() const { return history_.CanRedo(); }
    // Whether the next undo (redo) restores a timebase rather than samples.
    bool UndoChangesTimebase() const;
    bool RedoChangesTimebase() const;
    const UndoHistory& History() const { return history_; }
    int32_t DataId() const { return dataId_; }
    int32_t DocumentId() const { return documentId_; }
    const std::string& NoteText() const { return noteText_; }
    // Writing through the mutable form may touch any sample, so handing it
    // out counts as a change of all of them.
    double* Samples();
    const double* Samples() const { return samples_.data(); }
    const SampleChange& LastSampleChange() const { return sampleChange_; }
    const OutputSettings& GetOutputSettings() const { return outputSettings_; }
    const DialogSettings& GetDialogSettings() const { return dialogSettings_; }
    bool IsOutputWindowOpen() const { return outputWindowOpen_; }

    bool IsOutputSettingsChanged() const;

    // Sampling time in ns (stored rounded down to a multiple of 100) and count.
    bool SetTimebase(uint32_t samplingTime, uint32_t sampleCount);
    bool NewWaveform(uint32_t samplingTime, uint32_t sampleCount);
    bool ChangeTimebase(uint32_t samplingTime, uint32_t sampleCount);

    // Runs one editing dialog; on OK reports the changed span as sample indices.
    bool RunShapeDialog(ShapeDialogKind kind, uint32_t lastEditIndex, uint32_t& startIndex,
                        uint32_t& endIndex);
    void CommitEdit();
    // One edit of the samples in place by `edit`, outside any dialog: the
    // same history step, modified state and edit span as a dialog's edit.
    // False, with nothing recorded, when there is no waveform or `edit`
    // refuses (it must then leave the samples as they were).
    bool EditSamples(const std::function<bool(std::span<double>)>& edit, uint32_t& startIndex,
                     uint32_t& endIndex);
    void CommitTimebaseChange(uint32_t oldSamplingTime, uint32_t oldSampleCount);
    // One step back in the history; the first after an edit takes that edit back.
    bool Undo(int32_t& undoKind);
    // Applies the last undone edit again; for samples, reports the span the
    // edit reported (for a timebase change both indices are 0).
    bool Redo(int32_t& redoKind, uint32_t& startIndex, uint32_t& endIndex);
    void MarkSaved();

    void ExportState(DocumentHeaderValues& header, OutputSettings& output,
                     DialogSettings& dialogs) const;
    // False (document unchanged) when the timebase is outside its limits.
    bool ImportState(const DocumentHeaderValues& header, const OutputSettings& output,
                     const DialogSettings& dialogs);
    bool ImportPredecessorState(TimeValue totalTime, uint32_t samplingTicks, uint32_t sampleCount,
                                const OutputSettings& output);

    bool HasOutOfRangeSample() const;
    int32_t MakeRandomId() const;

    void OpenOutputWindow(const std::string& serialNumber, const std::string& description,
                          const std::string& documentTitle);
    void CloseOutputWindow();
    void PullOutputSettings();
    void RaiseOutputWindow();
    void SetOutputWindowTitle(const std::string& title);

private:
    CSGEDoc();
    void NoteSamplesChanged(uint32_t first, uint32_t end);
    // Notes the span where samples_ differs from before[0 .. count).
    void NoteSamplesChangedFrom(const SampleArray& before, uint32_t count);
    bool ImportTimebase(uint32_t samplingTicks, uint32_t sampleCount);
    void ClearHistory();
    // Before an edit is recorded: the undone steps it drops may hold the
    // saved state, which then no counter value can bring back.
    void NoteDroppedRedoSteps();
    void UpdateModifiedAfterStep();
    // Puts the samples (and for a timebase change the timebase) of one side
    // of a step in place.
    bool RestoreStepSide(const EditStep& step, bool after);

    bool hasWaveform_ = false;
    bool modified_ = false;
    TimeValue totalTime_ = 0;
    uint32_t sampleCount_ = 0;
    uint32_t samplingTicks_ = 0;
    int32_t dataId_ = 0;
    int32_t documentId_ = 0;
    SampleArray samples_;
    SampleChange sampleChange_;
    std::string noteText_;
    SampleArray preEditCopy_;
    UndoHistory history_;
    // The span the running dialog reported, for CommitEdit's step.
    uint32_t editStart_ = 0;
    uint32_t editEnd_ = 0;
    bool savedStateDropped_ = false;
    OutputSettings outputSettings_;
    OutputSettings savedOutputSettings_;
    int32_t editCounter_ = 0;
    int32_t savedEditCounter_ = 0;
    DialogSettings dialogSettings_;
    bool outputWindowOpen_ = false;

    ShapeDialogRunner* dialogRunner_ = nullptr;
    OutputWindowPort* outputWindow_ = nullptr;
    SecondsSource seconds_;
};

} // namespace mrv
