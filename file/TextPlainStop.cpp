#include "file/TextPlainStop.h"

#include <memory>
#include <new>

#include "file/FileLayer.h"
#include "file/TextDataParser.h"

namespace mrv {

namespace {

// Follows the plain reader's runs and lines byte by byte: this runs only once a file has been
// refused, to say where.
class PlainRuns {
public:
    // False once the run that stops the reader is found.
    bool Byte(char c) {
        const uint8_t kind = textdata::ClassOf(c);
        if (kind != textdata::kSeparator) {
            afterCr_ = false;
            bad_ = bad_ || kind == textdata::kInvalid;
            run_ += c;
            // Enough of a run that is no number to show it.
            return !(bad_ && run_.size() >= kPlaceCharacters * 4);
        }
        if (!EndRun()) {
            return false;
        }
        if (c == '\r' || (c == '\n' && !afterCr_)) {
            ++line_;
        }
        afterCr_ = c == '\r';
        return true;
    }

    // False when the run just ended is no number.
    bool EndRun() {
        if (run_.empty()) {
            return true;
        }
        double value = 0.0;
        if (bad_ || !ConvertTextToken(run_.data(), run_.data() + run_.size(), value)) {
            return false;
        }
        run_.clear();
        return true;
    }

    TextPlace Place() const { return {line_, PlaceText(run_.data(), run_.data() + run_.size())}; }

private:
    uint64_t line_ = 1;
    bool afterCr_ = false;
    bool bad_ = false;
    std::string run_;
};

} // namespace

bool FindPlainStop(FileLayer& layer, const std::string& path, TextPlace& place, size_t blockSize) {
    OpenFile file(layer, layer.OpenRead(path));
    std::unique_ptr<char[]> block(blockSize > 0 ? new (std::nothrow) char[blockSize] : nullptr);
    if (file.fd() < 0 || !block) {
        return false;
    }
    PlainRuns runs;
    try {
        for (;;) {
            const int64_t got = layer.Read(file.fd(), block.get(), blockSize);
            if (got < 0) {
                return false;
            }
            for (int64_t i = 0; i < got; ++i) {
                if (!runs.Byte(block[static_cast<size_t>(i)])) {
                    place = runs.Place();
                    return true;
                }
            }
            if (static_cast<size_t>(got) < blockSize) {
                break;
            }
        }
        if (!runs.EndRun()) {
            place = runs.Place();
            return true;
        }
    } catch (const std::bad_alloc&) {
    }
    return false;
}

} // namespace mrv
