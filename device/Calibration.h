#pragma once
// The calibration record in the converter's EEPROM user area. The
// conversion of volts to codes through its line lives in output/.
#include "device/DeviceLink.h"
#include "output/CalibrationLine.h"
#include "output/CodeConversion.h"

#include <cstdint>

namespace mrv {

// Checks the record's checksum and derives lines A (used for output) and B
// (verified, not used). LINK_CALIBRATION_INVALID when the sum does not match.
LinkResult ParseCalibration(const UserArea& area, CalibrationLine& lineA, CalibrationLine& lineB);

// Reads the user area of an open device and parses it.
LinkResult ReadCalibration(DeviceHandle handle, CalibrationLine& lineA, CalibrationLine& lineB);

} // namespace mrv
