#pragma once
#include <cstdint>
#include <vector>

namespace mrv {

// What a layout row becomes on screen.
enum class ControlKind {
    Edit,
    ReadOnlyEdit, // shows a result the user can select and copy, not type in
    DropList,     // a list without typing
    Button,
    RadioFirst, // starts a new group of radio buttons
    Radio,      // joins the group started last
    CheckBox,
    Label,       // static text, left-aligned
    LabelRight,  // static text, right-aligned
    LabelCenter, // static text, centred
    Frame,       // an area the model paints (no widget)
    GroupFrame,  // an etched frame around a group of controls; the text is its caption
    Progress,
};

// No model control: a fixed label or frame.
inline constexpr int32_t kNoControlId = -1;

// One control, positioned in dialog units.
struct ControlLayout {
    int32_t id;
    ControlKind kind;
    const char* text;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// A dialog's window as a table: font, client size in dialog units, controls
// in tab order.
struct DialogLayout {
    const char* fontFace; // the face the layout was made for
    int32_t pointSize;
    int32_t width;
    int32_t height;
    std::vector<ControlLayout> controls;
    bool acceptsDroppedFiles = false; // files dropped on it go to the model
};

} // namespace mrv
