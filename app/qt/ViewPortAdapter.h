#pragma once
#include <memory>

#include "app/FrameViewPort.h"
#include "view/TimeEntryPort.h"

namespace mrv {

class CSGEDoc;
class CSGEView;
class GetTimeRunner;

// The view as the frame controller drives it: resets, edit spans, undo
// refreshes, the stored navigation state and the view's own commands, all
// carried out by the view's navigator. It also answers the navigator's
// "指定位置" requests with the time entry dialog.
class ViewPortAdapter : public FrameViewPort, public TimeEntryPort {
public:
    ViewPortAdapter(CSGEView& view, const CSGEDoc& doc);
    ~ViewPortAdapter() override;

    void ResetView() override;
    void ApplyEditSpan(uint32_t startIndex, uint32_t endIndex) override;
    void RefreshAfterUndo() override;
    void SetEmittedLevels(bool on) override;
    uint32_t LastEditIndex() const override;
    void ExportViewState(ViewStateBlock& state) const override;
    void ImportViewState(const ViewStateBlock& state) override;
    bool IsViewCommandEnabled(CommandId id) const override;
    void RunViewCommand(CommandId id) override;

    // Which area of the view holds a point (view pixels), for the context menus.
    ViewArea AreaAt(int32_t x, int32_t y) const;
    // The time mark is set and its column lies inside the plot.
    bool TimeMarkShown() const;

    // The time entry dialog runner; nullptr goes back to the real window.
    void SetGetTimeRunner(GetTimeRunner* runner);
    bool AskPosition(TimeEntryPurpose purpose, const TimeEntryPosition& position,
                     int64_t& index) override;

private:
    CSGEView& view_;
    const CSGEDoc& doc_;
    std::unique_ptr<GetTimeRunner> ownGetTimeRunner_;
    GetTimeRunner* getTimeRunner_ = nullptr;
};

} // namespace mrv
