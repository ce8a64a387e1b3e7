#pragma once
#include <cstdint>

#include "core/TimeValue.h"

namespace mrv {

// Which "指定位置" command asks for a position.
enum class TimeEntryPurpose {
    CursorMove,   // cursor "指定位置へ移動", caption "カーソル位置の指定"
    TimeMarkSet,  // time mark "指定位置に設置", caption "タイムマーク位置の指定"
    TimeMarkMove, // time mark "指定位置へ移動", caption "タイムマーク位置の指定"
};

// Where the view stands when it asks.
struct TimeEntryPosition {
    TimeValue samplingTime = 0;
    uint32_t sampleCount = 0;
    uint32_t cursorIndex = 0;
    uint32_t timeMarkIndex = 0;
    bool timeMarkSet = false;
};

// Runs the time entry dialog for the view; the main window provides it (the
// view does not know the dialog). False when the user cancels.
class TimeEntryPort {
public:
    virtual ~TimeEntryPort() = default;
    virtual bool AskPosition(TimeEntryPurpose purpose, const TimeEntryPosition& position,
                             int64_t& index) = 0;
};

} // namespace mrv
