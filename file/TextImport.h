#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "file/TextDataReader.h"
#include "file/TextTable.h"

namespace mrv {

// Column numbers count from 1; this one means every value in file order.
inline constexpr uint32_t kAllValues = 0;

// A text data file as the external data dialog reads it. Today's reader goes first: a file it
// accepts keeps exactly its values (the "all values" reading), and is a table as well only
// when every numeric row has the same number (two or more) of fields. A file it refuses may
// still be a table after a byte-order mark or header lines, or with quoted fields; otherwise
// place says where it stops being readable: where the reading that got further stops (the
// plain reader's run, or the table's first line that is no row of it).
struct TextImport {
    TextDataStatus status = TextDataStatus::Ok;      // the load's outcome, before any choice
    bool plainRead = false;                          // today's reader accepted the file
    TextDataStatus plainStatus = TextDataStatus::Ok; // Ok or TooMany when plainRead
    uint32_t plainCount = 0;                         // values it read into the caller's span
    TextTable table;                                 // columnCount > 0 when the file is a table
    TextPlace place;                                 // where an Invalid file stops

    bool Loaded() const {
        return status == TextDataStatus::Ok || status == TextDataStatus::TooMany;
    }
    bool IsTable() const { return table.columnCount > 0; }
    // A choice is to be made: more than one way to read the file.
    bool NeedsChoice() const { return IsTable() && (plainRead || table.columnCount > 1); }
    // The column a file without a choice gives: its only column, or all values.
    uint32_t SoleChoice() const { return IsTable() && !plainRead ? 1 : kAllValues; }
};

// Reads path; values receives the plain reading.
void ReadTextImport(FileLayer& layer, const std::string& path, std::span<double> values,
                    TextImport& out, const TextDataProgress& progress = {},
                    size_t blockSize = kTextBlockSize);
void ReadTextImport(const std::string& path, std::span<double> values, TextImport& out,
                    const TextDataProgress& progress = {});

// The message for a load that failed: the reader's, and for invalid data a last line after a
// blank one with the line and the text found there.
std::string TextImportMessage(const TextImport& in);

// What one way of reading a loaded file gives.
struct ImportColumn {
    uint32_t column = kAllValues;
    std::string name;   // the header's, or empty
    uint32_t count = 0; // values
    double minimum = 0.0;
    double maximum = 0.0;
    bool time = false; // a time axis (see FindTimeSpacing)
    double spacing = 0.0;
    std::vector<double> first; // the first few values
};

// Every way the file can be read: all values when the plain reader accepted it, then each
// column of a table. plainValues is the span the import read into.
std::vector<ImportColumn> DescribeColumns(const TextImport& in,
                                          std::span<const double> plainValues);

// The entry of columns a chooser preselects: the first column that is no time axis, or the
// first entry.
size_t PreselectedColumn(const std::vector<ImportColumn>& columns);

// Copies column (from 1) of the table into out, which holds kMaxSamples; returns the count.
uint32_t TakeColumn(const TextTable& table, uint32_t column, std::span<double> out);

// "all" (kAllValues) or a column number from 1, as scripts name a choice.
bool ParseColumnChoice(const std::string& text, uint32_t& column);
std::string ColumnChoiceWord(uint32_t column);
// The choices as scripts name them ("<lead>all", "<lead>2 \"CH1\"", ... a time column marked
// "(time)"), separated by separator.
std::string ColumnChoiceList(const std::vector<ImportColumn>& columns, const std::string& lead,
                             const std::string& separator);

// Whether the reading chosen was cut at kMaxSamples values (the dialog's "too many" message).
bool ChoiceCutShort(const TextImport& in, uint32_t column);

} // namespace mrv
