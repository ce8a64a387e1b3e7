/*
 * Answers the view from the held document through PlotDataOf on each call, caching nothing.
 */
#include "recipe/HeadlessPlotSurface.h"

#include "view/DocumentPlotData.h"

namespace mrv {

PlotData HeadlessPlotSurface::Data() const {
    return PlotDataOf(doc_);
}

} // namespace mrv
