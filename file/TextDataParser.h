#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mrv {

namespace textdata {

// What each byte of a text data file is.
inline constexpr uint8_t kInvalid = 0;
inline constexpr uint8_t kSeparator = 1;
inline constexpr uint8_t kNumber = 2;

inline constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> table{};
    for (const unsigned char c : {'\t', '\n', '\r', ' ', ',', ';'}) {
        table[c] = kSeparator;
    }
    for (const unsigned char c : {'+', '-', '.', 'D', 'E', 'd', 'e'}) {
        table[c] = kNumber;
    }
    for (unsigned char c = '0'; c <= '9'; ++c) {
        table[c] = kNumber;
    }
    return table;
}();

inline uint8_t ClassOf(char c) {
    return kByteClass[static_cast<unsigned char>(c)];
}

// The number at the start of [begin, end) in its short form (at most 19 digits and a power of
// ten of at most 22, which converts exactly with one operation): returns where it stops, or
// nullptr when it has no such form. Where it stops at a byte that is no number character, value
// is what ConvertNumberToken gives for the token.
const char* ConvertShortPrefix(const char* begin, const char* end, double& value);
// ConvertTextToken for [begin, end), which holds number characters only, working in place:
// "D"/"d" may be rewritten to "E"/"e", and *end may be overwritten for a moment (it is
// restored), so it must be writable.
bool ConvertNumberToken(char* begin, char* end, double& value);
// Converts the token that starts [begin, end), up to the first byte that is no number
// character, as ConvertNumberToken would, and returns where it ends; nullptr when it is invalid.
// It leaves the text as it is: a long form spelled with "D" is refused untried (nullptr).
char* ConvertFirstToken(char* begin, char* end, double& value);
// ConvertNumberToken for [begin, end) holding any bytes: false unless all are number characters.
bool ConvertAnyToken(char* begin, char* end, double& value);

} // namespace textdata

// Splits a stream of bytes, given block by block, into numbers stored in values in order. A
// number cut by the end of a block is carried into the next, so the values never depend on
// where the blocks end. Once values is full, further separators are accepted and anything
// else ends the parse with TooMany.
class TextDataParser {
public:
    enum class Result { More, Invalid, TooMany, NoMemory };

    explicit TextDataParser(std::span<double> values) : values_(values) {}

    // Parses data[0, size) and returns More when it may go on. It pauses early (still More) at
    // the first point between numbers at or past pause bytes, so that a caller can report
    // progress; consumed says how far it got. The bytes of data may be rewritten.
    Result Feed(char* data, size_t size, size_t pause, size_t& consumed);
    // After the last block: converts a number that ran to the end of the input.
    Result Finish();

    uint32_t count() const { return count_; }

private:
    bool Append(char* begin, char* end);

    std::span<double> values_;
    uint32_t count_ = 0;
    std::string carry_; // the start of a number cut by a block's end
};

} // namespace mrv
