#include "core/TimeValue.h"
#include "file/FileLayer.h"
#include "file/TextDataParser.h"
#include "file/TextProgress.h"
#include "file/TextTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace mrv {

namespace {

using Field = std::pair<char*, char*>;

// A header line is kept only as far as names can be useful.
constexpr size_t kHeaderKeep = 4096;
// A line longer than this is no row of a table (a binary file, one very long stream).
constexpr size_t kMaxLine = size_t{1} << 20;

bool IsBlank(char c, char separator) {
    return c == ' ' || (c == '\t' && separator != '\t');
}

// Where the line from p ends: at its LF or CR, or at end when the block holds no more of it.
char* LineEnd(char* p, char* end) {
    char* lf = static_cast<char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    char* const stop = lf != nullptr ? lf : end;
    char* cr = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
    return cr != nullptr ? cr : stop;
}

// A line of separators only holds no field, like a blank one.
bool HoldsNothing(const char* begin, const char* end) {
    return std::all_of(begin, end,
                       [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; });
}

// The separator a row uses: the first of ";", TAB and "," it holds, else blanks.
char SeparatorOf(const char* begin, const char* end) {
    const std::string_view line(begin, static_cast<size_t>(end - begin));
    for (const char c : {';', '\t', ','}) {
        if (line.find(c) != std::string_view::npos) {
            return c;
        }
    }
    return ' ';
}

// Splits [begin, end) at separator (blanks: at runs of blanks) into fields without blanks
// around them. An empty field after a last separator is dropped.
void Split(char* begin, char* end, char separator, std::vector<Field>& fields) {
    fields.clear();
    if (separator == ' ') {
        char* p = begin;
        for (;;) {
            while (p != end && IsBlank(*p, separator)) {
                ++p;
            }
            if (p == end) {
                return;
            }
            char* const start = p;
            while (p != end && !IsBlank(*p, separator)) {
                ++p;
            }
            fields.emplace_back(start, p);
        }
    }
    char* p = begin;
    for (;;) {
        char* stop = static_cast<char*>(std::memchr(p, separator, static_cast<size_t>(end - p)));
        char* const fieldEnd = stop != nullptr ? stop : end;
        char* b = p;
        char* e = fieldEnd;
        while (b != e && IsBlank(*b, separator)) {
            ++b;
        }
        while (e != b && IsBlank(e[-1], separator)) {
            --e;
        }
        if (stop == nullptr) {
            if (b != e || fields.empty()) {
                fields.emplace_back(b, e);
            }
            return;
        }
        fields.emplace_back(b, e);
        p = stop + 1;
    }
}

// A field of number characters converted as the plain reader converts a token; a decimal
// comma becomes a point first, and commas says so.
bool ConvertField(Field field, bool decimalComma, double& value, bool& commas) {
    if (field.first == field.second) {
        return false;
    }
    if (decimalComma) {
        char* comma = std::find(field.first, field.second, ',');
        if (comma != field.second) {
            std::replace(comma, field.second, ',', '.');
            commas = true;
        }
    }
    return textdata::ConvertAnyToken(field.first, field.second, value);
}

std::string NameOf(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
    }
    return std::string(field);
}

// Takes a table line by line. Each line is writable, and so is the byte after it.
class TableLines {
public:
    enum class Step { More, Done, NotTable, Invalid, NoMemory };

    // size: the file's, to make room for its rows at once.
    TableLines(TextTable& table, TextPlace& place, bool wantColumns, uint64_t size)
        : table_(table), place_(place), wantColumns_(wantColumns), size_(size) {}

    Step Line(char* begin, char* end) {
        ++line_;
        if (line_ == 1 && end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
            // Today's reader refuses the mark: such a file is no table it reads too.
            if (wantColumns_) {
                return Step::NotTable;
            }
            begin += 3;
            table_.byteOrderMark = true;
        }
        while (begin != end && *begin == ' ') {
            ++begin;
        }
        while (end != begin && end[-1] == ' ') {
            --end;
        }
        if (begin == end) {
            return Step::More;
        }
        try {
            return table_.columnCount == 0 ? BeforeData(begin, end) : Row(begin, end);
        } catch (const std::bad_alloc&) {
            return Step::NoMemory;
        }
    }

