/*
 * Builds a table from lines handed over in file order, as a small state machine whose state is
 * table_.columnCount. While that is 0, Line sends text to BeforeData, which gathers header lines
 * until FirstRow fixes the separator, the field count and the columns; after that, lines go to
 * Row, or through the faster QuickRow. A line that fits neither ends the reading, or in Misfit
 * turns the rows so far back into header lines. Both Line and QuickRow advance line_, so a given
 * line must be taken by just one of them.
 */
#include "file/TextTableLines.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/TimeValue.h"
#include "file/TextDataParser.h"

namespace mrv {

using texttable::Field;
using texttable::FieldKind;
using texttable::IsBlank;
using Step = TableLines::Step;

namespace {

// A header line is kept only as far as names can be useful.
constexpr size_t kHeaderKeep = 4096;

} // namespace

Step TableLines::Line(char* begin, char* end) {
    ++line_;
    if (line_ == 1 && end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
        // Today's reader refuses the mark: such a file is no table it reads too.
        if (wantColumns_) {
            return Step::NotTable;
        }
        begin += 3;
        table_.byteOrderMark = true;
    }
    // Only spaces are trimmed here: a TAB at the start may be a separator after an empty first
    // field, and the separator is not known yet.
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    while (end != begin && end[-1] == ' ') {
        --end;
    }
    if (begin == end || texttable::HoldsNothing(begin, end)) {
        return Step::More;
    }
    // Today's reader refuses quotes too.
    if (wantColumns_ && std::memchr(begin, '"', static_cast<size_t>(end - begin)) != nullptr) {
        return Step::NotTable;
    }
    // The strings and vectors filled below may fail to grow; the caller gets that as a step, not
    // as an exception.
    try {
        return table_.columnCount == 0 ? BeforeData(begin, end) : Row(begin, end);
    } catch (const std::bad_alloc&) {
        return Step::NoMemory;
    }
}

char* TableLines::QuickRow(char* p, char* end) {
    const uint32_t columns = table_.columnCount;
    // Line has to take the first row, which fixes the columns, tables with text columns, and the
    // row after the last one allowed, where Row sets tooMany.
    if (columns == 0 || table_.textColumns > 0 || table_.rowCount == kMaxSamples) {
        return nullptr;
    }
    // Values wait here until the whole line has proved to be a row, so a refused line leaves the
    // table as it was.
    double row[kMaxTableColumns];
    for (uint32_t i = 0; i < columns; ++i) {
        // This needs no test against end, because the NUL there is no blank and stops the loop.
        while (IsBlank(*p, separator_)) {
            ++p;
        }
        // A token with a "D" that the short form does not take is refused there, since respelling
        // it would change the line that Line must still read.
        char* const fieldEnd = textdata::ConvertFirstToken(p, end, row[i]);
        if (fieldEnd == nullptr) {
            return nullptr;
        }
        p = fieldEnd;
        while (IsBlank(*p, separator_)) {
            ++p;
        }
        const bool last = i + 1 == columns;
        if (last) {
            // Empty fields that pad the row.
            while (*p == separator_ || IsBlank(*p, separator_)) {
                ++p;
            }
        }
        // The last field must be followed by a real line end. If the block stops after 1;2 the NUL
        // refuses it, as the next block may go on with 5 and make the value 25. Between
        // blank-separated fields at least one blank must have been passed.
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
        // Line then tries the same row again and reports NoMemory if it fails there too.
        return nullptr;
    }
    ++line_;
    ++table_.rowCount;
    return p;
}

// The line never reaches Line, so it is counted here.
Step TableLines::TooLong(const char* begin, const char* end) {
    ++line_;
    if (wantColumns_) {
        return Step::NotTable;
    }
    place_ = {line_, PlaceText(begin, end)};
    return Step::Invalid;
}

Step TableLines::Finish() {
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

// Leaves values_ and kinds_ parallel to fields_. The pointers in the result go into fields_ and
// are void after the next Split.
TableLines::Reading TableLines::Read(bool decimalComma, bool& commas) {
    Reading r;
    values_.resize(fields_.size());
    kinds_.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        kinds_[i] = texttable::KindOf(f, decimalComma, values_[i], commas);
        switch (kinds_[i]) {
        case FieldKind::Number:
            ++r.numbers;
            break;
        case FieldKind::Text:
            ++r.texts;
            r.shown = r.shown != nullptr ? r.shown : &f;
            break;
        case FieldKind::Word:
            ++r.words;
            // Words are unquoted and texts quoted, so this keeps the first word but lets it
            // replace a text: "a";b;c shows b.
            r.shown = r.shown != nullptr && !r.shown->quoted ? r.shown : &f;
            break;
        case FieldKind::Bad:
            r.bad = r.bad != nullptr ? r.bad : &f;
            break;
        }
    }
    return r;
}

// Header lines until the first row: a line of numbers, or of numbers and quoted texts.
Step TableLines::BeforeData(char* begin, char* end) {
    // Found anew for each line until the first row, as header lines may be separated differently
    // from the rows.
    const char separator = texttable::SeparatorOf(begin, end);
    const bool decimalComma = separator == ';' || separator == '\t';
    texttable::Split(begin, end, separator, fields_);
    bool commas = false;
    const Reading r = Read(decimalComma, commas);
    // Tested before the bad field, so a header such as Time;;Volt, with an empty field in it, is
    // not refused.
    if (r.HeaderLike()) {
        return Header(begin, end, r.shown != nullptr ? r.shown : r.bad);
    }
    if (r.bad != nullptr) {
        return Refuse(begin, end, r.bad);
    }
    return FirstRow(begin, end, separator, decimalComma, commas);
}

Step TableLines::Header(char* begin, char* end, const Field* shown) {
    // What today's reader takes holds no header.
    if (wantColumns_) {
        return Step::NotTable;
    }
    // Noted in case no row ever follows; the first header line is then where the file stopped
    // being readable.
    if (table_.headerLines == 0) {
        place_ = PlaceOf(begin, end, shown);
    }
    if (++table_.headerLines > kMaxHeaderLines) {
        return Step::Invalid;
    }
    // Each header line replaces the one before, so TakeNames sees the last.
    lastHeader_.assign(begin, std::min(end, begin + kHeaderKeep));
    return Step::More;
}

Step TableLines::FirstRow(char* begin, char* end, char separator, bool decimalComma, bool commas) {
    const auto fields = static_cast<uint32_t>(fields_.size());
    uint32_t columns = 0;
    columnOf_.assign(fields, -1);
    for (uint32_t i = 0; i < fields; ++i) {
        if (kinds_[i] == FieldKind::Number) {
            // Moves the numbers to the front, over the text fields: for 1;"a";3 columnOf_ becomes
            // 0, -1, 1 and values_ starts with 1, 3. The target is never past i, so no unread
            // value is lost.
            values_[columns] = values_[i];
            columnOf_[i] = static_cast<int32_t>(columns++);
        }
    }
    const bool plainStart = table_.headerLines == 0 && !table_.byteOrderMark;
    if (fields > kMaxTableColumns || (wantColumns_ && plainStart && columns < 2)) {
        if (wantColumns_) {
            return Step::NotTable;
        }
        place_ = {line_, PlaceText(begin, end)};
        return Step::Invalid;
    }
    separator_ = separator;
    decimalComma_ = decimalComma;
    fieldCount_ = fields;
    table_.decimalCommas = commas;
    table_.columnCount = columns;
    table_.textColumns = fields - columns;
    TakeNames();
    // Room for rows a quarter shorter than this one: growing by copying the cells near the
    // end costs more than address space that is never touched.
    const uint64_t rows = size_ * 4 / (static_cast<uint64_t>(end - begin + 1) * 3) + 2;
    table_.cells.reserve(static_cast<size_t>(std::min<uint64_t>(rows, kMaxSamples)) * columns);
    return Store();
}

void TableLines::TakeNames() {
    table_.names.assign(table_.columnCount, std::string());
    if (lastHeader_.empty()) {
        return;
    }
    std::vector<Field> names;
    // Split with the rows' separator, not the header's own, so that the fields can match those of
    // the rows one to one.
    texttable::Split(lastHeader_.data(), lastHeader_.data() + lastHeader_.size(), separator_,
                     names);
    // Text columns count here too, as the header names them as well; their names are then passed
    // over.
    if (names.size() != fieldCount_) {
        return;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (columnOf_[i] >= 0) {
            table_.names[static_cast<size_t>(columnOf_[i])] = texttable::NameOf(names[i]);
        }
    }
}

Step TableLines::Row(char* begin, char* end) {
    // Reached only when another line with content follows, so a file with exactly kMaxSamples rows
    // does not set tooMany.
    if (table_.rowCount == kMaxSamples) {
        table_.tooMany = true;
        return Step::Done;
    }
    texttable::Split(begin, end, separator_, fields_);
    if (fields_.size() != fieldCount_) {
        return Misfit(begin, end, nullptr);
    }
    values_.resize(fieldCount_);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const int32_t column = columnOf_[i];
        // Fields of text columns are not looked at, whatever they hold.
        if (column >= 0 &&
            !texttable::ConvertField(fields_[i], decimalComma_,
                                     values_[static_cast<size_t>(column)], table_.decimalCommas)) {
            return Misfit(begin, end, &fields_[i]);
        }
    }
    return Store();
}

