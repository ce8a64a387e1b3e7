#pragma once
#include "dialogs/WaveTimeDialog.h"
#include "recipe/RecipeMessage.h"
#include "recipe/RecipeText.h"

namespace mrv {

// "timebase total=..." or "timebase total=... sampling=..." or "timebase sampling=...
// count=...": runs the total time setup dialog's model with these values and takes its
// exact setting. A request the dialog would round or clamp (no exact setting, a sampling
// time that is not a multiple of 100 ns, a value outside the limits) is refused with the
// reason and the settings the dialog offers instead.
bool RunTimebaseStep(const RecipeLine& line, TimebaseChoice& choice, RecipeMessage& error);

} // namespace mrv
