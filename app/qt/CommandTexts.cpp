/*
 * Holds the Japanese status bar text and tool tip of the commands in one constant table and looks
 * them up by command id. FindCommandTexts scans the table from the top and hands out a pointer to
 * the matching row, so nothing is copied or allocated.
 */
#include "app/qt/CommandTexts.h"

#include <algorithm>
#include <iterator>

namespace mrv {

namespace {

// Each row gives the id, the status text and then the tool tip. Both texts are plain character
// pointers, so swapping them still compiles and merely shows them in the wrong places. The order
// of the rows is free because the lookup compares ids, but if an id stood here twice the first row
// would win.
constexpr CommandTexts kTexts[] = {
    {cmd::kFileNew, "新規にファイルを作成", "新規ファイル"},
    {cmd::kFileOpen, "既存のファイルを開く", "開く"},
    {cmd::kFileSave, "作業中のファイルを上書きして保存", "保存"},
    {cmd::kFileSaveAs, "作業中のファイルを新しい名前で保存", "名前をつけて保存"},
    {cmd::kAppExit, "MRVを終了し、ファイルの保存を指示", "終了"},
    {cmd::kFileSaveFigure, "表示中の波形をPNG、SVG、PDFの図として保存", "図として保存"},
    {cmd::kEditUndo, "直前に行った動作を元に戻す", "元に戻す"},
    {cmd::kEditRedo, "元に戻した動作をやり直す", "やり直し"},
    {cmd::kTotalTimeChange, "作業中のファイルのトータル時間を変更", "トータル時間の変更"},
    {cmd::kEditLock, "編集の禁止、解禁を設定します", "編集禁止、解禁"},
    {cmd::kShapeSine, "[波形]  正弦波の作成", "正弦波"},
    {cmd::kShapePulse, "[波形]  矩形波の作成", "矩形波"},
    {cmd::kShapeDc, "[波形]  直流波形の作成", "直流"},
    {cmd::kShapeRamp, "[波形]  ランプ波形の作成", "ランプ"},
    {cmd::kShapeExp, "[波形]  指数関数波形の作成", "指数関数"},
    {cmd::kShapeNoise, "[波形]  ランダムノイズの作成", "ノイズ"},
    {cmd::kShapeModify, "[波形]  マニュアル操作による波形修正", "波形修正"},
    {cmd::kShapeExternal, "[波形]  外部データの読み込み、変換", "外部データ"},
    {cmd::kShapeFormula, "[波形]  数式による波形の作成", "数式"},
    {cmd::kZoomAll, "[ズーム]  データの全体を表示", "全体表示"},
    {cmd::kZoomStandard, "[ズーム]  標準拡大", "標準拡大"},
    {cmd::kZoomMax, "[ズーム]  最大表示", "最大表示"},
    {cmd::kZoomIn, "[ズーム]  拡大", "拡大"},
    {cmd::kZoomOut, "[ズーム]  縮小", "縮小"},
    {cmd::kZoomSetStandard, "[ズーム]  現在の拡大を標準拡大に設定", "標準に設定"},
    {cmd::kZoomDefaultStandard, "[ズーム]  標準拡大を既定値に戻す", "既定標準に戻す"},
    {cmd::kCursorToTimeMark, "カーソルをタイムマークへ移動", "タイムマークへ移動"},
    {cmd::kCursorToStart, "カーソルを開始点へ移動", "開始点へ移動"},
    {cmd::kCursorToLastEdit, "カーソルを最終編集後へ移動", "最終編集後へ移動"},
    {cmd::kCursorBack, "カーソルを一つ前へ移動", "一つ前へ移動"},
    {cmd::kCursorForward, "カーソルを一つ後へ移動", "一つ後へ移動"},
    {cmd::kCursorToTime, "カーソルを指定位置へ移動", "指定位置へ移動"},
    {cmd::kMarkAtCursor, "カーソル位置にタイムマークを設置", "タイムマークを設置"},
    {cmd::kMarkAtStart, "開始点にタイムマークを設置", "開始点にタイムマーク設置"},
    {cmd::kMarkAtLastEdit, "最終編集後にタイムマークを設置", "最終編集後にタイムマーク設置"},
    {cmd::kMarkAtTime, "タイムマークを指定位置に設置", "指定位置にタイムマーク設置"},
    {cmd::kMarkToCursor, "タイムマークをカーソル位置へ移動", "カーソル位置へ移動"},
    {cmd::kMarkToStart, "タイムマークを開始点へ移動", "開始点へ移動"},
    {cmd::kMarkToLastEdit, "タイムマークを最終編集後へ移動", "最終編集後へ移動"},
    {cmd::kMarkToTime, "タイムマークを指定位置へ移動", "指定位置へ移動"},
    {cmd::kMarkDelete, "タイムマークを削除", "タイムマーク削除"},
    {cmd::kWaveformOutput, "波形データの出力", "出力"},
    {cmd::kOutputCheck, "[波形]  装置が実際に出力するレベル、切り詰め、継ぎ目の確認", "出力の確認"},
    {cmd::kSeamMatchEnds, "[波形]  最後のサンプルを最初のサンプルのレベルへ直線的に合わせる",
     "端を合わせる"},
    {cmd::kShowEmittedLevels, "[表示]  装置が出力するレベル (量子化、切り詰め) で波形を表示",
     "出力レベルで表示"},
    {cmd::kSeamTaperToZero, "[波形]  両端をレイズドコサインで 0 V へ絞る", "両端をゼロへ"},
    {cmd::kVoltsZoomIn, "電圧軸をマウスの位置の電圧を中心に拡大", "電圧軸を拡大"},
    {cmd::kVoltsZoomOut, "電圧軸をマウスの位置の電圧を中心に縮小", "電圧軸を縮小"},
    {cmd::kVoltsFit, "電圧軸を表示中の波形の範囲に合わせる", "電圧軸を合わせる"},
    {cmd::kVoltsStandard, "電圧軸を ±11V に戻す", "電圧軸を ±11V に"},
    {cmd::kAbout, "プログラムの情報、バージョンそして著作権を表示", "バージョン情報"},
    {cmd::kAnalysis, "[波形]  測定値とスペクトルの解析", "解析"},
};

} // namespace

// The row belongs to the table and lives as long as the program, so callers may keep the pointer
// and must not free it. For example, cmd::kZoomIn yields the status text "[ズーム]  拡大" and the tool
// tip "拡大".
const CommandTexts* FindCommandTexts(CommandId id) {
    const auto* found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                     [id](const CommandTexts& t) { return t.id == id; });
    // std::end points one past the last row and must not be read, so a failed search is turned
    // into nullptr, which callers have to check for.
    return found == std::end(kTexts) ? nullptr : found;
}

} // namespace mrv
