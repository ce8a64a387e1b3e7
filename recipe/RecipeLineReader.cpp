/*
 * Serves a recipe line by line from a source that delivers blocks of any size up to the buffer's.
 * Next copies from the buffer up to a newline and calls Fill when the buffer is used up, so a line
 * may span several blocks. End and failure are both final: the source is not called again after
 * either.
 */
#include "recipe/RecipeLineReader.h"

#include <cstring>

#include "recipe/RecipeText.h"

namespace mrv {

bool RecipeLineReader::Fill() {
    if (ended_) {
        return false;
    }
    const long got = source_(buffer_, sizeof buffer_);
    if (got < 0) {
        failure_ = "the recipe could not be read";
        ended_ = true;
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    at_ = 0;
    size_ = static_cast<size_t>(got);
    total_ += size_;
    // The block is counted before any of it is used, so nothing from a block that passes the limit
    // is cut into lines.
    if (total_ > kMaxRecipeBytes) {
        failure_ = "the recipe is larger than " + std::to_string(kMaxRecipeBytes >> 20) +
                   " MiB: a recipe is a text of steps, one a line";
        ended_ = true;
        return false;
    }
    return true;
}

bool RecipeLineReader::Next(std::string& line) {
    if (pastLastLine_ || Failed()) {
        return false;
    }
    line.clear();
    ++number_;
    for (;;) {
        // \"a\\n\" gives \"a\" and then an empty line; an empty source gives one empty line.
        if (at_ == size_ && !Fill()) {
            // The text after the last '\n' is a line too, empty or not, as when the whole
            // recipe is split at once.
            pastLastLine_ = true;
            break;
        }
        const char* start = buffer_ + at_;
        const void* newline = std::memchr(start, '\n', size_ - at_);
        const size_t n = newline ? static_cast<const char*>(newline) - start : size_ - at_;
        line.append(start, n);
        at_ += n;
        if (newline) {
            ++at_;
            break;
        }
    }
    // Done on the finished line, so a mark split between two blocks is still seen whole.
    if (number_ == 1) {
        line.erase(0, SkipByteOrderMark(line));
    }
    // A failure in mid-line leaves part of the text in line, and false tells the caller not to use
    // it.
    return !Failed();
}

} // namespace mrv
