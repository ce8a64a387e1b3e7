#pragma once
#include <cstddef>
#include <functional>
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

// A recipe is a page of steps: anything larger is a file given by mistake, and is refused once
// this much of it has been read.
inline constexpr size_t kMaxRecipeBytes = size_t{1} << 20;

// Gives the next bytes of a recipe: how many it put in buffer (at most size), 0 at the end, or
// a negative number when reading failed.
using RecipeSource = std::function<long(char* buffer, size_t size)>;

// The same as BuildRecipe, reading the recipe a line at a time from source: each step runs as
// soon as its line is in, so the first refused line ends the reading, and a recipe larger than
// kMaxRecipeBytes (or one that cannot be read) is an error on the line where it stopped.
bool BuildRecipeFrom(const RecipeSource& source, const RecipeOptions& options,
                     RecipeOutcome& outcome);

// Writes the outcome through the program's save (a new file renamed over the target), so a
// failed write leaves an existing file as it was. message gets the save's text.
bool SaveRecipeOutcome(const std::string& path, const RecipeOutcome& outcome, std::string& message);

} // namespace mrv
