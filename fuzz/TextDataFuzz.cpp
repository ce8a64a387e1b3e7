// Feeds arbitrary bytes to the text data reader, both as a file on disk (an in-memory file, so
// the reader goes through its real open, lock, size and read calls) and block by block in
// memory, and holds both to a plain byte-at-a-time statement of the format that converts with
// strtod. Every run of number characters is also converted alone and compared with strtod.
// The same file then goes through the import as the dialog reads it, table path included: the
// table must not depend on where blocks end, must agree with the plain reading where both
// read the same file, and an invalid file must name a line it has.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "core/TimeValue.h"
#include "file/FileLayer.h"
#include "file/TextDataParser.h"
#include "file/TextDataReader.h"
#include "file/TextImport.h"

namespace {

using mrv::TextDataStatus;

int BackingFile() {
    static const int fd = [] {
        int f = ::memfd_create("text-data-fuzz", MFD_CLOEXEC);
        if (f < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return f;
    }();
    return fd;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// strtod in the C locale over the whole token, "D"/"d" as "E"/"e", finite results only.
bool StrtodToken(std::string token, double& value) {
    for (char& c : token) {
        if (c == 'D' || c == 'd') {
            c = static_cast<char>(c + 1);
        }
    }
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    char* stop = nullptr;
    value = ::strtod_l(token.c_str(), &stop, c);
    return !token.empty() && stop == token.c_str() + token.size() && std::isfinite(value);
}

bool IsSeparator(uint8_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == ';';
}
bool IsNumberChar(uint8_t c) {
    return (c >= '0' && c <= '9') || std::strchr("+-.DEde", c) != nullptr;
}

struct Outcome {
    TextDataStatus status = TextDataStatus::Ok;
    std::vector<double> values;
};

// The format, one byte at a time.
Outcome Reference(const uint8_t* data, size_t size, size_t capacity) {
    Outcome out;
    std::string token;
    double v = 0.0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = data[i];
        if (IsSeparator(c)) {
            if (!token.empty()) {
                if (!StrtodToken(token, v)) {
                    return {TextDataStatus::Invalid, {}};
                }
                out.values.push_back(v);
                token.clear();
            }
            continue;
        }
        if (token.empty() && out.values.size() == capacity) {
            out.status = TextDataStatus::TooMany;
            return out;
        }
        if (!IsNumberChar(c)) {
            return {TextDataStatus::Invalid, {}};
        }
        token += static_cast<char>(c);
    }
    if (!token.empty()) {
        if (!StrtodToken(token, v)) {
            return {TextDataStatus::Invalid, {}};
        }
        out.values.push_back(v);
    }
    return out;
}

void CheckSame(const Outcome& got, const Outcome& want) {
    Check(got.status == want.status);
    Check(got.values.size() == want.values.size());
    for (size_t i = 0; i < got.values.size(); ++i) {
        Check(SameBits(got.values[i], want.values[i]));
    }
}

std::string FilePath() {
    return "/proc/self/fd/" + std::to_string(BackingFile());
}

void WriteFile(const uint8_t* data, size_t size) {
    const int fd = BackingFile();
    if (::ftruncate(fd, 0) != 0 ||
        (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) {
        std::abort();
    }
}

Outcome ReadAsFile(size_t blockSize, std::vector<int>& progress) {
    static std::vector<double> values(mrv::kMaxSamples);
    Outcome out;
    uint32_t count = 0;
    const bool ok = mrv::ReadTextData(
        mrv::FileLayer::Default(), FilePath(), values, count, out.status,
        [&progress](int p) { progress.push_back(p); }, blockSize);
    Check(ok == (out.status == TextDataStatus::Ok || out.status == TextDataStatus::TooMany));
    Check(ok || count == 0);
    out.values.assign(values.begin(), values.begin() + count);
    return out;
}

bool SameTable(const mrv::TextTable& a, const mrv::TextTable& b) {
    if (a.columnCount != b.columnCount || a.rowCount != b.rowCount || a.names != b.names ||
        a.textColumns != b.textColumns || a.tooMany != b.tooMany ||
        a.cells.size() != b.cells.size()) {
        return false;
    }
    for (size_t i = 0; i < a.cells.size(); ++i) {
        if (!SameBits(a.cells[i], b.cells[i])) {
            return false;
        }
    }
    return true;
}

size_t Characters(const std::string& text) {
    size_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The import as the dialog reads the file, with blocks of two sizes.
void CheckImport(const uint8_t* data, size_t size, const Outcome& plain, size_t blockSize) {
    static std::vector<double> values(mrv::kMaxSamples);
    mrv::TextImport in;
    mrv::ReadTextImport(mrv::FileLayer::Default(), FilePath(), values, in, {}, blockSize);
    mrv::TextImport whole;
    mrv::ReadTextImport(mrv::FileLayer::Default(), FilePath(), values, whole, {},
                        blockSize * 7 + 3);
    Check(in.status == whole.status && in.plainRead == whole.plainRead &&
          SameTable(in.table, whole.table) && in.place.line == whole.place.line &&
          in.place.text == whole.place.text);

    const bool plainLoaded =
        plain.status == TextDataStatus::Ok || plain.status == TextDataStatus::TooMany;
    Check(in.plainRead == plainLoaded);
    const mrv::TextTable& t = in.table;
    Check(t.cells.size() == static_cast<size_t>(t.rowCount) * t.columnCount);
    Check(t.names.size() == t.columnCount &&
          t.columnCount + t.textColumns <= mrv::kMaxTableColumns);
    Check(in.plainRead ? t.textColumns == 0 : true);
    Check(t.rowCount <= mrv::kMaxSamples && (t.columnCount > 0 || t.rowCount == 0));
    for (const double v : t.cells) {
        Check(std::isfinite(v));
    }
    if (in.plainRead) {
        Check(in.status == plain.status && in.plainCount == plain.values.size());
        for (size_t i = 0; i < in.plainCount; ++i) {
            Check(SameBits(values[i], plain.values[i]));
        }
        // A table the plain reader also reads has two columns or more and no header, and
        // without a decimal comma its cells are the plain values in order.
        Check(!in.IsTable() || (t.columnCount >= 2 && t.headerLines == 0 && !t.byteOrderMark));
        if (in.IsTable() && plain.status == TextDataStatus::Ok && !t.tooMany &&
            std::memchr(data, ',', size) == nullptr) {
            Check(t.cells.size() == plain.values.size());
            for (size_t i = 0; i < t.cells.size(); ++i) {
                Check(SameBits(t.cells[i], plain.values[i]));
            }
        }
    } else if (in.IsTable()) {
        // Only these keep the plain reader from reading a table.
        Check(t.byteOrderMark || t.headerLines > 0 || t.decimalCommas ||
              std::memchr(data, '"', size) != nullptr);
        Check(in.status == (t.tooMany ? TextDataStatus::TooMany : TextDataStatus::Ok));
    } else if (in.status == TextDataStatus::Invalid) {
        size_t lines = 1;
        for (size_t i = 0; i < size; ++i) {
            lines += data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'));
        }
        Check(in.place.line >= 1 && in.place.line <= lines);
        Check(Characters(in.place.text) <= mrv::kPlaceCharacters);
        for (const char c : in.place.text) {
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
    if (in.Loaded()) {
        for (const mrv::ImportColumn& c : mrv::DescribeColumns(in, values)) {
            Check(c.count == 0 || c.minimum <= c.maximum || std::isnan(c.minimum) ||
                  std::isnan(c.maximum));
            Check(!c.time || c.spacing > 0.0);
        }
    }
}

// The parser fed in pieces of piece bytes, pausing after every byte it can.
Outcome ParseInPieces(const uint8_t* data, size_t size, size_t capacity, size_t piece) {
    std::vector<double> values(capacity);
    std::vector<char> bytes(data, data + size);
    mrv::TextDataParser parser(values);
    using Result = mrv::TextDataParser::Result;
    Result result = Result::More;
    for (size_t at = 0; at < size && result == Result::More;) {
        const size_t n = std::min(piece, size - at);
        size_t consumed = 0;
        result = parser.Feed(bytes.data() + at, n, 1, consumed);
        Check(consumed <= n && (consumed > 0 || result != Result::More));
        at += consumed;
    }
    if (result == Result::More) {
        result = parser.Finish();
    }
    Outcome out;
    out.status = result == Result::More      ? TextDataStatus::Ok
                 : result == Result::TooMany ? TextDataStatus::TooMany
                                             : TextDataStatus::Invalid;
    Check(result != Result::NoMemory);
    if (out.status != TextDataStatus::Invalid) {
        out.values.assign(values.begin(), values.begin() + parser.count());
    }
    return out;
}

// Each maximal run of number characters, converted on its own.
void CompareTokensWithStrtod(const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i < size) {
        if (!IsNumberChar(data[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < size && IsNumberChar(data[j])) {
            ++j;
        }
        const std::string token(reinterpret_cast<const char*>(data) + i, j - i);
        double want = 0.0;
        double got = 0.0;
        const bool wantOk = StrtodToken(token, want);
        const bool gotOk = mrv::ConvertTextToken(token.data(), token.data() + token.size(), got);
        Check(gotOk == wantOk && (!gotOk || SameBits(got, want)));
        i = j;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CompareTokensWithStrtod(data, size);

    // Through the file, in small blocks so that a block's end falls anywhere; the last byte
    // chooses the size.
    const size_t blockSize = 1 + (size > 0 ? data[size - 1] : 0) % 64;
    WriteFile(data, size);
    std::vector<int> progress;
    const Outcome file = ReadAsFile(blockSize, progress);
    CheckSame(file, Reference(data, size, mrv::kMaxSamples));
    // Whole per cents, each once and rising; a file read to its end ends at 100.
    for (size_t i = 0; i < progress.size(); ++i) {
        Check(progress[i] >= 1 && progress[i] <= 100 && (i == 0 || progress[i] > progress[i - 1]));
    }
    Check(file.status != TextDataStatus::Ok || size == 0 ||
          (!progress.empty() && progress.back() == 100));
    CheckImport(data, size, file, blockSize);

    // A small capacity reaches the limit; the first byte chooses it and the piece size.
    if (size > 0) {
        const size_t capacity = data[0] % 16;
        const size_t piece = 1 + data[0] / 16;
        CheckSame(ParseInPieces(data, size, capacity, piece), Reference(data, size, capacity));
    }
    return 0;
}
