#pragma once
#include "app/DeviceSelector.h"
#include "core/Profile.h"
#include "device/OutputSelectRunner.h"

namespace mrv {

// The device choice against the settings file: the remembered devices are
// read (and renumbered), shown with the attached ones by the runner, and
// the list, new devices and edited names included, is written back however
// the dialog ended.
class ProfileDeviceSelector : public DeviceSelector {
public:
    ProfileDeviceSelector(Profile& profile, OutputSelectRunner& runner)
        : profile_(profile), runner_(runner) {}

    bool SelectDevice(std::string& serialNo, std::string& description) override;

private:
    Profile& profile_;
    OutputSelectRunner& runner_;
};

} // namespace mrv
