/*
 * Loads a file of numbers by reading it block by block into one buffer and passing each block to a
 * TextDataParser, which fills the caller's span. Within a block, the parser is stopped near each
 * point where the per cent changes, so that progress is reported between numbers. Parser results
 * and file errors both end up as a TextDataStatus, which TextDataMessage turns into the text to
 * show.
 */
#include "file/TextDataReader.h"

#include "file/FileLayer.h"
#include "file/FileMessages.h"
#include "file/TextDataParser.h"
#include "file/TextProgress.h"

#include <memory>
#include <new>

namespace mrv {

namespace {

TextDataStatus StatusOf(TextDataParser::Result result) {
    switch (result) {
    case TextDataParser::Result::More:
        return TextDataStatus::Ok;
    case TextDataParser::Result::TooMany:
        return TextDataStatus::TooMany;
    case TextDataParser::Result::Invalid:
        return TextDataStatus::Invalid;
    // Memory running out has no status of its own and is shown as a read error.
    case TextDataParser::Result::NoMemory:
        break;
    }
    return TextDataStatus::ReadError;
}

// Sets count only for Ok and TooMany; for other outcomes the zero set by ReadTextData stands.
TextDataStatus Read(FileLayer& layer, const std::string& path, std::span<double> values,
                    uint32_t& count, const TextDataProgress& progress, size_t blockSize) {
    OpenFile file(layer, layer.OpenRead(path));
    if (file.fd() < 0) {
        return TextDataStatus::OpenError;
    }
    uint64_t size = 0;
    if (!layer.Size(file.fd(), size)) {
        return TextDataStatus::ReadError;
    }
    std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize]);
    if (!block) {
        return TextDataStatus::ReadError;
    }
    TextDataParser parser(values);
    ProgressSteps steps(size, progress);
    uint64_t done = 0;
    // A file whose size is an exact multiple of blockSize takes one more read, which gives 0 bytes
    // and ends the loop.
    for (;;) {
        const int64_t got = layer.Read(file.fd(), block.get(), blockSize);
        if (got < 0) {
            return TextDataStatus::ReadError;
        }
        const auto length = static_cast<size_t>(got);
        size_t offset = 0;
        while (offset < length) {
            // next() is above done here: it starts at 1 or more and Reached moves it past done. So
            // pause is at least 1 and a Feed that returns More has consumed something. In a file
            // of 1000 bytes the first pause is at 10; if the parser gets to 13, the next pause is
            // 7 bytes further on.
            const uint64_t untilStep = steps.next() - done;
            const size_t pause =
                untilStep < length - offset ? static_cast<size_t>(untilStep) : length - offset;
            size_t consumed = 0;
            const auto result = parser.Feed(block.get() + offset, length - offset, pause, consumed);
            offset += consumed;
            done += consumed;
            if (result == TextDataParser::Result::TooMany) {
                count = parser.count();
            }
            if (result != TextDataParser::Result::More) {
                return StatusOf(result);
            }
            steps.Reached(done);
        }
        // A short block is the end of the file: the layer reads until the block is full.
        if (length < blockSize) {
            break;
        }
    }
    // The last number may have no separator after it, so it can still be invalid at this point.
    const auto result = parser.Finish();
    if (result == TextDataParser::Result::More) {
        count = parser.count();
    }
    return StatusOf(result);
}

} // namespace

bool ReadTextData(FileLayer& layer, const std::string& path, std::span<double> values,
                  uint32_t& count, TextDataStatus& status, const TextDataProgress& progress,
                  size_t blockSize) {
    count = 0;
    // A zero blockSize is refused before reading: no read could be shorter than it, so the loop in
    // Read would not end.
    status = blockSize == 0 ? TextDataStatus::ReadError
                            : Read(layer, path, values, count, progress, blockSize);
    return status == TextDataStatus::Ok || status == TextDataStatus::TooMany;
}

bool ReadTextData(const std::string& path, std::span<double> values, uint32_t& count,
                  TextDataStatus& status, const TextDataProgress& progress) {
    return ReadTextData(FileLayer::Default(), path, values, count, status, progress);
}

const char* TextDataMessage(TextDataStatus status) {
    switch (status) {
    case TextDataStatus::Ok:
        return "";
    case TextDataStatus::TooMany:
        return "処理可能な最大データ数を超えています。\n\nすべてのデータを読み込むことができません"
               "でした。";
    case TextDataStatus::OpenError:
        return filemsg::kOpenError;
    case TextDataStatus::ReadError:
        return filemsg::kReadError;
    case TextDataStatus::Invalid:
        return "無効なデータが含まれています。\n\n読み込みを中止しました。";
    }
    // Reached only by a value outside the enum.
    return "";
}

} // namespace mrv
