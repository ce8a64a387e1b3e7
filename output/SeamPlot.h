#pragma once
// The emitted levels across the loop seam, drawn as the unit holds each
// level for one sampling time: the last samples, a dashed line where the
// output wraps, then the first samples.
#include "draw/Canvas.h"
#include "output/OutputCheckRows.h"

namespace mrv {

inline constexpr Color kSeamLineColor{220, 0, 0};

void DrawSeamPlot(Canvas& canvas, const SeamLevels& seam);

} // namespace mrv
