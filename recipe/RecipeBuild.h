#pragma once
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "recipe/RecipeMessage.h"
#include "synth/NoiseClock.h"

namespace mrv {

struct RecipeOptions {
    // Seeds a noise step without seed= (the calendar second when empty), as in the windows.
    SecondsSource noiseClock;
    // Relative file names in the recipe are taken from here (the recipe's folder); empty is
    // the current folder.
    std::string baseFolder;
};

// What a recipe made: everything a save of the same waveform in the windows would write.
struct RecipeOutcome {
    std::vector<RecipeMessage> messages; // warnings in order; on failure the error comes last
    FileHeaderInfo header;
    std::vector<double> samples; // header.sampleCount of them
    DialogSettings dialogs;
};

// Runs every step of a recipe (format in the README) on a new document, through the dialogs'
// models and the view's navigation as the windows run them. False at the first error, which
// is the last message; nothing is written either way.
bool BuildRecipe(const std::string& text, const RecipeOptions& options, RecipeOutcome& outcome);

// Writes the outcome through the program's save (a new file renamed over the target), so a
// failed write leaves an existing file as it was. message gets the save's text.
bool SaveRecipeOutcome(const std::string& path, const RecipeOutcome& outcome, std::string& message);

} // namespace mrv
