#pragma once
#include "app/FrameCommands.h"

namespace mrv {

// What the status bar shows while a command is highlighted, and its tool tip.
struct CommandTexts {
    CommandId id;
    const char* statusText;
    const char* toolTip;
};

// nullptr for a command without texts (the dialog-bar buttons).
const CommandTexts* FindCommandTexts(CommandId id);

} // namespace mrv
