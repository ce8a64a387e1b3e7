#pragma once
#include <cstdint>

#include "core/ShapeDialogRunner.h"

namespace mrv {

// Command identifiers of the main window; the numbers are those of the menu,
// toolbar and dialog-bar resources, so the shell binds its actions by them.
using CommandId = int32_t;

namespace cmd {
// File
inline constexpr CommandId kFileNew = 57600;
inline constexpr CommandId kFileOpen = 57601;
inline constexpr CommandId kFileSave = 32800;
inline constexpr CommandId kFileSaveAs = 32801;
inline constexpr CommandId kAppExit = 57665;
// The plot as a picture (PNG, SVG or PDF), after the waveform file commands.
inline constexpr CommandId kFileSaveFigure = 32901;
// Edit
inline constexpr CommandId kEditUndo = 57643;
inline constexpr CommandId kEditRedo = 57644;
inline constexpr CommandId kTotalTimeChange = 32843;
inline constexpr CommandId kEditLock = 32842;
// Waveform: the eight shape commands
inline constexpr CommandId kShapeSine = 32773;
inline constexpr CommandId kShapePulse = 32782;
inline constexpr CommandId kShapeDc = 32783;
inline constexpr CommandId kShapeRamp = 32784;
inline constexpr CommandId kShapeExp = 32785;
inline constexpr CommandId kShapeNoise = 32786;
inline constexpr CommandId kShapeModify = 32787;
inline constexpr CommandId kShapeExternal = 32793;
// Waveform: the formula dialog, after the eight
inline constexpr CommandId kShapeFormula = 32900;
// Waveform: measurements and spectrum, at the end of the menu
inline constexpr CommandId kAnalysis = 32950;
// View: zoom
inline constexpr CommandId kZoomAll = 32776;
inline constexpr CommandId kZoomStandard = 32829;
inline constexpr CommandId kZoomMax = 32805;
inline constexpr CommandId kZoomIn = 32774;
inline constexpr CommandId kZoomOut = 32775;
inline constexpr CommandId kZoomSetStandard = 32839;
inline constexpr CommandId kZoomDefaultStandard = 32840;
// View: cursor
inline constexpr CommandId kCursorToTimeMark = 32792;
inline constexpr CommandId kCursorToStart = 32791;
inline constexpr CommandId kCursorToLastEdit = 32823;
inline constexpr CommandId kCursorBack = 32790;
inline constexpr CommandId kCursorForward = 32803;
inline constexpr CommandId kCursorToTime = 32802;
// View: time mark
inline constexpr CommandId kMarkAtCursor = 32827;
inline constexpr CommandId kMarkAtStart = 32822;
inline constexpr CommandId kMarkAtLastEdit = 32825;
inline constexpr CommandId kMarkAtTime = 32804;
inline constexpr CommandId kMarkToCursor = 32809;
inline constexpr CommandId kMarkToStart = 32821;
inline constexpr CommandId kMarkToLastEdit = 32826;
inline constexpr CommandId kMarkToTime = 32808;
inline constexpr CommandId kMarkDelete = 32795;
// Dialog bar cursor steps "←", "→", "≪", "≫"
inline constexpr CommandId kStepBack = 1015;
inline constexpr CommandId kStepForward = 1016;
inline constexpr CommandId kPageBack = 1117;
inline constexpr CommandId kPageForward = 1118;
// View: the voltage axis, after the specified view items
inline constexpr CommandId kVoltsZoomIn = 32960;
inline constexpr CommandId kVoltsZoomOut = 32961;
inline constexpr CommandId kVoltsFit = 32962;
inline constexpr CommandId kVoltsStandard = 32963;
// Output, help
inline constexpr CommandId kWaveformOutput = 32771;
inline constexpr CommandId kAbout = 57664;
// Waveform, after the formula: what the unit will emit, and the seam fixes.
inline constexpr CommandId kOutputCheck = 32937;
inline constexpr CommandId kSeamMatchEnds = 32947;
inline constexpr CommandId kSeamTaperToZero = 32948;
// View, after the specified items: the plot draws what the unit emits.
inline constexpr CommandId kShowEmittedLevels = 32949;
} // namespace cmd

// The shape command of each dialog kind, in menu (and toolbar) order.
inline constexpr CommandId kShapeCommands[] = {
    cmd::kShapeSine,  cmd::kShapePulse,  cmd::kShapeDc,       cmd::kShapeRamp,    cmd::kShapeExp,
    cmd::kShapeNoise, cmd::kShapeModify, cmd::kShapeExternal, cmd::kShapeFormula,
};

// The commands the view carries out itself (zoom, cursor, time mark, dialog bar).
inline constexpr CommandId kViewCommands[] = {
    cmd::kZoomAll,
    cmd::kZoomStandard,
    cmd::kZoomMax,
    cmd::kZoomIn,
    cmd::kZoomOut,
    cmd::kZoomSetStandard,
    cmd::kZoomDefaultStandard,
    cmd::kCursorToTimeMark,
    cmd::kCursorToStart,
    cmd::kCursorToLastEdit,
    cmd::kCursorBack,
    cmd::kCursorForward,
    cmd::kCursorToTime,
    cmd::kMarkAtCursor,
    cmd::kMarkAtStart,
    cmd::kMarkAtLastEdit,
    cmd::kMarkAtTime,
    cmd::kMarkToCursor,
    cmd::kMarkToStart,
    cmd::kMarkToLastEdit,
    cmd::kMarkToTime,
    cmd::kMarkDelete,
    cmd::kStepBack,
    cmd::kStepForward,
    cmd::kPageBack,
    cmd::kPageForward,
    cmd::kVoltsZoomIn,
    cmd::kVoltsZoomOut,
    cmd::kVoltsFit,
    cmd::kVoltsStandard,
};

// The dialog kind a shape command runs; false for any other command.
bool ShapeKindOfCommand(CommandId id, ShapeDialogKind& kind);

bool IsViewCommand(CommandId id);

} // namespace mrv
