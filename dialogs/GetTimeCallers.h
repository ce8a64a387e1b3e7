#pragma once
#include "dialogs/GetTimeDialog.h"

#include <cstdint>

namespace mrv {

// Where the view stands when a time entry command runs.
struct GetTimeViewPosition {
    TimeValue samplingTime = 0;
    int64_t count = 0;
    int64_t cursorIndex = 0;
    int64_t timeMarkIndex = 0;
    bool timeMarkSet = false;
};

// The inputs of the three commands that ask for a time: moving the cursor
// may land on the end and may measure from a time mark that is set apart
// from the cursor; setting the time mark measures from no mark; moving it
// may measure from it. The time mark never goes to the end itself.
GetTimeInputs CursorMoveTimeInputs(const GetTimeViewPosition& position);
GetTimeInputs TimeMarkSetTimeInputs(const GetTimeViewPosition& position);
GetTimeInputs TimeMarkMoveTimeInputs(const GetTimeViewPosition& position);

} // namespace mrv
