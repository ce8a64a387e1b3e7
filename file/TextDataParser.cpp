/*
 * Turns blocks of bytes into doubles, carrying a number cut by a block's end over to the next
 * call. Feed is called repeatedly with the bytes not yet consumed, then Finish once after the last
 * block. A number that reaches the end of a block is converted only when a later byte, or Finish,
 * shows that it is complete.
 */
#include "file/TextDataParser.h"

#include <new>

namespace mrv {

using textdata::ClassOf;
using textdata::kInvalid;
using textdata::kNumber;
using textdata::kSeparator;

// Does not check for room, so a slot must be free. Feed tests this before it starts a token, and a
// carried token keeps its slot because nothing else is stored before it.
bool TextDataParser::Append(char* begin, char* end) {
    double value = 0.0;
    if (!textdata::ConvertNumberToken(begin, end, value)) {
        return false;
    }
    values_[count_++] = value;
    return true;
}

TextDataParser::Result TextDataParser::Feed(char* data, size_t size, size_t pause,
                                            size_t& consumed) {
    char* p = data;
    char* const end = data + size;
    char* const pauseAt = data + (pause < size ? pause : size);
    uint8_t c = kInvalid;

    if (!carry_.empty()) {
        while (p != end && ((c = ClassOf(*p)) & kNumber) != 0) {
            ++p;
        }
        consumed = static_cast<size_t>(p - data);
        try {
            carry_.append(data, p);
        } catch (const std::bad_alloc&) {
            return Result::NoMemory;
        }
        // The number fills this whole block too, so it stays in carry_ and goes on growing.
        if (p == end) {
            return Result::More;
        }
        if (c == kInvalid || !Append(carry_.data(), carry_.data() + carry_.size())) {
            return Result::Invalid;
        }
        carry_.clear();
        ++p; // the separator that ended it
    }

    for (;;) {
        while (p != end && ClassOf(*p) == kSeparator) {
            ++p;
        }
        // Separators are skipped before this test and the next one, so trailing separators are
        // still consumed when values is full.
        if (p >= pauseAt) {
            consumed = static_cast<size_t>(p - data);
            return Result::More;
        }
        if (count_ == values_.size()) {
            consumed = static_cast<size_t>(p - data);
            return Result::TooMany;
        }
        // The usual token converts as it is read, without a scan of its own.
        double value = 0.0;
        const char* stop = textdata::ConvertShortPrefix(p, end, value);
        // A number that stops at end may go on in the next block, as 12 and 34 do for 1234, so
        // only a separator inside this block confirms the short form.
        if (stop != nullptr && stop != end && ClassOf(*stop) == kSeparator) {
            values_[count_++] = value;
            p += stop - p + 1;
            continue;
        }
        char* const start = p;
        while (p != end && ((c = ClassOf(*p)) & kNumber) != 0) {
            ++p;
        }
        if (p == end) {
            consumed = size;
            try {
                carry_.assign(start, end);
            } catch (const std::bad_alloc&) {
                return Result::NoMemory;
            }
            return Result::More;
        }
        if (c == kInvalid || !Append(start, p)) {
            consumed = static_cast<size_t>(p - data);
            return Result::Invalid;
        }
        ++p;
    }
}

TextDataParser::Result TextDataParser::Finish() {
    if (carry_.empty()) {
        return Result::More;
    }
    const bool ok = Append(carry_.data(), carry_.data() + carry_.size());
    carry_.clear();
    return ok ? Result::More : Result::Invalid;
}

} // namespace mrv
