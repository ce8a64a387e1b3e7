/*
 * Keeps one document open and applies recipe steps, file loads, saves, undo and redo to it. A
 * shape step goes through the document, which calls back the registered runner with the line
 * prepared for it; the edited span then goes to the navigator, whose last edit index the next
 * shape step starts from. Output settings, note and frame record live beside the document and are
 * joined with its state when a save header is built. Steps work on copies or restore a snapshot,
 * so a failed one can be taken back.
 */
#include "recipe/RecipeEditor.h"

#include <algorithm>
#include <new>
#include <span>

#include "app/SaveHeader.h"
#include "file/FileMessages.h"
#include "file/WaveformFile.h"
#include "recipe/RecipeCheckStep.h"
#include "recipe/RecipeFileSteps.h"
#include "recipe/RecipeShapes.h"
#include "recipe/RecipeTimebase.h"

namespace mrv {

std::unique_ptr<RecipeEditor> RecipeEditor::Create(const RecipeOptions& options) {
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    if (!doc) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it; with nothrow, a failed
    // allocation gives a null editor.
    std::unique_ptr<RecipeEditor> editor(new (std::nothrow) RecipeEditor(std::move(doc), options));
    return editor;
}

// Surface and navigator are built from the members before them, so the declaration order doc_,
// surface_, navigator_ must stay.
RecipeEditor::RecipeEditor(std::unique_ptr<CSGEDoc> doc, const RecipeOptions& options)
    : doc_(std::move(doc)), surface_(*doc_), navigator_(surface_), options_(options) {
    doc_->SetShapeDialogRunner(&runner_);
}

// runner_ is declared after doc_ and so destroyed before it; unhooking it here keeps the document
// from holding a pointer to a dead runner.
RecipeEditor::~RecipeEditor() {
    doc_->SetShapeDialogRunner(nullptr);
}

bool RecipeEditor::Fail(std::vector<RecipeMessage>& messages, int32_t line,
                        const std::string& text) {
    messages.push_back({line, false, text});
    return false;
}

// Errors of output, note and check arrive in a local message and are appended here, while Timebase
// and Shape append their own. Either way a false return leaves an error as the last message.
bool RecipeEditor::RunStep(const RecipeLine& line, std::vector<RecipeMessage>& messages) {
    RecipeMessage error;
    if (line.verb == "timebase") {
        return Timebase(line, messages);
    }
    if (line.verb == "output") {
        // The step works on a copy, and output_ takes it over once the whole line has been
        // accepted.
        OutputSettings output = output_;
        if (!ApplyOutputStep(line, output, error)) {
            messages.push_back(error);
            return false;
        }
        output_ = output;
        return true;
    }
    if (line.verb == "note") {
        std::string note = note_;
        if (!ApplyNoteStep(line, note, error)) {
            messages.push_back(error);
            return false;
        }
        note_ = note;
        return true;
    }
    if (const ShapeStep* step = FindShapeStep(line.verb)) {
        return Shape(line, *step, messages);
    }
    if (line.verb == "check") {
        if (!RunCheckStep(line, *doc_, output_, error)) {
            messages.push_back(error);
            return false;
        }
        return true;
    }
    return Fail(messages, line.number,
                "unknown step '" + line.verb +
                    "'; the steps are timebase, sine, pulse, dc, ramp, exp, noise, modify, "
                    "import, formula, output, note, check");
}

bool RecipeEditor::Timebase(const RecipeLine& line, std::vector<RecipeMessage>& messages) {
    if (doc_->HasWaveform()) {
        return Fail(messages, line.number,
                    "timebase: the timebase is set once, before the first shape");
    }
    TimebaseChoice choice;
    RecipeMessage error;
    if (!RunTimebaseStep(line, choice, error)) {
        messages.push_back(error);
        return false;
    }
    if (!doc_->NewWaveform(choice.samplingTime, choice.count)) {
        return Fail(messages, line.number, "timebase: the document refused this timebase");
    }
    // The old view belongs to a document without samples, so it is reset to suit the new timebase.
    navigator_.ResetView();
    return true;
}

bool RecipeEditor::Shape(const RecipeLine& line, const ShapeStep& step,
                         std::vector<RecipeMessage>& messages) {
    RecipeMessage error;
    // The words are checked before the waveform is asked for, so a misspelt word is reported even
    // when the timebase is missing too.
    if (!CheckShapeWords(line, step, error)) {
        messages.push_back(error);
        return false;
    }
    if (!doc_->HasWaveform()) {
        return Fail(messages, line.number,
                    std::string(step.verb) + ": a timebase step must come first");
    }
    const CSGEDoc& doc = *doc_;
    // This is a live view of the document's samples and shows the edit once the dialog has run,
    // while before_ holds a real copy to compare with and restore from.
    const std::span<const double> now(doc.Samples(), doc.SampleCount());
    before_.assign(now.begin(), now.end());
    // Marks where this step's own messages begin, so an error already in the list is not taken for
    // one of its own.
    const size_t said = messages.size();
    runner_.Prepare(line, step, options_, messages);
    uint32_t start = 0;
    uint32_t end = 0;
    if (!doc_->RunShapeDialog(step.kind, navigator_.LastEditIndex(), start, end)) {
        // A modification that failed at its second operation has already made its first.
        if (!std::equal(before_.begin(), before_.end(), now.begin())) {
            std::copy(before_.begin(), before_.end(), doc_->Samples());
        }
        // A runner may fail without a word, or after warnings alone. If said is 2 and one warning
        // came, the size is 3 but the last message is a warning, so the general error is added and
        // the list still ends with an error.
        const bool told = messages.size() > said && !messages.back().warning;
        return told ? false
                    : Fail(messages, line.number,
                           std::string(step.verb) + ": the edit was not made");
    }
    // Also run for the next step's sake: LastEditIndex, handed to the next dialog, is asked of
    // this navigator.
    navigator_.ApplyEditSpan(start, end);
    return true;
}

bool RecipeEditor::Load(const FileHeaderInfo& header, const double* samples,
                        const DialogSettings& dialogs) {
    // A file of the current format brings back its header values and dialog settings; any other
    // goes through the predecessor import, which takes just the timing, the sample count and the
    // output settings.
    const bool current = header.formatVersion == CurrentFormatVersion;
    const bool imported =
        current ? doc_->ImportState(OpenedHeaderValues(header), header.outputSettings, dialogs)
                : doc_->ImportPredecessorState(header.totalTime, header.samplingTicks,
                                               header.sampleCount, header.outputSettings);
    if (!imported) {
        return false;
    }
    // Open may have read straight into the document, and then source and target are the same
    // memory and nothing needs copying.
    if (samples != doc_->Samples()) {
        std::copy_n(samples, header.sampleCount, doc_->Samples());
    }
    // The editor's own fields change after the import was accepted, so a refused file leaves them
    // as they were.
    output_ = header.outputSettings;
    note_ = doc_->NoteText();
    if (current) {
        record_ = TakeFrameRecord(header);
        navigator_.ImportViewState(header.viewState);
    } else {
        // A predecessor file's frame record and view state are not used, so both start as for a
        // new waveform.
        record_ = FrameRecord::ForNewWaveform();
        navigator_.ResetView();
    }
    return true;
}

bool RecipeEditor::Open(const std::string& path, std::string& message) {
    // A document without a waveform has nothing to lose, so the file is read straight into
    // it; otherwise into a buffer first, so that a damaged file leaves the waveform whole.
    std::unique_ptr<double[]> buffer;
    double* into = doc_->Samples();
    if (doc_->HasWaveform()) {
        // The buffer has room for the largest waveform, because the sample count is not known
        // until the header has been read.
        buffer.reset(new (std::nothrow) double[kMaxSamples]);
        if (!buffer) {
            message = filemsg::kNoReadMemory;
            return false;
        }
        into = buffer.get();
    }
    FileHeaderInfo header;
    // Starting from the document's settings means that whatever the reader does not set keeps its
    // present value.
    DialogSettings dialogs = doc_->GetDialogSettings();
    const bool read = ReadWaveformFile(path, CurrentFormatVersion, header,
                                       std::span<double>(into, kMaxSamples), dialogs, message);
    // Load runs only after a complete read, so with a buffer in use a damaged file never reaches
    // the document's samples.
    if (!read || !Load(header, into, dialogs)) {
        if (!buffer) {
            // The fresh document's samples stay zero beyond whatever it holds next.
            std::fill_n(doc_->Samples(), kMaxSamples, 0.0);
        }
        // A failed read has already put its own text in message; a refusal by Load has none, so
        // the general format error stands in.
        message = read ? filemsg::kFormatError : message;
        return false;
    }
    return true;
}

FileHeaderInfo RecipeEditor::SaveHeader() const {
    DocumentHeaderValues values;
    // ExportState needs somewhere to put the document's output settings, but this copy is dropped:
    // output steps change output_ alone, so that is what the header gets.
    OutputSettings output;
    DialogSettings dialogs;
    doc_->ExportState(values, output, dialogs);
    // Likewise the note steps change note_ and not the document, so the exported text is replaced.
    values.noteText = note_;
    ViewState view{};
    navigator_.ExportViewState(view);
    return MakeSaveHeader(values, output_, record_, view);
}

bool RecipeEditor::Save(const std::string& path, std::string& message) {
    if (!doc_->HasWaveform()) {
        message = "no waveform to save";
        return false;
    }
    const FileHeaderInfo header = SaveHeader();
    // The span's length is taken from the header being written, so the header and the sample data
    // agree on the count.
    if (!WriteWaveformFile(path, header,
                           std::span<const double>(doc_->Samples(), header.sampleCount),
                           doc_->GetDialogSettings(), message)) {
        return false;
    }
    // Reached after a successful write, so a failed save does not mark the document as saved.
    doc_->MarkSaved();
    return true;
}

bool RecipeEditor::Undo() {
    // A timebase step would change the sample count under callers holding the samples.
    if (!doc_->UndoAvailable() || doc_->UndoChangesTimebase()) {
        return false;
    }
    int32_t kind = kUndoSamples;
    if (!doc_->Undo(kind)) {
        return false;
    }
    // Undo reports no span here, so the view is refreshed as a whole, whereas Redo gets one and
    // follows it as after the first edit.
    navigator_.RefreshAfterUndo();
    return true;
}

bool RecipeEditor::Redo() {
    if (!doc_->RedoAvailable() || doc_->RedoChangesTimebase()) {
        return false;
    }
    int32_t kind = kUndoSamples;
    uint32_t start = 0;
    uint32_t end = 0;
    if (!doc_->Redo(kind, start, end)) {
        return false;
    }
    navigator_.ApplyEditSpan(start, end);
    return true;
}

} // namespace mrv