    // The usual row, split and converted in one pass as the plain reader does, without a
    // line search or a field list. Returns where the row's line ends (its CR or LF), or nullptr
    // to leave the line, untouched, to Line: anything else, such as a blank line, a decimal
    // comma or a line cut by the end of the block, which must end in a NUL.
    char* QuickRow(char* p, char* end) {
        const uint32_t columns = table_.columnCount;
        if (columns == 0 || table_.rowCount == kMaxSamples) {
            return nullptr;
        }
        double row[kMaxTableColumns];
        for (uint32_t i = 0; i < columns; ++i) {
            while (IsBlank(*p, separator_)) {
                ++p;
            }
            char* const fieldEnd = textdata::ConvertFirstToken(p, end, row[i]);
            if (fieldEnd == nullptr) {
                return nullptr;
            }
            p = fieldEnd;
            while (IsBlank(*p, separator_)) {
                ++p;
            }
            const bool last = i + 1 == columns;
            const bool ends = last ? *p == '\n' || *p == '\r'
                                   : (separator_ == ' ' ? p != fieldEnd : *p == separator_);
            if (!ends) {
                return nullptr;
            }
            if (!last && separator_ != ' ') {
                ++p;
            }
        }
        try {
            table_.cells.insert(table_.cells.end(), row, row + columns);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        ++line_;
        ++table_.rowCount;
        return p;
    }

    // A line too long to be a row, of which [begin, end) is the start.
    Step TooLong(const char* begin, const char* end) {
        ++line_;
        if (wantColumns_) {
            return Step::NotTable;
        }
        place_ = {line_, PlaceText(begin, end)};
        return Step::Invalid;
    }

    // After the last line: a file without a numeric row is no table.
    Step Finish() {
        // One line of numbers is a stream of values, not a table with one row.
        if (wantColumns_ && table_.rowCount < 2) {
            return Step::NotTable;
        }
        if (table_.columnCount > 0) {
            return Step::Done;
        }
        if (wantColumns_ && table_.headerLines == 0 && !table_.byteOrderMark) {
            return Step::NotTable;
        }
        if (table_.headerLines == 0) {
            place_ = {line_ == 0 ? 1 : line_, ""};
        }
        return Step::Invalid;
    }

private:
    // Header lines until the first row whose fields are all numbers.
    Step BeforeData(char* begin, char* end) {
        commas_ = false;
        // Trying the line as a row may turn its commas into points: a header keeps its text.
        lineText_.assign(begin, std::min(end, begin + kHeaderKeep));
        const char separator = SeparatorOf(begin, end);
        const bool decimalComma = separator == ';' || separator == '\t';
        Split(begin, end, separator, fields_);
        values_.resize(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i) {
            // A field rewritten for a decimal comma is not shown again, so this may change it.
            if (!ConvertField(fields_[i], decimalComma, values_[i], commas_)) {
                return HoldsNothing(begin, end) ? Step::More : Header(fields_[i]);
            }
        }
        if (fields_.empty()) {
            return Step::More;
        }
        const auto columns = static_cast<uint32_t>(fields_.size());
        const bool plainStart = table_.headerLines == 0 && !table_.byteOrderMark;
        if (columns > kMaxTableColumns || (wantColumns_ && plainStart && columns < 2)) {
            if (wantColumns_) {
                return Step::NotTable;
            }
            place_ = {line_, PlaceText(begin, end)};
            return Step::Invalid;
        }
        separator_ = separator;
        decimalComma_ = decimalComma;
        table_.decimalCommas = commas_;
        table_.columnCount = columns;
        TakeNames();
        // Room for rows a quarter shorter than this one: growing by copying the cells near the
        // end costs more than address space that is never touched.
        const uint64_t rows = size_ * 4 / (static_cast<uint64_t>(end - begin + 1) * 3) + 2;
        table_.cells.reserve(static_cast<size_t>(std::min<uint64_t>(rows, kMaxSamples)) * columns);
        return Store();
    }

    Step Header(Field failed) {
        // What today's reader takes holds no header.
        if (wantColumns_) {
            return Step::NotTable;
        }
        if (table_.headerLines == 0) {
            place_ = {line_, PlaceText(failed.first, failed.second)};
        }
        if (++table_.headerLines > kMaxHeaderLines) {
            return Step::Invalid;
        }
        lastHeader_ = lineText_;
        return Step::More;
    }

    void TakeNames() {
        table_.names.assign(table_.columnCount, std::string());
        if (lastHeader_.empty()) {
            return;
        }
        std::vector<Field> names;
        Split(lastHeader_.data(), lastHeader_.data() + lastHeader_.size(), separator_, names);
        if (names.size() != table_.columnCount) {
            return;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            table_.names[i] =
                NameOf({names[i].first, static_cast<size_t>(names[i].second - names[i].first)});
        }
    }

    Step Row(char* begin, char* end) {
        if (table_.rowCount == kMaxSamples) {
            table_.tooMany = true;
            return Step::Done;
        }
        if (HoldsNothing(begin, end)) {
            return Step::More;
        }
        Split(begin, end, separator_, fields_);
        if (fields_.size() != table_.columnCount) {
            place_ = {line_, PlaceText(begin, end)};
            return Step::Invalid;
        }
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (!ConvertField(fields_[i], decimalComma_, values_[i], table_.decimalCommas)) {
                place_ = {line_, PlaceText(fields_[i].first, fields_[i].second)};
                return Step::Invalid;
            }
        }
        return Store();
    }

    Step Store() {
        table_.cells.insert(table_.cells.end(), values_.begin(),
                            values_.begin() + table_.columnCount);
        ++table_.rowCount;
        return Step::More;
    }

    TextTable& table_;
    TextPlace& place_;
    const bool wantColumns_;
    const uint64_t size_;
    uint64_t line_ = 0;
    char separator_ = ' ';
    bool decimalComma_ = false;
    bool commas_ = false; // in the line being tried as the first row
    std::string lineText_;
    std::string lastHeader_;
    std::vector<Field> fields_;
    std::vector<double> values_;
};

using Step = TableLines::Step;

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
            char* stop = carry.empty() ? lines.QuickRow(p, end) : nullptr;
            if (stop != nullptr) {
                AfterLine(stop, end, afterCr);
                p = stop + 1;
                steps.Reached(done + static_cast<uint64_t>(p - block.get()));
                continue;
            }
            stop = LineEnd(p, end);
            if (stop == end) {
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
        done += static_cast<uint64_t>(got);
        steps.Reached(done);
        if (static_cast<size_t>(got) < blockSize) {
            break;
        }
    }
    if (!carry.empty()) {
        const Step step = lines.Line(carry.data(), carry.data() + carry.size());
        if (step != Step::More) {
            return StatusOf(step);
        }
    }
    return StatusOf(lines.Finish());
}

} // namespace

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
