#pragma once
#include <cstdint>

#include "dialogs/ShapeDialog.h"

namespace mrv {

// A shape dialog that takes where its span starts in the cycle in one of two
// ways, chosen by two radio buttons: as a time t0 (an edit with a unit list)
// or as a value that implies it (the sine's phase, the pulse's voltage). The
// field not chosen is disabled and follows the chosen one while typed; a
// click on a radio changes only how the start is given, not the shape.
class StartModeDialog : public ShapeDialog {
public:
    static constexpr int32_t kModeTime = 0;
    static constexpr int32_t kModeValue = 1;

protected:
    struct StartModeIds {
        int32_t timeRadio;
        int32_t valueRadio;
        int32_t time;
        int32_t timeUnit;
        int32_t value;
    };

    // mode: the remembered one; anything but kModeValue gives the time.
    StartModeDialog(DialogHost& host, const ShapeDialogRequest& request, TimeValue period,
                    TimeUnit periodUnit, const StartModeIds& ids, int32_t mode);

    int32_t StartMode() const { return mode_; }
    bool StartByValue() const { return mode_ == kModeValue; }
    // Checks the radio of the mode and enables the fields that belong to it.
    void ShowStartMode();
    // t0 as derived from the value: written in the unit t0 had at its last
    // check (unit sharing may have filled the list since), or in a unit
    // chosen for it, which the list then selects, when it had none.
    void ShowDerivedTime(TimeValue t0, TimeUnit& unit);

    void OnFieldClicked(int32_t id) override;

private:
    void ApplyStartMode();

    StartModeIds ids_;
    int32_t mode_;
};

} // namespace mrv
