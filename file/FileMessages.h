#pragma once

namespace mrv::filemsg {

// The texts the callers show for each outcome of reading or writing a waveform file.
inline constexpr const char* kOk = "正常終了しました。";
inline constexpr const char* kOpenError = "ファイルオープンエラーです。";
inline constexpr const char* kFormatError = "ファイルフォーマットエラーです。";
inline constexpr const char* kReadError = "ファイル読み込みエラーです。";
inline constexpr const char* kWriteError = "ファイル書き込みエラーです。";
inline constexpr const char* kNoReadMemory = "ファイル読込みのためのメモリが確保できませんでした。";

} // namespace mrv::filemsg
