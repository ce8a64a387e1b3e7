#pragma once
#include "gui/DialogWindow.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace mrv {

// A touch the layout table cannot express, shared by the timebase and
// time entry windows.

// Puts the keyboard focus on the control the model names, now and after
// each click on one of the given controls (a mode switch moves it).
void FollowModelFocus(DialogWindow& window, std::function<int32_t()> focus,
                      std::initializer_list<int32_t> triggers);

} // namespace mrv
