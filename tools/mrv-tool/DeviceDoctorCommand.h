#pragma once
#include <string>
#include <vector>

namespace mrv::tool {

// True when the words after "device" ask for "doctor".
bool IsDoctorCall(const std::vector<std::string>& args);

// "device doctor [--d2xx-library PATH] [--sysfs DIR] [--dev DIR] [--udev-rules DIR]":
// prints every check; exits 0 when all are ok, else 1.
int RunDeviceDoctor(const std::vector<std::string>& args);

// The doctor's first finding as a line for "MORAV-72 未接続", or empty.
std::string DoctorHintLine();

} // namespace mrv::tool
