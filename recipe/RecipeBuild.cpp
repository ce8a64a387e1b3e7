/*
 * Runs a recipe line by line on a document of its own and gathers what a save needs.
 * BuildRecipeFrom reads and splits the lines, and a RecipeSession carries out each step, holding
 * the view, output settings and note that later steps and the final header share. The timebase
 * step has to come before any shape. The first error ends the run as the last message; otherwise
 * Finish copies the result into the outcome before the document goes away.
 */
#include "recipe/RecipeBuild.h"

#include <algorithm>
#include <memory>
#include <span>

#include "app/FrameRecord.h"
#include "app/SaveHeader.h"
#include "core/CSGEDoc.h"
#include "file/WaveformFile.h"
#include "recipe/HeadlessPlotSurface.h"
#include "recipe/RecipeCheckStep.h"
#include "recipe/RecipeFileSteps.h"
#include "recipe/RecipeLineReader.h"
#include "recipe/RecipeShapeRunner.h"
#include "recipe/RecipeText.h"
#include "recipe/RecipeTimebase.h"
#include "view/ViewNavigator.h"

namespace mrv {

namespace {

// What the document, the view and the main window put in the file, as the windows hold them.
class RecipeSession {
public:
    RecipeSession(CSGEDoc& doc, const RecipeOptions& options, std::vector<RecipeMessage>& messages)
        : doc_(doc), surface_(doc), navigator_(surface_), options_(options), messages_(messages) {
        // The document keeps a plain pointer to runner_, and RunShapeDialog calls back through it.
        // The document outlives the session, so the destructor takes the pointer out again.
        doc_.SetShapeDialogRunner(&runner_);
    }
    ~RecipeSession() { doc_.SetShapeDialogRunner(nullptr); }

    bool Run(const RecipeLine& line);
    bool Finish(int32_t lastLine, RecipeOutcome& outcome);

private:
    // Returning false lets a step record its error and end in one expression, as in "step ||
    // Fail(error)", where Fail is reached only when the step failed.
    bool Fail(const RecipeMessage& error) {
        messages_.push_back(error);
        return false;
    }
    bool Fail(int32_t line, const std::string& text) { return Fail({line, false, text}); }
    bool Timebase(const RecipeLine& line);
    bool Shape(const RecipeLine& line, const ShapeStep& step);

