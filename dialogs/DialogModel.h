#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "draw/Canvas.h"

namespace mrv {

// The state of one control as the dialog sees it. `text` is an edit's
// content or the caption of a button or static.
struct ControlState {
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;           // radio buttons and check boxes
    int32_t selectedIndex = -1;     // lists; -1 is no selection
    std::vector<std::string> items; // list entries
    int32_t position = 0;           // progress bars
    int32_t maxLength = 0;          // edits: most characters the user may type; 0 is no limit
    Rect rect;                      // dialog client pixels, set by the shell before Open
    std::string toolTip;            // shown over the control; empty is none

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

enum class MouseAction { Down, Move, Up, DoubleClick };

// Dialog client pixels; leftHeld is the button state during the event.
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    int32_t x = 0;
    int32_t y = 0;
    bool leftButton = true; // the event's button is the left one (Down, Up, DoubleClick)
    bool leftHeld = false;
};

// A dialog's logic, bound to its window by control id. The shell makes the
// controls, sets each one's rect, calls Open, forwards the user's changes as
// events and, after every event, writes back each control whose state
// differs from what it shows. Models change controls only through the
// setters below, so the write-back sees every change.
//
// To write a dialog: derive, register its controls in the constructor with
// Control(id), and override the On... hooks. A hook runs only if the value
// really changed, so the dialog's own write-back never re-triggers it.
class DialogModel {
public:
    explicit DialogModel(DialogHost& host) : host_(host) {}
    virtual ~DialogModel() = default;
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    virtual std::string Title() const = 0;

    // Events from the shell.
    void Open() { OnOpen(); }
    void TextChanged(int32_t id, const std::string& text);
    void SelectionChanged(int32_t id, int32_t index);
    // For radio buttons and check boxes, report the new check states with
    // ReadChecked first. A disabled control sends no click.
    void Clicked(int32_t id);
    void Mouse(const MouseEvent& event) { OnMouse(event); }
    // Files dropped on the dialog, in the order the shell got them.
    void FilesDropped(const std::vector<std::string>& paths) { OnFilesDropped(paths); }
    void Paint(Canvas& canvas, const Rect& clip) { OnPaint(canvas, clip); }
    // Stores a check state the user changed, without running any hook.
    void ReadChecked(int32_t id, bool checked);

    // The control table, for the shell and tests.
    const std::map<int32_t, ControlState>& Controls() const { return controls_; }
    const ControlState& State(int32_t id) const;
    // For the shell only: where the control ended up on screen.
    void SetRect(int32_t id, const Rect& rect) { Control(id).rect = rect; }
    // For the shell only, before Open: a control made from the layout. Its
    // caption is taken unless the model has already set one.
    void CreateControl(int32_t id, const std::string& caption, const Rect& rect);

protected:
    virtual void OnOpen() {}
    virtual void OnTextChanged(int32_t /*id*/) {}
    virtual void OnSelectionChanged(int32_t /*id*/) {}
    virtual void OnClicked(int32_t /*id*/) {}
    virtual void OnMouse(const MouseEvent& /*event*/) {}
    virtual void OnFilesDropped(const std::vector<std::string>& /*paths*/) {}
    virtual void OnPaint(Canvas& /*canvas*/, const Rect& /*clip*/) {}

    DialogHost& Host() { return host_; }

    // Creates the control on first use.
    ControlState& Control(int32_t id) { return controls_[id]; }
    const std::string& Text(int32_t id) const { return State(id).text; }
    int32_t Selection(int32_t id) const { return State(id).selectedIndex; }
    bool IsChecked(int32_t id) const { return State(id).checked; }

    void SetText(int32_t id, const std::string& text) { Control(id).text = text; }
    void SetEnabled(int32_t id, bool enabled) { Control(id).enabled = enabled; }
    void SetVisible(int32_t id, bool visible) { Control(id).visible = visible; }
    void SetChecked(int32_t id, bool checked) { Control(id).checked = checked; }
    void SetSelection(int32_t id, int32_t index) { Control(id).selectedIndex = index; }
    void SetItems(int32_t id, std::vector<std::string> items);
    void SetPosition(int32_t id, int32_t position) { Control(id).position = position; }
    void SetMaxLength(int32_t id, int32_t length) { Control(id).maxLength = length; }
    void SetToolTip(int32_t id, const std::string& tip) { Control(id).toolTip = tip; }

private:
    DialogHost& host_;
    std::map<int32_t, ControlState> controls_;
};

} // namespace mrv