// Example: "Model",5 and "Rate",100 look like rows with one text column. Then Time,Volt fails to
// convert, reads as two words, and makes 0 + 2 + 1 = 3 header lines.
Step TableLines::Misfit(char* begin, char* end, const Field* shown) {
    if (table_.textColumns == 0 || wantColumns_) {
        return Refuse(begin, end, shown);
    }
    // Taken before the new Split, which overwrites the fields that shown points into.
    const TextPlace refused = PlaceOf(begin, end, shown);
    const char separator = texttable::SeparatorOf(begin, end);
    texttable::Split(begin, end, separator, fields_);
    bool commas = false;
    const Reading r = Read(separator == ';' || separator == '\t', commas);
    const uint64_t headers = uint64_t{table_.headerLines} + table_.rowCount + 1;
    if (!r.HeaderLike() || headers > kMaxHeaderLines) {
        place_ = refused;
        return Step::Invalid;
    }
    // The rows so far were quoted parameter lines: start again after this header line.
    if (table_.headerLines == 0) {
        place_ = PlaceOf(begin, end, r.shown);
    }
    table_.headerLines = static_cast<uint32_t>(headers);
    table_.rowCount = 0;
    // Zero columns send the next line to BeforeData, which chooses separator and columns afresh.
    table_.columnCount = 0;
    table_.textColumns = 0;
    table_.decimalCommas = false;
    table_.cells.clear();
    table_.names.clear();
    lastHeader_.assign(begin, std::min(end, begin + kHeaderKeep));
    return Step::More;
}

TextPlace TableLines::PlaceOf(const char* begin, const char* end, const Field* shown) const {
    // An empty field shows nothing: its line says more.
    return {line_, shown != nullptr && !shown->empty() ? PlaceText(shown->begin, shown->end)
                                                       : PlaceText(begin, end)};
}

Step TableLines::Refuse(const char* begin, const char* end, const Field* shown) {
    if (wantColumns_) {
        return Step::NotTable;
    }
    place_ = PlaceOf(begin, end, shown);
    return Step::Invalid;
}

Step TableLines::Store() {
    // values_ has room for every field of the line; only the first columnCount entries are cells.
    table_.cells.insert(table_.cells.end(), values_.begin(), values_.begin() + table_.columnCount);
    ++table_.rowCount;
    return Step::More;
}

} // namespace mrv