    CSGEDoc& doc_;
    // Declaration order matters: navigator_ is built on surface_, so surface_ must be constructed
    // first and destroyed last.
    HeadlessPlotSurface surface_;
    ViewNavigator navigator_;
    RecipeShapeRunner runner_;
    const RecipeOptions& options_;
    std::vector<RecipeMessage>& messages_;
    OutputSettings output_ = InitialOutputSettings();
    std::string note_;
};

bool RecipeSession::Run(const RecipeLine& line) {
    RecipeMessage error;
    if (line.verb == "timebase") {
        return Timebase(line);
    }
    if (line.verb == "output") {
        return ApplyOutputStep(line, output_, error) || Fail(error);
    }
    if (line.verb == "note") {
        return ApplyNoteStep(line, note_, error) || Fail(error);
    }
    if (const ShapeStep* step = FindShapeStep(line.verb)) {
        return Shape(line, *step);
    }
    if (line.verb == "check") {
        return RunCheckStep(line, doc_, output_, error) || Fail(error);
    }
    return Fail(line.number, "unknown step '" + line.verb +
                                 "'; the steps are timebase, sine, pulse, dc, ramp, exp, "
                                 "noise, modify, import, formula, output, note, check");
}

bool RecipeSession::Timebase(const RecipeLine& line) {
    // An existing waveform is the only sign that a timebase step has already succeeded.
    if (doc_.HasWaveform()) {
        return Fail(line.number, "timebase: the timebase is set once, before the first shape");
    }
    TimebaseChoice choice;
    RecipeMessage error;
    if (!RunTimebaseStep(line, choice, error)) {
        return Fail(error);
    }
    if (!doc_.NewWaveform(choice.samplingTime, choice.count)) {
        return Fail(line.number, "timebase: the document refused this timebase");
    }
    // Comes after NewWaveform so that the view is reset on the new waveform.
    navigator_.ResetView();
    return true;
}

bool RecipeSession::Shape(const RecipeLine& line, const ShapeStep& step) {
    RecipeMessage error;
    // The words are checked before the timebase, so a badly written shape step is reported as such
    // even when no timebase has been set.
    if (!CheckShapeWords(line, step, error)) {
        return Fail(error);
    }
    if (!doc_.HasWaveform()) {
        return Fail(line.number, std::string(step.verb) + ": a timebase step must come first");
    }
    // Tells the runner's own error from older messages. With 2 held before, a third that is an
    // error means the runner has explained the failure; if the third is only a warning, the
    // general error is still added.
    const size_t before = messages_.size();
    // Must come before RunShapeDialog, which hands over no recipe line: the runner gets the step's
    // words, options and message list only here.
    runner_.Prepare(line, step, options_, messages_);
    uint32_t start = 0;
    uint32_t end = 0;
    if (!doc_.RunShapeDialog(step.kind, navigator_.LastEditIndex(), start, end)) {
        // The runner has said why unless the document stopped it before it ran.
        const bool said = messages_.size() > before && !messages_.back().warning;
        return said ? false : Fail(line.number, std::string(step.verb) + ": the edit was not made");
    }
    // Reached only when the edit was made, so a refused one leaves the navigator alone. The
    // navigator supplies LastEditIndex to the next shape step.
    navigator_.ApplyEditSpan(start, end);
    return true;
}

bool RecipeSession::Finish(int32_t lastLine, RecipeOutcome& outcome) {
    if (!doc_.HasWaveform()) {
        return Fail(lastLine, "the recipe has no timebase step");
    }
    DocumentHeaderValues values;
    OutputSettings output;
    doc_.ExportState(values, output, outcome.dialogs);
    // Set after ExportState has filled values and before the header is made from them.
    values.noteText = note_;
    ViewState view{};
    navigator_.ExportViewState(view);
    // The header takes output_, which the recipe's output steps changed, and not the settings
    // exported by the document.
    outcome.header = MakeSaveHeader(values, output_, FrameRecord::ForNewWaveform(), view);
    // A copy, because BuildRecipeFrom destroys the document on return.
    outcome.samples.assign(doc_.Samples(), doc_.Samples() + doc_.SampleCount());
    return true;
}

} // namespace

bool BuildRecipe(const std::string& text, const RecipeOptions& options, RecipeOutcome& outcome) {
    size_t at = 0;
    return BuildRecipeFrom(
        [&text, &at](char* buffer, size_t size) {
            // Never passes the end of the text: 10 bytes read 4 at a time give 4, 4, 2 and then 0,
            // which marks the end.
            const size_t n = std::min(size, text.size() - at);
            text.copy(buffer, n, at);
            at += n;
            return static_cast<long>(n);
        },
        options, outcome);
}

bool BuildRecipeFrom(const RecipeSource& source, const RecipeOptions& options,
                     RecipeOutcome& outcome) {
    // Clears a reused outcome, so no messages or samples from an earlier run remain.
    outcome = RecipeOutcome{};
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    if (!doc) {
        outcome.messages.push_back({1, false, "no memory for the waveform"});
        return false;
    }
    // Declared after doc so that it is destroyed first, while its destructor can still reach the
    // document.
    RecipeSession session(*doc, options, outcome.messages);
    RecipeLineReader reader(source);
    std::string text;
    int32_t lastStep = 1;
    while (reader.Next(text)) {
        RecipeLine line;
        bool isStep = false;
        RecipeMessage error;
        if (!SplitRecipeLine(text, reader.LineNumber(), line, isStep, error)) {
            outcome.messages.push_back(error);
            return false;
        }
        if (isStep && !session.Run(line)) {
            return false;
        }
        lastStep = isStep ? line.number : lastStep;
    }
    // Next returns false at the end and on a failure alike, so the two are told apart here before
    // a partly read recipe could be finished.
    if (reader.Failed()) {
        outcome.messages.push_back({reader.LineNumber(), false, reader.Failure()});
        return false;
    }
    return session.Finish(lastStep, outcome);
}

// The samples are passed as a view, so outcome must stay unchanged until the write returns.
bool SaveRecipeOutcome(const std::string& path, const RecipeOutcome& outcome,
                       std::string& message) {
    return WriteWaveformFile(
        path, outcome.header,
        std::span<const double>(outcome.samples.data(), outcome.samples.size()), outcome.dialogs,
        message);
}

} // namespace mrv
