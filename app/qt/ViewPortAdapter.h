#pragma once
#include "app/FrameViewPort.h"
#include "view/PlotState.h"

namespace mrv {

class CSGEDoc;
class CSGEView;

// The view as the frame controller drives it: resets, edit spans, undo
// refreshes, the stored navigation state and the view's own commands.
class ViewPortAdapter : public FrameViewPort {
public:
    ViewPortAdapter(CSGEView& view, const CSGEDoc& doc) : view_(view), doc_(doc) {}

    void ResetView() override;
    void ApplyEditSpan(uint32_t startIndex, uint32_t endIndex) override;
    void RefreshAfterUndo() override;
    uint32_t LastEditIndex() const override;
    void ExportViewState(ViewStateBlock& state) const override;
    void ImportViewState(const ViewStateBlock& state) override;
    bool IsViewCommandEnabled(CommandId id) const override;
    void RunViewCommand(CommandId id) override;

    // Which area of the view holds a point (view pixels), for the context menus.
    ViewArea AreaAt(int32_t x, int32_t y) const;
    // The time mark is set and its column lies inside the plot.
    bool TimeMarkShown() const;

private:
    void Redraw();

    CSGEView& view_;
    const CSGEDoc& doc_;
    PlotState state_;
};

} // namespace mrv
