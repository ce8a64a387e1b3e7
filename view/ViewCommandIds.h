#pragma once
#include <cstdint>

namespace mrv {

// The view's own commands, by the menu, toolbar and dialog-bar ids the main
// window routes to it.
namespace viewcmd {
// Zoom
inline constexpr int32_t kZoomAll = 32776;             // "全体表示(&N)"
inline constexpr int32_t kZoomStandard = 32829;        // "標準拡大(&S)"
inline constexpr int32_t kZoomMax = 32805;             // "最大表示(&M)"
inline constexpr int32_t kZoomIn = 32774;              // "拡大(&U)"
inline constexpr int32_t kZoomOut = 32775;             // "縮小(&D)"
inline constexpr int32_t kZoomSetStandard = 32839;     // "現在の拡大を標準に設定(&C)"
inline constexpr int32_t kZoomDefaultStandard = 32840; // "既定標準拡大に戻す(&I)"
// Cursor
inline constexpr int32_t kCursorToTimeMark = 32792; // "タイムマークへ移動"
inline constexpr int32_t kCursorToStart = 32791;    // "開始点へ移動"
inline constexpr int32_t kCursorToLastEdit = 32823; // "最終編集後へ移動"
inline constexpr int32_t kCursorBack = 32790;       // "一つ前へ移動"
inline constexpr int32_t kCursorForward = 32803;    // "一つ後へ移動"
inline constexpr int32_t kCursorToTime = 32802;     // "指定位置へ移動"
// Time mark
inline constexpr int32_t kMarkAtCursor = 32827;   // "カーソル位置に設置"
inline constexpr int32_t kMarkAtStart = 32822;    // "開始点に設置"
inline constexpr int32_t kMarkAtLastEdit = 32825; // "最終編集後に設置"
inline constexpr int32_t kMarkAtTime = 32804;     // "指定位置に設置"
inline constexpr int32_t kMarkToCursor = 32809;   // "カーソル位置へ移動"
inline constexpr int32_t kMarkToStart = 32821;    // "開始点へ移動"
inline constexpr int32_t kMarkToLastEdit = 32826; // "最終編集後へ移動"
inline constexpr int32_t kMarkToTime = 32808;     // "指定位置へ移動"
inline constexpr int32_t kMarkDelete = 32795;     // "削除"
// Dialog-bar cursor steps
inline constexpr int32_t kStepBack = 1015;    // "←"
inline constexpr int32_t kStepForward = 1016; // "→"
inline constexpr int32_t kPageBack = 1117;    // "≪"
inline constexpr int32_t kPageForward = 1118; // "≫"
// Voltage axis
inline constexpr int32_t kVoltsZoomIn = 32960;   // "電圧軸を拡大"
inline constexpr int32_t kVoltsZoomOut = 32961;  // "電圧軸を縮小"
inline constexpr int32_t kVoltsFit = 32962;      // "電圧軸を表示範囲に合わせる"
inline constexpr int32_t kVoltsStandard = 32963; // "電圧軸を ±11V に戻す"
} // namespace viewcmd

inline constexpr int32_t kViewCommandIds[] = {
    viewcmd::kZoomAll,
    viewcmd::kZoomStandard,
    viewcmd::kZoomMax,
    viewcmd::kZoomIn,
    viewcmd::kZoomOut,
    viewcmd::kZoomSetStandard,
    viewcmd::kZoomDefaultStandard,
    viewcmd::kCursorToTimeMark,
    viewcmd::kCursorToStart,
    viewcmd::kCursorToLastEdit,
    viewcmd::kCursorBack,
    viewcmd::kCursorForward,
    viewcmd::kCursorToTime,
    viewcmd::kMarkAtCursor,
    viewcmd::kMarkAtStart,
    viewcmd::kMarkAtLastEdit,
    viewcmd::kMarkAtTime,
    viewcmd::kMarkToCursor,
    viewcmd::kMarkToStart,
    viewcmd::kMarkToLastEdit,
    viewcmd::kMarkToTime,
    viewcmd::kMarkDelete,
    viewcmd::kStepBack,
    viewcmd::kStepForward,
    viewcmd::kPageBack,
    viewcmd::kPageForward,
    viewcmd::kVoltsZoomIn,
    viewcmd::kVoltsZoomOut,
    viewcmd::kVoltsFit,
    viewcmd::kVoltsStandard,
};

} // namespace mrv
