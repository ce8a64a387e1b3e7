/*
 * Judges the waveform and the current output settings together and turns the findings into one
 * recipe error. It changes neither, so a failed check leaves the document as it was.
 */
#include "recipe/RecipeCheckStep.h"

#include "output/OutputCheck.h"
#include "output/OutputCheckText.h"

#include <span>

namespace mrv {

bool RunCheckStep(const RecipeLine& line, const CSGEDoc& doc, const OutputSettings& output,
                  RecipeMessage& error) {
    auto fail = [&](const std::string& text) {
        error = {line.number, false, "check: " + text};
        return false;
    };
    if (line.verbHasValue || !line.words.empty()) {
        return fail("takes no words");
    }
    // This must come before the samples are read, as a document without a waveform has none to
    // judge.
    if (!doc.HasWaveform()) {
        return fail("a timebase step must come first");
    }
    OutputCheckInput input;
    // The span views the document's own samples without copying them.
    input.samples = std::span<const double>(doc.Samples(), doc.SampleCount());
    input.samplingTicks = doc.SamplingTicks();
    input.settings = output;
    OutputCheckResult result;
    CheckOutput(input, result);
    if (!result.Passes()) {
        return fail(OutputCheckFindings(result));
    }
    return true;
}

} // namespace mrv
