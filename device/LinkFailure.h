#pragma once
// Which step of a device exchange failed, for the line that follows a
// failure message. The numeric result cannot say it: a short read and a
// short write are both LINK_IO_MISMATCH, and a closed handle and a vanished
// unit pass up the same library statuses from different calls.
#include <cstdint>

namespace mrv {

enum class LinkFailure : uint8_t {
    None,
    Opening,  // the unit could not be opened or set up
    Writing,  // a write failed or took fewer bytes than given
    Reading,  // a read failed, or a reply did not echo its command
    TimedOut, // a reply did not come within the read time-out
    Checksum, // the calibration record's checksum is wrong
    UnitGone, // the unit went away during the exchange
};

// The step at which the last failing device-link call on this thread
// failed. Every OpenDevice clears it, so after a device operation it tells
// about that operation only; like errno it is per thread, and the worker
// reads it on the thread that ran the operation.
LinkFailure LastLinkFailure();

// Used by the link itself at the point of failure.
void NoteLinkFailure(LinkFailure failure);
void ClearLinkFailure();

// The Japanese line for a failure message; empty for None.
const char* LinkFailureText(LinkFailure failure);

} // namespace mrv
