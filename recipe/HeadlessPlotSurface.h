#pragma once
#include "core/CSGEDoc.h"
#include "view/LayoutOnlySurface.h"

namespace mrv {

// The plot of a document with nothing to draw on, so that the view's navigation (cursor,
// zoom, edit history) follows a recipe's edits as it follows edits in the windows. Its
// client has the size a maximised main window offers on a common screen.
class HeadlessPlotSurface : public LayoutOnlySurface {
public:
    static constexpr int32_t kClientWidth = 1022;
    static constexpr int32_t kClientHeight = 600;

    explicit HeadlessPlotSurface(const CSGEDoc& doc)
        : LayoutOnlySurface(kClientWidth, kClientHeight), doc_(doc) {}

    PlotData Data() const override;

private:
    const CSGEDoc& doc_;
};

} // namespace mrv
