/*
 * Reads a file block by block, cuts it into lines and feeds them to a TableLines, whose step
 * decides whether to go on. Lines that lie whole in a block are read in place, first by QuickRow
 * and, if that declines, by Line; a line cut by a block's end is gathered in a carry string and
 * given to Line once its end is found. ReadTextTable wraps this so that the caller gets a table or
 * a place only with the status it belongs to.
 */
#include "file/FileLayer.h"
#include "file/TextProgress.h"
#include "file/TextTable.h"
#include "file/TextTableLines.h"

#include <cstring>
#include <memory>
#include <new>

namespace mrv {

namespace {

// A line longer than this is no row of a table (a binary file, one very long stream).
constexpr size_t kMaxLine = size_t{1} << 20;

// Where the line from p ends: at its LF or CR, or at end when the block holds no more of it.
char* LineEnd(char* p, char* end) {
    // The search for a CR stops at the LF, so the earlier of the two wins.
    char* lf = static_cast<char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    char* const stop = lf != nullptr ? lf : end;
    char* cr = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
    return cr != nullptr ? cr : stop;
}

using Step = TableLines::Step;

// Running out of memory is reported as a ReadError, like a failed read.
TextTableStatus StatusOf(Step step) {
    switch (step) {
    case Step::More:
    case Step::Done:
        return TextTableStatus::Table;
    case Step::NotTable:
        return TextTableStatus::NotTable;
    case Step::Invalid:
        return TextTableStatus::Invalid;
    case Step::NoMemory:
        break;
    }
    return TextTableStatus::ReadError;
}

// Moves stop, a line's end, onto the LF of a CR LF; afterCr says that one may start the next
// block.
void AfterLine(char*& stop, const char* end, bool& afterCr) {
    // Without this the LF of a CR LF would count as a blank line of its own and shift the line
    // numbers shown to the user. When the CR is the block's last byte, the LF can only be seen in
    // the next block.
    if (*stop == '\r') {
        if (stop + 1 == end) {
            afterCr = true;
        } else if (stop[1] == '\n') {
            ++stop;
        }
    }
}

TextTableStatus Read(FileLayer& layer, const std::string& path, bool wantColumns, TextTable& table,
                     TextPlace& place, const TextDataProgress& progress, size_t blockSize) {
    OpenFile file(layer, layer.OpenRead(path));
    if (file.fd() < 0) {
        return TextTableStatus::OpenError;
    }
    uint64_t size = 0;
    if (!layer.Size(file.fd(), size)) {
        return TextTableStatus::ReadError;
    }
    // One byte more than a block: a converter may write just past the last field.
    std::unique_ptr<char[]> block(new (std::nothrow) char[blockSize + 1]);
    if (!block) {
        return TextTableStatus::ReadError;
    }
    TableLines lines(table, place, wantColumns, size);
    ProgressSteps steps(size, progress);
    std::string carry; // a line cut by a block's end
    bool afterCr = false;
    uint64_t done = 0;
    for (;;) {
        const int64_t got = layer.Read(file.fd(), block.get(), blockSize);
        if (got < 0) {
            return TextTableStatus::ReadError;
        }
        char* p = block.get();
        char* const end = p + got;
        if (afterCr && p != end && *p == '\n') {
            ++p;
        }
        afterCr = false;
        *end = '\0'; // ends any quick row that runs into the end of the block
        while (p != end) {
            // While carry holds the start of a line, p stands in the middle of it, and a quick row
            // from there would read a wrong first value.
            char* stop = carry.empty() ? lines.QuickRow(p, end) : nullptr;
            if (stop != nullptr) {
                AfterLine(stop, end, afterCr);
                p = stop + 1;
                steps.Reached(done + static_cast<uint64_t>(p - block.get()));
                continue;
            }
            stop = LineEnd(p, end);
            if (stop == end) {
                // Tested before the append, so a file without line ends is given up after about 1
                // MiB and not gathered whole.
                if (carry.size() + static_cast<size_t>(end - p) > kMaxLine) {
                    const char* start = carry.empty() ? p : carry.data();
                    return StatusOf(lines.TooLong(start, start + kPlaceCharacters * 4));
                }
                try {
                    carry.append(p, end);
                } catch (const std::bad_alloc&) {
                    return TextTableStatus::ReadError;
                }
                break;
            }
            Step step = Step::More;
            if (carry.empty()) {
                step = lines.Line(p, stop);
            } else {
                try {
                    carry.append(p, stop);
                } catch (const std::bad_alloc&) {
                    return TextTableStatus::ReadError;
                }
                // The line number is counted in Line, so the parts of a cut line count once.
                step = lines.Line(carry.data(), carry.data() + carry.size());
                carry.clear();
            }
            if (step != Step::More) {
                return StatusOf(step);
            }
            AfterLine(stop, end, afterCr);
            p = stop + 1;
            steps.Reached(done + static_cast<uint64_t>(p - block.get()));
        }
        // Counts whole blocks, so that the positions reported inside the next one start from the
        // right offset.
        done += static_cast<uint64_t>(got);
        steps.Reached(done);
        // A short block is taken as the last. If the file's size is a multiple of blockSize, one
        // more read returns 0 bytes and ends the loop.
        if (static_cast<size_t>(got) < blockSize) {
            break;
        }
    }
    // The last line may have no line end; it is still waiting in carry then.
    if (!carry.empty()) {
        const Step step = lines.Line(carry.data(), carry.data() + carry.size());
        if (step != Step::More) {
            return StatusOf(step);
        }
    }
    return StatusOf(lines.Finish());
}

} // namespace

// Old contents of both outputs are dropped first. A block size of 0 is refused because no read
// could be shorter than that, and the loop in Read would not end.
TextTableStatus ReadTextTable(FileLayer& layer, const std::string& path, bool wantColumns,
                              TextTable& table, TextPlace& place, const TextDataProgress& progress,
                              size_t blockSize) {
    table = TextTable{};
    place = TextPlace{};
    const TextTableStatus status =
        blockSize == 0 ? TextTableStatus::ReadError
                       : Read(layer, path, wantColumns, table, place, progress, blockSize);
    if (status != TextTableStatus::Table) {
        table = TextTable{};
    }
    // Header lines note a place even in files that turn out to be tables, so it is cleared unless
    // it explains an Invalid.
    if (status != TextTableStatus::Invalid) {
        place = TextPlace{};
    }
    return status;
}

std::string PlaceText(const char* begin, const char* end) {
    std::string text;
    size_t characters = 0;
    for (const char* p = begin; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut comes
        // only at the start of the next character, so a two-byte letter in twentieth place keeps
        // both its bytes.
        const bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && characters == kPlaceCharacters) {
            break;
        }
        characters += continuation ? 0 : 1;
        text += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return text;
}

} // namespace mrv
