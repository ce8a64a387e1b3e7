#pragma once
#include <cstdint>

namespace mrv {

// Result of every device-link operation: 0 is success, 1 to 18 a converter
// library status passed up unchanged, the rest our own. Callers only ever
// test for zero; the number is never shown to a user.
using LinkResult = uint32_t;

inline constexpr LinkResult LINK_OK = 0;
// The opened converter is not a MORAV-72. Same number the library uses for a
// device that failed to open; both mean "no usable device".
inline constexpr LinkResult LINK_WRONG_PRODUCT = 3;
// Arguments no caller should pass (a sample count or sampling interval out of
// range); refused before the device is opened.
inline constexpr LinkResult LINK_INVALID_ARGUMENT = 16;
// Newer converter libraries also return 19 ("device list not ready"). The
// overlap is harmless: no caller tells failures apart, and either way the
// operation has failed without a usable transfer.
inline constexpr LinkResult LINK_NOTHING_TO_TRANSFER = 19;
inline constexpr LinkResult LINK_CALIBRATION_INVALID = 20;
inline constexpr LinkResult LINK_IO_MISMATCH = 21;
// The caller gave up on a download between two device calls (the output
// window closing).
inline constexpr LinkResult LINK_CANCELLED = 22;

} // namespace mrv
