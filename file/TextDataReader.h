#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace mrv {

class FileLayer;

// How a text data read ended. TooMany still counts as a load: the first values.size() values
// are kept and the caller shows the message before using them. It is reported only when
// something other than separators follows the last value that fits, so a full file ending in
// a line break loads without the message.
enum class TextDataStatus { Ok, TooMany, OpenError, ReadError, Invalid };

// Called with the whole per cent read so far, only when it changes.
using TextDataProgress = std::function<void(int percent)>;

// Reads a file of decimal numbers separated by TAB, LF, CR, blank, "," or ";" into values, in
// file order, stopping when values is full. Returns true for Ok and TooMany (count is then the
// number of values read); false otherwise, with count 0. Only regular files are opened, under
// the same shared advisory lock the waveform reader takes.
bool ReadTextData(const std::string& path, std::span<double> values, uint32_t& count,
                  TextDataStatus& status, const TextDataProgress& progress = {});

// The file is read in blocks of this many bytes, each starting at a multiple of it.
inline constexpr size_t kTextBlockSize = size_t{1} << 20;

// The same through layer, so that a test can make any operating-system call fail, and with
// another block size, so that tests and the fuzz target can cut the file anywhere cheaply.
bool ReadTextData(FileLayer& layer, const std::string& path, std::span<double> values,
                  uint32_t& count, TextDataStatus& status, const TextDataProgress& progress = {},
                  size_t blockSize = kTextBlockSize);

// The message to show for status; empty for Ok.
const char* TextDataMessage(TextDataStatus status);

// Converts one whole token of number characters ("D"/"d" stand for "E"/"e") exactly as strtod
// in the C locale would. False unless every character is used and the result is finite.
bool ConvertTextToken(const char* begin, const char* end, double& value);

} // namespace mrv
