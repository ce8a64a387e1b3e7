#pragma once
#include "core/CSGEDoc.h"
#include "core/OutputSettings.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeText.h"

namespace mrv {

// "check": the waveform as the steps so far made it, with the output settings so far, as the
// nominal unit would emit it. Fails the build when a sample would be clamped or the loop has
// a seam, naming what and where.
bool RunCheckStep(const RecipeLine& line, const CSGEDoc& doc, const OutputSettings& output,
                  RecipeMessage& error);

} // namespace mrv
