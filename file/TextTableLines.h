#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "file/TextTable.h"
#include "file/TextTableFields.h"

namespace mrv {

// Takes a table line by line. Each line is writable, and so is the byte after it.
class TableLines {
public:
    enum class Step { More, Done, NotTable, Invalid, NoMemory };

    // size: the file's, to make room for its rows at once.
    TableLines(TextTable& table, TextPlace& place, bool wantColumns, uint64_t size)
        : table_(table), place_(place), wantColumns_(wantColumns), size_(size) {}

    Step Line(char* begin, char* end);

    // The usual row, split and converted in one pass as the plain reader does, without a
    // line search or a field list. Returns where the row's line ends (its CR or LF), or nullptr
    // to leave the line, untouched, to Line: anything else, such as a blank line, a decimal
    // comma or a line cut by the end of the block, which must end in a NUL.
    char* QuickRow(char* p, char* end);

    // A line too long to be a row, of which [begin, end) is the start.
    Step TooLong(const char* begin, const char* end);

    // After the last line: a file without a numeric row is no table.
    Step Finish();

private:
    // How a line's fields read: counts of each kind, the first word (else text) and the first
    // bad field, to show.
    struct Reading {
        uint32_t numbers = 0;
        uint32_t texts = 0;
        uint32_t words = 0;
        const texttable::Field* shown = nullptr;
        const texttable::Field* bad = nullptr;

        // A header must hold text that is not a number: lines of numbers are rows.
        bool HeaderLike() const { return words > 0 || (texts > 0 && numbers == 0); }
    };

    Reading Read(bool decimalComma, bool& commas);
    Step BeforeData(char* begin, char* end);
    Step Header(char* begin, char* end, const texttable::Field* shown);
    Step FirstRow(char* begin, char* end, char separator, bool decimalComma, bool commas);
    void TakeNames();
    Step Row(char* begin, char* end);
    // A line that is no row of the table; for a table with text columns it may be the last
    // header line after quoted parameter lines that looked like rows.
    Step Misfit(char* begin, char* end, const texttable::Field* shown);
    Step Refuse(const char* begin, const char* end, const texttable::Field* shown);
    // The line, and the field in it to show when there is one.
    TextPlace PlaceOf(const char* begin, const char* end, const texttable::Field* shown) const;
    Step Store();

    TextTable& table_;
    TextPlace& place_;
    const bool wantColumns_;
    const uint64_t size_;
    uint64_t line_ = 0;
    char separator_ = ' ';
    bool decimalComma_ = false;
    uint32_t fieldCount_ = 0;       // fields a row holds, text columns included
    std::vector<int32_t> columnOf_; // per field: its column, or -1 for text
    std::string lastHeader_;
    std::vector<texttable::Field> fields_;
    std::vector<texttable::FieldKind> kinds_;
    std::vector<double> values_;
};

} // namespace mrv
