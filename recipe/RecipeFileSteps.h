#pragma once
#include <string>

#include "core/OutputSettings.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeText.h"

namespace mrv {

// "output trigger=remote|external edge=rising|falling mode=continuous|repeat count=1..256":
// changes the named fields of the file's output settings, as the output window would.
bool ApplyOutputStep(const RecipeLine& line, OutputSettings& output, RecipeMessage& error);

// "note=TEXT": the file's note field. It holds 8 bytes and the reader drops blanks at its
// ends, so a longer text, blanks at the ends or bytes outside printable ASCII (the field is
// read in the windows' code page) are refused rather than changed.
bool ApplyNoteStep(const RecipeLine& line, std::string& note, RecipeMessage& error);

} // namespace mrv
