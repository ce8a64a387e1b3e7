#pragma once
#include <cstdint>

#include "app/FrameCommands.h"
#include "file/FileHeaderInfo.h"

namespace mrv {

// Where a right click landed in the view, as the view's layout tells it.
enum class ViewArea {
    None,
    Plot,           // the plot area
    CursorMarker,   // the cursor's marker rectangle
    TimeMarkMarker, // the time mark's marker rectangle
    TimeAxis,       // the label strip or the tick band above the plot
};

// The context menu a right click opens.
enum class ContextMenuKind {
    None,
    Shapes,   // the menu bar's third popup "波形(&W)"
    Cursor,   // popup "Cursor"
    TimeMark, // popup "TimeMark"
    Zoom,     // popup "Zoom"
};

// The waveform view as the main window drives it. CSGEView implements it
// (through an adapter in the shell); tests record the calls.
class FrameViewPort {
public:
    virtual ~FrameViewPort() = default;

    // New timebase, new or opened document, or an undo that restored a timebase.
    virtual void ResetView() = 0;
    // After an edit through a dialog: the span's start and end sample indices.
    virtual void ApplyEditSpan(uint32_t startIndex, uint32_t endIndex) = 0;
    // After an undo that kept the timebase.
    virtual void RefreshAfterUndo() = 0;
    // Whether the plot draws what the unit emits instead of the samples.
    virtual void SetEmittedLevels(bool on) { (void)on; }
    // The cursor index: where the next edit starts by default.
    virtual uint32_t LastEditIndex() const = 0;
    // The navigation state in the form the waveform file stores it.
    virtual void ExportViewState(ViewStateBlock& state) const = 0;
    virtual void ImportViewState(const ViewStateBlock& state) = 0;

    // The view's own condition of one of kViewCommands (the document is known
    // to have a waveform when this is asked), and running it.
    virtual bool IsViewCommandEnabled(CommandId id) const = 0;
    virtual void RunViewCommand(CommandId id) = 0;
};

} // namespace mrv
