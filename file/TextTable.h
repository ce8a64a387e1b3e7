#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file/TextDataReader.h"

namespace mrv {

class FileLayer;

// The most fields a table's row may have; a file with more is read as one stream of values.
inline constexpr uint32_t kMaxTableColumns = 32;
// The most header lines before the first numeric row.
inline constexpr uint32_t kMaxHeaderLines = 100;
// The most characters a TextPlace shows of the text it names.
inline constexpr size_t kPlaceCharacters = 20;

// Where a text data file stops being readable: its line (from 1) and the text found there.
struct TextPlace {
    uint64_t line = 0;
    std::string text; // at most kPlaceCharacters UTF-8 characters, control bytes as "?"
};

// Measured data as a spreadsheet or an oscilloscope writes it: an optional UTF-8 byte-order
// mark, optional header lines (column names, "key=value" or "key,value" parameters), then rows
// with the same number of fields. Fields are separated by ";", TAB, "," or blanks, the first of
// these a row holds outside double quotes (the first row fixes it for the file); in files
// separated by ";" or TAB a "," is a decimal comma. A field may stand in double quotes, a
// doubled quote inside standing for one. Empty fields at the end of a line are not counted.
// A header line holds text that is not a number; a line of numbers (and quoted texts) is a
// row. A column whose first row holds quoted text is a text column: it is skipped. Blank lines
// are skipped. A line ends at LF, CR or CR LF.
struct TextTable {
    uint32_t columnCount = 0; // 0 when the file is not a table
    uint32_t rowCount = 0;
    bool byteOrderMark = false;
    uint32_t headerLines = 0;
    uint32_t textColumns = 0; // columns of text, left out of columnCount and cells
    // One per column, from the last header line when it has as many fields; else all empty.
    std::vector<std::string> names;
    std::vector<double> cells;  // rowCount × columnCount, row by row
    bool tooMany = false;       // numeric rows after the first kMaxSamples were left unread
    bool decimalCommas = false; // a field held a decimal comma

    double Cell(uint32_t row, uint32_t column) const {
        return cells[static_cast<size_t>(row) * columnCount + column];
    }
};

enum class TextTableStatus {
    Table,     // table holds the file
    NotTable,  // only with wantColumns: not rows of two fields or more, or only one row
    Invalid,   // not a table; place says where
    OpenError, // as for ReadTextData
    ReadError,
};

// Reads path as a table. With wantColumns, only a table today's reader reads as well is
// looked for (no byte-order mark, no header, two fields or more a row, two rows or more), and
// any other file is given up as NotTable as soon as it shows, at its first line for a column
// of numbers. Progress as for ReadTextData.
TextTableStatus ReadTextTable(FileLayer& layer, const std::string& path, bool wantColumns,
                              TextTable& table, TextPlace& place,
                              const TextDataProgress& progress = {},
                              size_t blockSize = kTextBlockSize);

// text cut to at most kPlaceCharacters UTF-8 characters, control bytes shown as "?".
std::string PlaceText(const char* begin, const char* end);

} // namespace mrv
