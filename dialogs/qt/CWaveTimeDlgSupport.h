#pragma once
#include "gui/DialogWindow.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace mrv {

// Small touches the layout table cannot express, shared by the timebase
// and time entry windows.

// The result fields are edits the user reads and copies but never types in.
void MakeFieldsReadOnly(DialogWindow& window, std::initializer_list<int32_t> ids);

// Puts the keyboard focus on the control the model names, now and after
// each click on one of the given controls (a mode switch moves it).
void FollowModelFocus(DialogWindow& window, std::function<int32_t()> focus,
                      std::initializer_list<int32_t> triggers);

} // namespace mrv
