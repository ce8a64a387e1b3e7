/*
 * Fills the inputs of the time entry dialog for three commands. Base copies what they share from
 * the view position, and each command then sets its own caption and the two permissions, for the
 * time mark and for the end.
 */
#include "dialogs/GetTimeCallers.h"

namespace mrv {

namespace {

GetTimeInputs Base(const GetTimeViewPosition& position, const char* caption) {
    GetTimeInputs in;
    in.caption = caption;
    in.samplingTime = position.samplingTime;
    in.count = position.count;
    in.cursorIndex = position.cursorIndex;
    in.timeMarkIndex = position.timeMarkIndex;
    in.initialReference = TimeReference::Start;
    return in;
}

} // namespace

GetTimeInputs CursorMoveTimeInputs(const GetTimeViewPosition& position) {
    GetTimeInputs in = Base(position, "カーソル位置の指定");
    // A mark on the cursor would give the same relative times as the cursor itself.
    in.timeMarkAllowed = position.timeMarkSet && position.timeMarkIndex != position.cursorIndex;
    in.endAllowed = true;
    return in;
}

GetTimeInputs TimeMarkSetTimeInputs(const GetTimeViewPosition& position) {
    GetTimeInputs in = Base(position, "タイムマーク位置の指定");
    in.timeMarkAllowed = false;
    in.endAllowed = false;
    return in;
}

GetTimeInputs TimeMarkMoveTimeInputs(const GetTimeViewPosition& position) {
    GetTimeInputs in = Base(position, "タイムマーク位置の指定");
    in.timeMarkAllowed = true;
    in.endAllowed = false;
    return in;
}

} // namespace mrv
